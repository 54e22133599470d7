/*
 * Builds the status bar as a world canvas with a fixed set of inactive icons, each added to the
 * list that Setup later draws from.
 */
#include "engine/ui/image.h"
#include "engine/ui/nodes.h"
#include "engine/ui/world_canvas.h"
#include "game/combat/ui/status_bar_ui.h"
#include "game/ui/kit/panels.h"

namespace Qel::UI {
namespace {

constexpr int IconCount = 6;
constexpr float IconSize = 56;

} // namespace

Node BuildStatusBar()
{
    Node root = Node("StatusBar").With<WorldCanvas>().With<StatusBarUI>();
    root.Get<WorldCanvas>().Layer = SortingLayer::Overlay;
    auto& bar = root.Get<StatusBarUI>();
    // Lowers the centre by the vertical radius, so that a single icon lands at the origin.
    bar.SpawnCenter = {0, -bar.SpawnRadiusY};
    Node box = Box("Icons").Size(1, 1);
    for (int i = 0; i < IconCount; ++i) {
        box.Child(Picture().Size(IconSize).Name("StatusIcon").With<Kit::Featured>().As(bar.StatusIcons).Inactive());
    }
    return root.Child(box);
}

} // namespace Qel::UI
