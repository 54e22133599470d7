// The messages of the dungeon and the arena.
#pragma once

namespace Qel::Events {

struct DungeonRestarted {};

struct OnDungeonHealUsed {};

/// The arena screen is to rebuild itself.
struct PvPRestarted {
    bool HideOppnenets = false;
};

} // namespace Qel::Events
