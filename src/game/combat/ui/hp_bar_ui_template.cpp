/*
 * Assembles a health bar as a world canvas holding a track, with the trail and health pictures
 * inside it. The component is created with the root, so that the pictures can be bound to it as
 * they are made.
 */
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/nodes.h"
#include "engine/ui/world_canvas.h"
#include "game/combat/ui/hp_bar_ui.h"
#include "game/core/named_content.h"

namespace Qel::UI {
namespace {

constexpr float BarHeight = 30;
constexpr float Rim = 4;
constexpr Color TrailColor = Color::Hex(0xFFF6E0);

} // namespace

Node BuildHealthBar(bool player)
{
    Node root = Node("HealthBar").With<HPBarUI>();
    auto& bar = root.Get<HPBarUI>();
    Node health = Picture(player ? "ui/bar_fill_health"_picture : "ui/bar_fill_enemy"_picture)
                      .Name("Fill")
                      .Fill(Rim)
                      .As(bar.HpFill);
    Node trail = Picture("ui/bar_fill_progress"_picture).Name("Trail").Fill(Rim).As(bar.DmgFill);
    trail.Get<Image>().SetColor(TrailColor);
    // The rim is added on both sides, 176 + 2 * 4 = 184, which leaves the fills their full width.
    const Node track = Picture("ui/bar_track"_picture).Size(bar.Width + 2 * Rim, BarHeight).Children(trail, health);
    const float scale = BarHeight / track.Get<Image>().GetSprite().GetSize().y;
    // One border scale for all three keeps their rims matching.
    track.Get<Image>().BorderScale = health.Get<Image>().BorderScale = trail.Get<Image>().BorderScale = scale;
    Node canvas = Node("Canvas").With<WorldCanvas>().With<CanvasGroup>().As(bar.Canvas).As(bar.Fader).Child(track);
    canvas.Get<WorldCanvas>().Layer = SortingLayer::Overlay;
    // The bar starts inactive; SetFillAmount activates it.
    return root.Child(Node("Root").As(bar.Root).Child(canvas)).Inactive();
}

} // namespace Qel::UI
