#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/core/localization/localized_text.h"
#include "game/core/named_content.h"
#include "game/heroes/screens/hero_info_widgets.h"
#include "game/heroes/screens/hero_popup.h"
#include "game/heroes/screens/item_widgets.h"
#include "game/heroes/screens/offer_price_label.h"
#include "game/store/iap_cost_display.h"
#include "game/ui/kit/kit.h"
#include "game/ui/widgets/generic_button.h"
#include "game/ui/widgets/lockable.h"
#include "game/ui/widgets/perk_tooltip_handler.h"
#include "game/ui/widgets/star_widget.h"

namespace Qel::UI {

using namespace Kit;

namespace {

constexpr float PoseWidth = 440;
constexpr float PoseHeight = 460;
/// The showcase and the side column take their width from this least up to their most: a squarer screen, whose canvas
/// is narrower, gives them less, and the abilities between them keep their share. A wide screen gives the rest to the
/// abilities, whose words take fewer lines there, in every language, and leave the room under them to the guide.
constexpr float ShowcaseWidth = 480;
constexpr float SideLeastWidth = 520;
constexpr float SideWidth = 560;
constexpr float BadgeSize = 72;
constexpr float StarSize = 44;
/// The page takes the room between the header and the actions up to this, the height at which its hero has grown to
/// the showcase's width, and stands in the middle of any more: a squarer screen shows a larger hero.
constexpr float PageHeight = 820;

/// Shows `target` while unlocked, and `substitute` while locked.
template <class Field>
Node Switch(Node holder, const Node& target, const Node& substitute, Field& field)
{
    holder.With<SwitchOnLockUIItem>([&](SwitchOnLockUIItem& lock) {
        lock.Target = target.Get<SceneObject>();
        lock.LockedSubstitute = substitute.Get<SceneObject>();
    });
    return holder.As(field);
}

Node Showcase(HeroPopup& popup)
{
    const Node glow =
        Picture("effects/glow"_picture).Name("RarityGlow").Size(PoseWidth, PoseWidth).As(popup.RarityParticles);
    // As large as the showcase leaves room for, keeping the pose's shape.
    const Node pose = Picture().Name("Pose").Fill().With<Featured>().As(popup.HeroImage);
    // They stand clear of the column under the back button, from where the guide points at it.
    const Node badges = Column(Icon({}, BadgeSize).Name("Rarity").With<Telling>().As(popup.RankImage),
                               Icon({}, BadgeSize).Name("Class").With<Telling>().As(popup.ClassImage))
                            .Gap(Space::Tight)
                            .Anchor(Align::TopLeft, Space::Normal)
                            .With<ClearsNavigation>();
    const Node arrows =
        Row(IconButton("Previous", "icons/back"_picture).OnClick(popup, &HeroPopup::ShowPrevious), Spacer(),
            IconButton("Next", "icons/arrow_next"_picture).OnClick(popup, &HeroPopup::ShowNext))
            .Name("HeroSwitch")
            .Fill()
            .As(popup.HeroSwitch)
            .Inactive();
    // The hero's power is what an item put on here changes.
    const Node figures =
        Row(Counter("icons/power"_picture).Name("Power").With<Featured>().As("Value", popup.PowerValue),
            Pill(Label("heropopup.level", Type::SmallName), Number().Name("Level").As(popup.Level)))
            .Gap(Space::Normal);
    const Node stage = Stack(glow, pose).Children(badges, arrows).MinSize(PoseWidth, PoseHeight + Space::Wide).Grow();
    return Column(stage, figures, Label().Name("ClassName").As(popup.Class))
        .Name("Showcase")
        .Gap(Space::Normal)
        .MinSize(PoseWidth, 0)
        .MaxWidth(ShowcaseWidth)
        .Grow();
}

/// What the hero does in a fight, each move read beside the others, as the page is about him.
Node Skill(std::string name, Ref<SkillWidget>& field)
{
    return Embed<SkillWidget>().Name(std::move(name)).With<Featured>().As(field);
}

Node Equipment(HeroPopup& popup)
{
    using enum Hero::ItemSlotType;
    std::vector<Node> slots;
    for (const Hero::ItemSlotType type : {Weapon, Medicine, Damage, Defence, Relic, ClassSpecific}) {
        slots.push_back(Embed<ItemWidget>([type](ItemWidget& slot) {
                            slot.slotType = type;
                            return BuildTemplate(slot);
                        })
                            .Name(std::string(EnumName(type)))
                            .As(popup.Slots));
    }
    return Grid(slots).Name("Equipment").With<Featured>().Columns(3).Gap(Space::Normal).AlignSelf(Align::Center);
}

Node ItemChoice(HeroPopup& popup)
{
    const Node close = IconButton("CloseItems", "icons/close"_picture, Style::Danger)
                           .OnClick(popup, &HeroPopup::CloseItemSelection)
                           .As(popup.ItemSelectionCloseButton);
    const Node header = Row(Heading().Name("SlotTitle").As(popup.SelectedItemGroupLabel), Spacer(), close);
    const Node list = ScrollGrid().Name("ItemChoices").Grow().As("Items", popup.ItemSpawnRoot);
    return Panel(Column(header, list).Gap(Space::Normal).Grow())
        .Name("ItemPicker")
        .Grow()
        .With<PopupLayer>([&](PopupLayer& layer) { layer.Close = {popup, &HeroPopup::CloseItemSelection}; })
        .As(popup.ItemSelectionPopup)
        .Inactive();
}

Node Abilities(HeroPopup& popup)
{
    Node perkIcon = Icon("icons/perk"_picture, 96).Name("PerkIcon");
    perkIcon.With<PerkTooltipHandler>().As(popup.PerkWidget);
    const Node perk =
        Inset(Row(perkIcon, Column(NameLabel().Name("PerkTitle").As(popup.PerkTitle),
                                   Label({}, Type::Caption).Name("PerkText").Wrap().As(popup.PerkDescription))
                                .Grow())
                  .Gap(Space::Normal))
            .Name("Perk")
            .With<Featured>()
            .As(popup.PerkRoot);
    return Column(Skill("Attack", popup.PrimarySkillWidget), Skill("Special", popup.SecondarySkillWidget),
                  Skill("Ultimate", popup.UltimateSkillWidget), perk)
        .Name("Abilities")
        .Gap(Space::Tight)
        // At the top of their room, leaving the room under them, beside the actions, to the guide, who stands there as
        // she speaks of the slots.
        .Justify(Align::Top)
        .Padding(0, 0, 0, Space::Wide)
        .Grow();
}

Node Evolving(HeroPopup& popup)
{
    Node evolve = Button("Evolve", Style::Primary)
                      .Label("heropopup.evolve")
                      .Price("icons/currency_trophies"_picture)
                      .Restylable()
                      .As("Price", popup.EvolveTrophiesLabel)
                      .OnClick(popup, &HeroPopup::HandleEvolveClick);
    evolve.As(popup.EvolveButton);
    // The button lies inside its background, so that hiding the background leaves no way to evolve.
    Node background = Row(evolve).Name("EvolveBackground");
    Node trophy = evolve.Part("PriceIcon");
    trophy.With<ChangeMaterialOnLockUIItem>(
        [&](ChangeMaterialOnLockUIItem& look) { look.Target = trophy.Get<Image>(); });
    trophy.As(popup.EvolveButtonLevelReqMover);
    Node evolveLook = evolve.Part("Label");
    background.With<ChangeAlphaOnLockUIItem>([&](ChangeAlphaOnLockUIItem& look) {
        look.Target = evolveLook.Get<Text>();
        look.LockedAlpha = 0.7f;
    });
    background.As(popup.EvolveButtonBackground);

    Node requirement =
        Label("heropopup.evolve_needs", Type::Caption).Name("LevelNeeded").As(popup.EvolveLevelReqDescription);
    Node requirementHolder = Row(requirement).Name("LevelRequirement");
    requirementHolder.With<SwitchOnLockUIItem>(
        [&](SwitchOnLockUIItem& lock) { lock.Target = requirement.Get<SceneObject>(); });
    requirementHolder.As(popup.EvolveLevelReqSwitcher);

    const Node offer = Column(Label("heropopup.evolve_cap", Type::Caption).Name("NewCap").Wrap().As(popup.EvolveText),
                              requirementHolder, background)
                           .Name("EvolveOffer")
                           .Gap(Space::Tight);
    const Node top = Chip("heropopup.top_rank", Palette::Night.Shade).Name("TopRank").Inactive();
    const Node states = Switch(Column(offer, top).Name("EvolveStates"), offer, top, popup.EvolveWidgetMaxStateSwitcher);
    return Inset(Column(Row(Label("heropopup.rank", Type::SmallName), Spacer(),
                            Stars(StarWidget::HeroRankCount, StarSize).Name("RankStars").As(popup.EvolveStarWidget)),
                        states)
                     .Gap(Space::Tight))
        .Name("Evolve")
        .With<Featured>()
        .As(popup.EvolveButtonContainer);
}

Node Training(HeroPopup& popup)
{
    const Node train = Button("Train", Style::Normal)
                           .Label("heropopup.train")
                           .Icon("icons/training"_picture)
                           .OnClick(popup, &HeroPopup::HandleLevelUpClick);
    const Node top = Chip("heropopup.top_level", Palette::Night.Shade).Name("TopLevel").Inactive();
    return Row(Switch(Row(train, top).Name("LevelUpSwitch"), train, top, popup.LevelUpButtonSwitcher))
        .Name("LevelUp")
        .As(popup.LevelUpRoot);
}

/// The tavern's hire and the store's buy, one at a time and neither for an owned hero.
Node OfferButtons(HeroPopup& popup)
{
    popup.HireLook = OfferPriceLook::FromSettings();
    const Node hire =
        OfferPriceButton("Hire", popup.HireButton, popup.HireText, popup.HireCostText).OnClick(popup, &HeroPopup::Hire);
    const Node buy = CostDisplayButton("Buy", {popup, &HeroPopup::ShopPreviewBuyClicked}).As(popup.ShopCostDisplay);
    return Row(hire, Row(buy).Name("ShopButtons").As(popup.ShopButtonsRoot).Inactive());
}

Node Side(HeroPopup& popup)
{
    return Column(Equipment(popup), Evolving(popup), Training(popup))
        .Name("Side")
        .Gap(Space::Normal)
        .Justify(Align::Center)
        .MinSize(SideLeastWidth, 0)
        .MaxWidth(SideWidth)
        .Grow();
}

/// Along the foot of the page, where long words in any language have room. Each is what the page is acted on with,
/// which the guide leaves in sight.
Node Actions(HeroPopup& popup)
{
    const Node info = Button("Info", Style::Secondary)
                          .Label("heropopup.stats")
                          .Icon("icons/info"_picture)
                          .Small()
                          .OnClick(popup, &HeroPopup::HandleInfoClick)
                          .With<Featured>();
    const Node autoEquip = Button("AutoEquip", Style::Secondary)
                               .Label("heropopup.auto_equip")
                               .Icon("icons/auto"_picture)
                               .Small()
                               .OnClick(popup, &HeroPopup::AutoEquip)
                               .With<Featured>()
                               .As(popup.AutoEquipButton);
    const Node sell = Button("Sell", Style::Danger)
                          .Label("heropopup.sell")
                          .Small()
                          .OnClick(popup, &HeroPopup::SellHero)
                          .With<Featured>()
                          .As(popup.SellButton)
                          .Inactive();
    return Row(Spacer().Grow(), info, autoEquip, sell, OfferButtons(popup)).Name("Actions").Gap(Space::Normal);
}

} // namespace

Node BuildTemplate(HeroPopup& popup)
{
    const Node abilities = Abilities(popup);
    const Node picker = ItemChoice(popup);
    Node middle = Column(abilities, picker).Name("Middle").Grow();
    middle.With<SwitchOnLockUIItem>([&](SwitchOnLockUIItem& lock) { lock.Target = abilities.Get<SceneObject>(); });
    middle.As(popup.ItemSelectionController);
    // On a taller screen the page stands in the middle of the room above the actions rather than under the header.
    const Node page = Row(Showcase(popup), middle, Side(popup)).Gap(Space::Wide).Grow().MaxHeight(PageHeight);
    const Node room = Column(page).Name("PageRoom").Justify(Align::Center).Grow();
    const Node content = Column(room, Actions(popup)).Gap(Space::Normal).Grow();
    // The celebration of an evolution covers the whole page.
    return Screen(popup, {}, content)
        .As("Header/Title", popup.Name)
        .As("BackButton", popup.CloseButton)
        .Children(Tooltips(popup), Box("RankUpResult").Fill().As(popup.RankupPopupRoot));
}

} // namespace Qel::UI
