/*
 * Builds the node tree of the item page and, while doing so, binds its parts to the popup's
 * fields, which the popup's Init fills later. The picture and the details stand side by side above
 * the row of buttons, whose clicks go to the popup's methods. Names given to nodes matter where a
 * binding looks a part up by name.
 */
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/core/localization/localized_text.h"
#include "game/core/named_content.h"
#include "game/heroes/screens/item_popup.h"
#include "game/ui/kit/kit.h"
#include "game/ui/widgets/lockable.h"

namespace Qel::UI {

using namespace Kit;

namespace {

constexpr float PictureSize = 360;
constexpr float DetailsWidth = 680;

Node Picture(ItemPopup& popup)
{
    // The qualified name picks the Picture of Qel, not this helper of the same name. The glow
    // ignores the pointer; the hold for tooltips belongs to the item's picture.
    Node glow = Qel::Picture("effects/glow"_picture).Size(PictureSize).Anchor(Align::Center).IgnoresPointer();
    // At 0.7 of the 360 frame the item measures 252, which leaves a margin of 54 on each side for
    // the glow.
    Node item = Qel::Picture().Name("ItemPicture").Size(PictureSize * 0.7f).Anchor(Align::Center).As(popup.Icon);
    item.With<ItemTooltipHandler>().As(popup.TooltipHandler);
    const Node level = LevelBadge({}, 88).Name("Level").As("Level", popup.Level).Anchor(Align::TopLeft, Space::Tight);
    return Showcase("backdrops/light_wash"_picture, Box().Size(PictureSize).Children(glow.As(popup.ItemGlow), item))
        .Children(level, Icon({}, 64).Name("Rarity").As(popup.RarityBadge).Anchor(Align::TopRight, Space::Normal));
}

Node Details(ItemPopup& popup)
{
    const Node type = Row(Icon({}, 56).As(popup.TypeIcon), Label({}, Type::SmallName).Name("Type").As(popup.Type))
                          .Gap(Space::Tight)
                          .Justify(Align::Left);
    const Node effect = Inset(Paragraph().Name("Effect").As(popup.EffectDescription)).Padding(Space::Normal);
    const Node scrap = Row(Icon("icons/currency_materials"_picture, 48),
                           Label("itempopup.scrap_value", Type::SmallName).Name("ScrapValue"))
                           .Gap(Space::Tight)
                           .Justify(Align::Left);
    // The name has to match the one given to the label above, or the scrap text is not found. The
    // node is const, so the binding goes through a copy.
    Node(scrap).As("ScrapValue", popup.ScrapText);
    // The whole column is bound as SideInfo, the object that the popup returns for one of its
    // tutorial steps.
    return Column(type, Paragraph().Name("Description").As(popup.Description), effect, scrap)
        .Gap(Space::Normal)
        .Width(DetailsWidth)
        .Name("SideInfo")
        .As(popup.SideInfo);
}

Node Buttons(ItemPopup& popup)
{
    const Node scrap = Button("Scrap", Style::Danger)
                           .Label("itempopup.scrap")
                           .As(popup.DeconstructButton)
                           .OnClick(popup, &ItemPopup::Deconstruct);
    Node workshop = Button("Workshop", Style::Primary)
                        .Label("itempopup.workshop")
                        .Icon("icons/anvil"_picture)
                        .OnClick(popup, &ItemPopup::HandleLevelUpClick);
    // The lock look acts on the button's own image. It is added before the button is bound to
    // LevelUpButtonSwitcher, through which Init sets the lock.
    workshop.With<ChangeMaterialOnLockUIItem>(
        [&](ChangeMaterialOnLockUIItem& look) { look.Target = workshop.Get<Image>(); });
    // Read from the settings once, at building; Init for an offer passes it on when it shows the
    // price.
    popup.BuyLook = OfferPriceLook::FromSettings();
    const Node buy =
        OfferPriceButton("Buy", popup.BuyButton, popup.HireText, popup.BuyCostText).OnClick(popup, &ItemPopup::Buy);
    return Choices(scrap, workshop.As(popup.LevelUpButtonSwitcher), buy);
}

} // namespace

Node BuildTemplate(ItemPopup& popup)
{
    popup.AllowsCloseOnBackgroundTap = true;
    // The title is left empty here and bound to Name, whose key Init sets from the item's data.
    return Dialog(popup, {},
                  Column(Row(Picture(popup), Details(popup)).Gap(Space::Wide).Align(Align::Top), Buttons(popup))
                      .Gap(Space::Wide))
        .As("Ribbon/Title", popup.Name)
        .Child(Tooltips(popup));
}

} // namespace Qel::UI
