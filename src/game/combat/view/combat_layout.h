// Where the fighters stand: five slots a side in two staggered rows, the front row nearer the middle.
#pragma once

#include "engine/scene/component.h"
#include "engine/scene/node.h"

namespace Qel::UI {
class HPBarUI;
class StatusBarUI;
} // namespace Qel::UI

namespace Qel::Combat {

class CombatCharacterGraphic;

/// What a slot shows: its bars, and the view of whoever stands in it now.
class FighterSlotView : public Component {
public:
    Ref<UI::HPBarUI> HealthBarUI;
    Ref<UI::StatusBarUI> StatusBar;
    /// Where the status icons stand over the fighter at its place, in the slot's space.
    Vec3 StatusBarPlace{0, 0, 0};
    /// Empty while the slot is empty or its combatant's view is on its way.
    Ref<CombatCharacterGraphic> CharacterView;
    /// Counts the looks asked for, so that only the latest one is kept when it arrives.
    int LoadsAsked = 0;

    /// The fighter's health bar and status icons stay over it while it moves away from its place, as it does to
    /// strike, and come back with it.
    void LateUpdate() override;
};

constexpr int SlotsPerSide = 5;
/// Fighters are drawn smaller than their art, so that five fit on a side.
constexpr float FighterScale = 0.72f;

/// The feet of slot `index` (0 in front) of a side, in the world.
Vec3 FighterSlotPosition(bool player, int index);

/// A slot's object at its place, with its health bar and status icons: the fight puts its rules on it.
Node BuildFighterSlot(bool player, int index);

} // namespace Qel::Combat
