#include "engine/motion/figure_graphic.h"
#include "engine/motion/particle_system.h"
#include "engine/ui/image.h"
#include "engine/ui/push_button.h"
#include "engine/ui/text.h"
#include "game/base/buildings/combat_party.h"
#include "game/core/localization/localized_text.h"
#include "game/core/named_content.h"
#include "game/heroes/screens/hero_filters.h"
#include "game/heroes/screens/hero_gallery_ui_item.h"
#include "game/heroes/screens/hero_list_template.h"
#include "game/heroes/screens/hero_tabs_controller.h"
#include "game/missions/party/party_selection_popup.h"
#include "game/missions/party/team_slot_ui.h"
#include "game/ui/kit/kit.h"
#include "game/ui/screen/ui_aspect_ratio_scaler.h"
#include "game/ui/widgets/error_animated_tooltip.h"
#include "game/ui/widgets/generic_button.h"
#include "game/ui/widgets/lockable.h"

namespace Qel::UI {

using namespace Kit;

namespace {

constexpr float SlotWidth = 220;
constexpr float SlotHeight = 300;
/// The roster's cards are a size smaller than the gallery's, so that a whole row stands under the slots at 16:9.
constexpr float RosterCardWidth = 240;
constexpr float RosterCardHeight = 318;
/// The roster's room holds at least its first row of cards whole, with the grid's padding, and beyond that the places
/// take this many shares of the spare room to the roster's one: on a squarer screen, whose canvas is narrower, the
/// roster runs on into a second row that the room could not show whole anyway, and the party stands larger instead.
constexpr float RosterRowHeight = RosterCardHeight + 2 * Space::Tight;
constexpr float PlacesShare = 2;
/// A counter's icon hangs out to its left by about a Wide step, over whatever stands there, so the gap clears it.
constexpr float LabelToCounter = 2 * Space::Wide;
/// Below this width over height, as on a 4:3 screen, the screen counts as narrow.
constexpr float NarrowScreenShape = 1.5f;
constexpr float NarrowBannerScale = 0.8f;

/// A burst over the slot as a hero's training or healing is finished from it, played each time it is switched on.
Node FinishBurst(std::string name, Gradient colors, Ref<SceneObject>& field)
{
    return UiParticles({.Picture = "effects/glow"_picture,
                        .Blend = BlendMode::Additive,
                        .Duration = 0.8f,
                        .Burst = 22,
                        .Area = {SlotWidth * 0.7f, SlotHeight * 0.6f},
                        .Life = {0.5f, 1.1f},
                        .Speed = {60, 200},
                        .Direction = {40, 140},
                        .Gravity = {0, -160},
                        .Size = {26, 60},
                        .StartColor = std::move(colors)})
        .Name(std::move(name))
        .Anchor(Align::Center)
        .IgnoresPointer()
        .As(field)
        .Inactive();
}

Node Slot(PartySelectionPopup& popup, int index)
{
    return Embed<TeamSlotUI>([&popup, index](TeamSlotUI& slot) {
               slot.PartySelection = popup;
               slot.HospitalBusySprite = "icons/hospital"_picture;
               slot.TrainingBusySprite = "icons/training"_picture;
               slot.HealNowLocKey = "party.slot.healing";
               slot.TrainNowLocKey = "party.slot.training";
               slot.ClaimLocKey = "party.slot.ready";
               slot.ClaimColor = Palette::Green.Light;
               slot.CanAffordTextColorFormatting = "{0}";
               slot.CantAffordTextColorFormatting = "<color=#FF9A6BFF>{0}</color>";
               slot.GoToWatchtowerPopupSettings = {"party.locked.title", "party.locked.text", "common.no",
                                                   "party.locked.go"};
               const Node empty = Plate(Palette::Night.Shade)
                                      .Name("Empty")
                                      .Fill()
                                      .Child(Icon("icons/plus"_picture, 72))
                                      .As(slot.EmptySlot);
               const Node lock = Column(Icon("icons/lock"_picture, 72),
                                        Label(Verbatim(""), Type::SmallCounter)
                                            .Name("Opens")
                                            // Names the building that opens the slot, in the language shown.
                                            .With<Localization::CompositeLocalizedText>(
                                                [](Localization::CompositeLocalizedText& text) {
                                                    text.SetOnStart = false;
                                                    text.ChangeKey("party.slot.opens");
                                                })
                                            .As(slot.LockText))
                                     .Name("Lock")
                                     .Gap(Space::Tight)
                                     .As(slot.Lock)
                                     .Inactive();
               const Node card = Embed<HeroGalleryUIItem>([](HeroGalleryUIItem& shown) {
                                     return HeroCard(shown, SlotWidth, SlotHeight, false);
                                 })
                                     .Name("Hero")
                                     .As(slot.HeroDisplay)
                                     .Inactive();
               const Node busy = Tappable(Plate(Palette::Dim)
                                              .Child(Column(Icon({}, 72).As(slot.BusyIcon),
                                                            Caption().Name("BusyText").As(slot.BusyText))))
                                     .OnClick(slot, &TeamSlotUI::OnBusyClicked)
                                     .Name("Busy")
                                     .Fill()
                                     .As(slot.BusyOverlay)
                                     .Inactive();
               // Above the card's footer, whose figures it would cover.
               const Node locked = Icon("icons/lock"_picture, 48)
                                       .Name("HeroLocked")
                                       .Anchor(Align::Right, Space::Tight)
                                       .As(slot.HeroLockedOverlay)
                                       .Inactive();
               const Node error = Embed<ErrorAnimatedTooltip>().Name("SlotError").As(slot.HeroLockedError);
               const Node trained =
                   FinishBurst("TrainCompleteParticles", Gradient(Palette::Gold.Light, Palette::Gold.Base),
                               slot.TrainCompleteParticles);
               const Node healed = FinishBurst("HealCompleteParticles", Gradient(Palette::Green.Light, Color::White()),
                                               slot.HealCompleteParticles);
               Node look =
                   Box().Size(SlotWidth, SlotHeight).Children(empty, card, lock, busy, locked, error, trained, healed);
               look.As(slot.ShakeTarget);
               // The party's places are what the screen is about, each read beside the others: who stands where,
               // and which place is free or still locked.
               return Tappable(look)
                   .Name(fmt::format("Slot{}", index))
                   .OnClick(slot, &TeamSlotUI::SelectSlot)
                   .With<Featured>();
           })
        .As(popup.TeamSlots);
}

Node Slots(PartySelectionPopup& popup)
{
    std::vector<Node> slots;
    for (int index = 0; index < Base::ICombatParty::MaxPartySize; ++index) {
        slots.push_back(Slot(popup, index));
    }
    return Row(slots).Name("Slots").Gap(Space::Normal);
}

Node Heal(PartySelectionPopup& popup)
{
    const Node gems = Button("HealForGems", Style::Premium)
                          .Label("party.heal.amount")
                          .Price("icons/currency_premium"_picture)
                          .Small()
                          .Restylable()
                          .As("Label", popup.HealAmount)
                          .As("Price", popup.HealCost)
                          .As(popup.HardHealButton)
                          .OnClick(popup, &PartySelectionPopup::HandleHealClick);
    const Node advert = Button("HealForAdvert", Style::Secondary)
                            .Label("party.heal.advert")
                            .Icon("icons/advert"_picture)
                            .Small()
                            .As("Label", popup.AdSkipText)
                            .As(popup.AdHealButton)
                            .OnClick(popup, &PartySelectionPopup::HandleAdHeal);
    return Row(gems, advert).Name("Heal").Gap(Space::Tight).As(popup.HealLock);
}

Node Summary(PartySelectionPopup& popup)
{
    const Node team = Counter("icons/power"_picture).Name("TeamPower").As("Value", popup.TeamPower);
    const Node enemy = Row(Label("party.enemy_power"), Counter("icons/skull"_picture).As("Value", popup.EnemyPower))
                           .Name("EnemyPower")
                           .Gap(LabelToCounter)
                           .As(popup.EnemyPowerParent);
    Node start = Button("StartFight", Style::Primary)
                     .Label("party.start")
                     .Price("icons/currency_food"_picture)
                     .As("Price", popup.MissionCost)
                     .As(popup.StartFightButton)
                     .OnClick(popup, &PartySelectionPopup::StartFight);
    Node price = start.Part("Price");
    WithCostLockLook(price, popup.CurrencyBasedButtonTextColorSwitcher, popup.CurrencyBasedButtonTextMaterialSwitcher);
    const Node mission = Row(start).Name("Mission").As(popup.MissionRoot);
    const Node attack = Button("StartPvPFight", Style::Primary)
                            .Label("party.attack")
                            .As(popup.PvPStartFight)
                            .OnClick(popup, &PartySelectionPopup::StartPvPFight)
                            .Inactive();
    const Node defence = Chip("party.defence").Name("SetDefence").As(popup.PvPSetDefense).Inactive();
    const Node clear = Button("ClearTeam", Style::Secondary)
                           .Label("party.clear")
                           .Small()
                           .OnClick(popup, &PartySelectionPopup::ClearTeam);
    const Node synergies = Button("Synergies", Style::Secondary)
                               .Label("party.synergies")
                               .Small()
                               .OnClick(popup, &PartySelectionPopup::OpenHeroSynergies);
    return Row(Row(Label("party.team_power"), team).Gap(LabelToCounter), Spacer(), Heal(popup), enemy, synergies, clear,
               mission, attack, defence)
        .Gap(Space::Normal);
}

} // namespace

Node BuildTemplate(PartySelectionPopup& popup)
{
    popup.MissionBackgroundAddress = "backdrops/menu_night"_picture;
    popup.ArenaBackgroundAddress = "backdrops/arena_0_sky"_picture;
    popup.DungeonBackgroundAddress = "backdrops/dungeon_0_sky"_picture;
    const Node grid = ScrollGrid().Name("HeroList").Grow();
    const Node slots = Slots(popup);
    const Node error = Embed<CantStartFightError>([&](CantStartFightError& banner) {
                           banner.ErrorTexts = {{Base::PartyAvailabilityState::Training, "party.error.training"},
                                                {Base::PartyAvailabilityState::Healing, "party.error.healing"},
                                                {Base::PartyAvailabilityState::Empty, "party.error.empty"},
                                                {Base::PartyAvailabilityState::GenericError, "party.error.busy"}};
                           banner.TeamSlots = popup.TeamSlots;
                           // In the middle of the toolbar's free room, for every kind of fight.
                           banner.MissionErrorPos = banner.PvPErrorPos = banner.DungeonErrorPos = {0, 0, 0};
                           return BuildTemplate(static_cast<ErrorAnimatedTooltip&>(banner));
                       })
                           .Name("StartError")
                           .As(popup.StartError);
    Node(error).As(popup.StartError->Root);
    // The banner stands in the toolbar's free middle, under the start button, where it covers no control at any
    // shape of screen: the places above grow on a squarer one, and the sort tabs run out farther in another language.
    const Node toolbar = HeroListToolbar(popup.TabsController, popup.FiltersSelection, grid, "party_filter_", &error);
    popup.TabsController->CardTemplate = [](HeroGalleryUIItem& card) {
        return HeroCard(card, RosterCardWidth, RosterCardHeight, true);
    };
    const Node empty = HeroListEmpty(*popup.TabsController);
    const Node cards = grid.Part("Items");
    // On a squarer screen the places and the roster share the room beneath them, the places growing as cards do.
    const Node content = Column(GrowingRoom(slots).Grow(PlacesShare), Summary(popup), toolbar,
                                GrowingRoom(grid, &cards).MinSize(0, RosterRowHeight), empty)
                             .Name("Content")
                             .Gap(Space::Normal)
                             .Grow();
    // The toolbar's free middle is narrower on a squarer screen, where the banner is shown smaller.
    Node(error).With<UIAspectRatioHandlerScale>([](UIAspectRatioHandlerScale& handler) {
        handler.LowScale = NarrowBannerScale;
        handler.HighScale = 1;
    });
    Node frame = ScreenFrame("party.title", content, {popup, &PartySelectionPopup::CloseAll});
    return frame.As("Backdrop", popup.Background).With<UIAspectRatioScaler>([&](UIAspectRatioScaler& scaler) {
        frame.As(scaler.Target);
        Node(error).As(scaler.Handlers);
        scaler.AspectRatioThreshold = NarrowScreenShape;
    });
}

} // namespace Qel::UI
