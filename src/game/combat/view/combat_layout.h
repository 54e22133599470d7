// Where the fighters stand: five slots a side in two staggered rows, the front row nearer the middle.
#pragma once

#include "engine/scene/node.h"

namespace Qel::Combat {

constexpr int SlotsPerSide = 5;
/// Fighters are drawn smaller than their art, so that five fit on a side.
constexpr float FighterScale = 0.72f;

/// The feet of slot `index` (0 in front) of a side, in the world.
Vec3 FighterSlotPosition(bool player, int index);

/// A slot's object at its place, with its health bar and status icons: the fight puts its rules on it.
Node BuildFighterSlot(bool player, int index);

} // namespace Qel::Combat
