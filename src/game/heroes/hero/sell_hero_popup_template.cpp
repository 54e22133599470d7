/*
 * Builds the sale dialog: a fixed-size card of the hero beside the question, with the two choices
 * below. Binding the nodes to the popup's fields here is what lets its own code fill them in. Keep
 * goes straight to Close, while Sell goes through SellClick.
 */
#include "game/core/localization/localized_text.h"
#include "game/heroes/hero/sell_hero_popup.h"
#include "game/heroes/screens/hero_gallery_ui_item.h"
#include "game/ui/kit/kit.h"

namespace Qel::UI {

using namespace Kit;

namespace {

constexpr float CardWidth = 220;
constexpr float CardHeight = 290;

} // namespace

Node BuildTemplate(SellHeroPopup& popup)
{
    const Node card =
        Embed<HeroGalleryUIItem>([](HeroGalleryUIItem& shown) { return HeroCard(shown, CardWidth, CardHeight, false); })
            .Name("SoldHero")
            .As(popup.HeroDisplay);
    const Node keep = Button("Keep", Style::Secondary).Label("sellhero.keep").OnClick(popup, &SellHeroPopup::Close);
    const Node sell = Button("Sell", Style::Danger).Label("sellhero.sell").OnClick(popup, &SellHeroPopup::SellClick);
    // The sell button doubles as the starting point of the refund's flight, bound through a
    // temporary Node copied from the const one.
    Node(sell).As(popup.ParticleSpawnPoint);
    return Dialog(
        popup, "sellhero.title",
        Column(
            Row(card, Message("sellhero.question").Name("Refund").As(popup.ContentText).MaxWidth(620)).Gap(Space::Wide),
            Choices(keep, sell))
            .Gap(Space::Wide));
}

} // namespace Qel::UI
