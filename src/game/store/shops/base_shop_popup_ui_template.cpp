/*
 * Lays out the shop popup and its offer slots as node trees, and ties the nodes to fields of the
 * popup and slot objects, through which they can be filled later. The popup template calls Slot
 * once for each index; Slot enters the embedded slot in popup.Slots and passes it to the slot
 * template, which builds the card, name, details and buy button. Clicks on a card or buy button go
 * to the slot, and clicks on the two refresh buttons go to the popup. No offer is read here, so
 * one layout serves heroes and items alike.
 */
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/core/localization/localized_text.h"
#include "game/core/named_content.h"
#include "game/store/shops/base_shop_popup_ui.h"
#include "game/ui/kit/kit.h"
#include "game/ui/settings/color_settings.h"
#include "game/ui/settings/game_settings_holder.h"
#include "game/ui/widgets/generic_button.h"
#include "game/ui/widgets/star_widget.h"

namespace Qel::UI {

using namespace Kit;

namespace {

/// A portrait a little under its full size, which leaves room below it for the name.
constexpr float CardHeight = 256;
// Keeps the card at 256 to 300: 256 * 256 / 300 gives about 218.5. CardHeight is a float and comes
// first, so the whole sum is done in floats and no fraction is cut off.
constexpr float CardWidth = CardHeight * 256 / 300;
constexpr float SlotWidth = 340;
constexpr float SlotHeight = 640;
constexpr float GlowSize = 160;
constexpr float LevelBadgeSize = 64;
/// Three lines of a caption: an item's two effects, one of them wrapped.
constexpr float StatsHeight = 96;

Node Slot(BaseShopPopupUI& popup, int index)
{
    // The index is captured by value because it is the caller's loop counter, while the popup is
    // captured by reference and must still exist when the callback runs. SlotId counts from 0 to
    // match the building's lists, but the node name counts from 1: index 0 is "Slot1".
    return Embed<ShopSlotUI>([&popup, index](ShopSlotUI& slot) {
               slot.SlotId = index;
               popup.Slots.emplace_back(slot);
               return BuildTemplate(slot);
           })
        .Name("Slot" + std::to_string(index + 1));
}

} // namespace

namespace {

/// A glow for each rarity, in its colour, lit when an offer of that rarity is bought or arrives.
std::vector<Node> RarityGlows(ShopSlotUI::RarityParticleDictionary& effects, std::string_view name,
                              std::string_view icon)
{
    std::vector<Node> glows;
    for (const GameData::RarityType rarity : GameData::Rarities) {
        // The halo is 320 across behind an icon of 160. All glows of one set share a name, so it
        // is the dictionary entry made by Set that tells the rarities apart. They lie over a
        // tappable card and therefore ignore the pointer, or they would take its taps.
        glows.push_back(Stack(Picture("effects/glow"_picture).Size(GlowSize * 2).Tint(Palette::OfRarity(rarity)),
                              Icon(icon, GlowSize))
                            .IgnoresPointer()
                            .Name(std::string(name))
                            .Anchor(Align::Center, 0)
                            .As(effects.Set(rarity, {}))
                            .Inactive());
    }
    return glows;
}

} // namespace

Node BuildTemplate(ShopSlotUI& slot)
{
    // Icons and numbers that depend on the offer start empty and are reached through the slot's
    // fields. The "Bought" plate and the glows start inactive, so a fresh card shows neither until
    // something switches them on.
    Node card = Portrait(CardWidth, CardHeight)
                    .As("Face", slot.Icon)
                    .As("Ground", slot.Background)
                    .As("Frame", slot.Border)
                    .Children(Stack(Icon({}, LevelBadgeSize).Name("LevelBadge").As(slot.LevelBg),
                                    Number({}, Type::SmallCounter).Name("Level").As(slot.Level))
                                  .Anchor(Align::BottomLeft, Space::Tight),
                              Icon({}, 56).Name("Type").As(slot.TypeIcon).Anchor(Align::TopLeft, Space::Tight),
                              Plate(Palette::Dim)
                                  .Name("Bought")
                                  .Fill()
                                  .Child(Icon("icons/check"_picture, 96))
                                  .With<CanvasGroup>()
                                  .As(slot.BoughtTintFader)
                                  .As(slot.BoughtTint)
                                  .Inactive(),
                              RarityGlows(slot.BuyParticles, "BuyGlow", "icons/star"_picture),
                              RarityGlows(slot.RerrolParticles, "RerollGlow", "icons/refresh"_picture));
    // Every slot gets both the hero row and the item caption, since the template does not know
    // which shop it serves. HeroRoot and ItemRoot let each be shown or hidden by itself.
    const Node heroInfo = Row(Stars(StarWidget::HeroRankCount, 40).With<Telling>().As(slot.EvolveStars))
                              .Name("HeroInfo")
                              .As(slot.HeroRoot);
    // The text and its root are the same node, so switching ItemRoot off hides the caption as
    // well.
    const Node itemInfo = Caption().Name("Stats").Height(StatsHeight).As(slot.StatsText).As(slot.ItemRoot);
    const auto& colors = GameSettingsHolder::Instance().ColorSettings;
    // Both colour sets are fetched while building, true for a price that can be paid and false for
    // one that cannot, so a later change of price only has to choose between them.
    slot.NormalPriceColors = colors.GetCostColors(true);
    slot.CantAffordPriceColors = colors.GetCostColors(false);
    const Node buy = Button("Buy", Style::Primary)
                         .Label()
                         .Restylable()
                         .As("Label", slot.PriceText)
                         .As(slot.BuyButton)
                         .OnClick(slot, &ShopSlotUI::Purchase)
                         .AlignSelf(Align::Center);
    card.As(slot.Card);
    // The panel pads its column by Space::Normal on the left and on the right, so a name may take
    // the slot's width less two paddings before it has to give way.
    const Node name =
        Label({}, Type::Name).Name("Name").MaxWidth(SlotWidth - 2 * Space::Normal).With<Telling>().As(slot.Name);
    // The spacer takes up whatever height is left in the fixed 640, which pushes the buy button to
    // the bottom. The buttons of neighbouring slots thus stay in line even when their details
    // differ in height.
    return Panel(Column(Tappable(card).Name("Preview").AlignSelf(Align::Center).OnClick(slot, &ShopSlotUI::Preview),
                        name, heroInfo, itemInfo, Spacer().Grow(), buy)
                     .Gap(Space::Normal)
                     .Padding(Space::Normal))
        .Size(SlotWidth, SlotHeight)
        // The offers are what the shop is about, each compared with the others: whole, not by their names alone.
        .With<Featured>();
}

Node BuildTemplate(BaseShopPopupUI& popup)
{
    popup.BackgroundSortingOrder = 10;
    std::vector<Node> slots;
    // The slots are made in ascending order, so that their place in the row agrees with their
    // SlotId.
    for (int index = 0; index < Base::ShopBuilding::Slots; ++index) {
        slots.push_back(Slot(popup, index));
    }
    const Node offers = Row(slots).Name("Slots").Gap(Space::Wide).As(popup.SlotsRoot);
    // This message shares one stack with the offers, at the height of a slot, so showing it in
    // their place does not move the bar below.
    const Node empty = Paragraph().Name("Empty").As(popup.NoAvailableText).As(popup.NoAvailable).Inactive();
    const Node advert = Button("AdRefresh", Style::Secondary)
                            .Icon("icons/advert"_picture)
                            .Label()
                            .As("Label", popup.AdButtonText)
                            .As(popup.AdButton)
                            .OnClick(popup, &BaseShopPopupUI::UseAdRefresh);
    const Node premium = Button("PremiumRefresh", Style::Premium)
                             .Label()
                             .Restylable()
                             .As("Label", popup.PremiumResetCost)
                             .As(popup.PremiumResetButton)
                             .OnClick(popup, &BaseShopPopupUI::UsePremiumRefresh);
    const Node timer = Pill(Icon("icons/time"_picture, 48), Label().Name("ResetTime").As(popup.ResetTime));
    const Node bar =
        Row(timer, Spacer().Grow(), advert, premium).Name("ResetBar").Gap(Space::Normal).As(popup.ResetBar);
    // The title and the close button are parts of the dialog itself and are bound by their path in
    // it, so these strings must match the names that Dialog gives them.
    return Dialog(popup, {}, Column(Stack(offers, empty).Height(SlotHeight), bar).Gap(Space::Wide))
        .As("Ribbon/Title", popup.Title)
        .As("CloseButton", popup.CloseBtn);
}

} // namespace Qel::UI
