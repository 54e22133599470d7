/*
 * Lays out the bars for placing and for moving a building, both on the same shelf made by Bar.
 * Placing shows the building's picture and name with a hint and a cancel button; moving shows a
 * hint with cancel and confirm. Each template binds the bar's Root, which Init dereferences, so
 * the tree must be built before Init runs. Both bars start inactive.
 */
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "game/base/ui/placement_bars.h"
#include "game/core/localization/localized_text.h"
#include "game/core/named_content.h"
#include "game/ui/kit/kit.h"

namespace Qel::UI {

using namespace Kit;

namespace {

constexpr float IconSize = 112;

/// What the bar shows is what the player reads while placing: what is being placed, how, and the way out of it.
Node Bar(Node content)
{
    return Box().Fill().Child(Shelf(content.With<Featured>()).Name("Shelf"));
}

} // namespace

Node BuildTemplate(PlaceBuildingUI& bar)
{
    // The player has to look around the map for a spot while this bar is up, so the camera stays
    // movable.
    bar.CanMoveCamera = true;
    const Node stop = Button("StopBuilding", Style::Danger)
                          .Icon("icons/close"_picture)
                          .Label("common.cancel")
                          .OnClick(bar, &PlaceBuildingUI::StopBuilding);
    // Only the picture and the name are bound to the bar, since they change with each building;
    // the hint is fixed text.
    const Node content =
        Row(Picture().Size(IconSize).As(bar.BuildingIcon),
            Column(NameLabel().Align(Align::Left).As(bar.BuildingName), Caption("hud.place.hint").Align(Align::Left))
                .Gap(Space::Tight / 2),
            stop)
            .Gap(Space::Wide);
    return Bar(content).Name("PlaceBuildingUI").As(bar.Root).Inactive();
}

Node BuildTemplate(MoveBuildingUI& bar)
{
    bar.CanMoveCamera = true;
    // The hint's width is capped so that a long translation leaves room for the two buttons.
    const Node content = Row(Icon("icons/move"_picture), Caption("hud.move.hint").Align(Align::Left).MaxWidth(520),
                             Button("CancelMove", Style::Danger)
                                 .Icon("icons/close"_picture)
                                 .Label("common.cancel")
                                 .OnClick(bar, &MoveBuildingUI::Cancel),
                             Button("ConfirmMove")
                                 .Icon("icons/check"_picture)
                                 .Label("hud.move.confirm")
                                 .OnClick(bar, &MoveBuildingUI::Confirm))
                             .Gap(Space::Wide);
    return Bar(content).Name("MoveBuildingUI").As(bar.Root).Inactive();
}

} // namespace Qel::UI
