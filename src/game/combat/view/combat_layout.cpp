#include "game/combat/view/combat_layout.h"

#include "engine/world/hit_area.h"
#include "game/combat/ui/hp_bar_ui.h"
#include "game/combat/ui/status_bar_ui.h"
#include "game/combat/view/combat_character_graphic.h"

#include <array>
#include <fmt/format.h>

namespace Qel::Combat {
namespace {

// Hero slots from the front; the enemies' mirror them. Two staggered rows, so that every fighter's health bar and
// face stay clear of the others' even when all five stand, and the front row's feet stay above the action bar.
constexpr std::array<Vec3, SlotsPerSide> HeroPlaces{
    {{-2.2f, -3.1f, 0.1f}, {-3.8f, -1.5f, 0.5f}, {-5.3f, -3.3f, 0.0f}, {-6.9f, -1.6f, 0.4f}, {-8.2f, -3.0f, 0.2f}}};

/// Where a tap picks the fighter, around its feet, in world units.
constexpr Rect TapArea{-1.1f, -0.2f, 2.2f, 3.2f};

} // namespace

Vec3 FighterSlotPosition(bool player, int index)
{
    const Vec3 place = HeroPlaces.at(static_cast<std::size_t>(index));
    return player ? place : Vec3(-place.x, place.y, place.z);
}

void FighterSlotView::LateUpdate()
{
    Vec3 away{0, 0, 0};
    if (CharacterView) {
        // Across the stage only: the depth of the look is the stage's, which a panel over the fight moves.
        away = CharacterView->GetFollowTarget().GetPosition() - CharacterView->GetObject().GetPosition();
        away.z = 0;
    }
    // Moved only when the look has, since a move lays the bars out again.
    for (const auto& [marker, place] :
         {std::pair{&HealthBarUI->GetObject(), away}, {&StatusBar->GetObject(), StatusBarPlace + away}}) {
        if (marker->GetLocalPosition() != place) {
            marker->SetLocalPosition(place);
        }
    }
}

Node BuildFighterSlot(bool player, int index)
{
    Node slot = Node(fmt::format("{}{}", player ? "Hero" : "Enemy", index + 1))
                    .Position(FighterSlotPosition(player, index))
                    .With<FighterSlotView>()
                    .With<HitArea>([](HitArea& area) {
                        area.Outline = HitArea::Box(TapArea);
                        // An empty place takes no tap; its fighter's look brings it in.
                        area.SetEnabled(false);
                    });
    auto& view = slot.Get<FighterSlotView>();
    return slot.Children(UI::BuildHealthBar(player).As(view.HealthBarUI), UI::BuildStatusBar().As(view.StatusBar));
}

} // namespace Qel::Combat
