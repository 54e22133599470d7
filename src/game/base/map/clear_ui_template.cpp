// The look of the district offer and of the popup that leads to it.
#include "engine/ui/canvas.h"
#include "game/base/map/clear_ui.h"
#include "game/base/map/no_free_district.h"
#include "game/core/named_content.h"
#include "game/economy/currency/resource_widgets.h"
#include "game/ui/kit/kit.h"
#include "game/ui/layers.h"

namespace Qel::UI {

using namespace Kit;

Node BuildTemplate(ClearUI& offer)
{
    offer.CanMoveCamera = true;
    constexpr float Width = 420;
    // The paragraph gets a stack of its own because ClearUI hides this message through the text's
    // parent. Placed straight in the column, it would take the price, the other message and the
    // button away with it.
    const Node council = Stack(Paragraph("map.district.council").As(offer.CouncilTooLevelText)).Name("CouncilMessage");
    // ClearUI::OnShow moves this box to the tapped point. With the pivot and the panel's anchor
    // both at the bottom, the panel stands above that point, a normal space clear of it.
    return Box()
        .Pivot(Align::Bottom)
        .Child(Panel(Column(Heading("map.district.title"),
                            Embed<MultiCurrencyDisplayUI>().As(offer.MultiCurrencyDisplayUI), council,
                            Paragraph("map.district.neighbour").As(offer.NeighborNotClearedText),
                            Button("ClearButton", Style::Primary)
                                .Label("map.district.clear")
                                .OnClick(offer, &ClearUI::ClearClicked)
                                .As(offer.Button))
                         .Gap(Space::Normal))
                   .Width(Width)
                   .Anchor(Align::Bottom, {0, Space::Normal}));
}

Node BuildTemplate(ClearUIProxy& proxy)
{
    // One step above the floating layer, so the offer draws over what lies on that layer itself.
    return ScreenCanvas("DistrictOffer", Layer::Floating + 1).As(proxy.Canvas);
}

Node BuildTemplate(NoFreeDistrict& popup)
{
    const Node show =
        Button("ShowDistrict", Style::Primary).Label("map.no_room.show").OnClick(popup, &NoFreeDistrict::ShowDistrict);
    return Dialog(popup, "map.no_room.title",
                  Column(Emblem("icons/menu_map"_picture), Message("map.no_room.text"), Choices(show)));
}

} // namespace Qel::UI
