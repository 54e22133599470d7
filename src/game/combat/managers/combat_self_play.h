// Fights that play themselves with no view: a party on auto-battle against a mission's waves, on the real fight
// code, from a seed. Used to show that every fight ends, one turn at a time and the same for the same seed.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Qel {
class SceneObject;
}
namespace Qel::Hero {
class BaseHero;
}
namespace Qel::Missions {
class Mission;
}

namespace Qel::Combat {

class CombatManagerSpawner;
class ICombatView;

class CombatSelfPlay {
public:
    struct Outcome {
        /// Stars; 0 for a defeat, -1 when the fight never ended.
        int Result = -1;
        /// How many times the fight was decided; 1 unless something is wrong.
        int Decisions = 0;
        int Turns = 0;
        /// Turns that began while another fighter's action was still under way.
        int OverlappingTurns = 0;
        /// Frames in which a fighter's health was above its maximum, or a hero's below 0.
        int HealthOutOfBounds = 0;
        /// Turns that began after the fight was decided.
        int TurnsAfterEnd = 0;
        /// The slot of each turn in order, then every fighter's health at the end.
        std::vector<float> Trace;
    };

    /// The game's tables must be loaded. `party` may hold empty places; its heroes take their wounds home. A `view`
    /// that answers its calls may watch the fight.
    static Outcome Play(const std::shared_ptr<Missions::Mission>& mission,
                        const std::vector<std::shared_ptr<Hero::BaseHero>>& party, std::int64_t seed,
                        ICombatView* view = nullptr);
    /// A floor of the dungeon run, with its waves drawn from `floorSeed`: the dungeon building's party fights it,
    /// starting from what the floor's last lost fight left, and keeps its wounds.
    static Outcome PlayDungeonFloor(const std::shared_ptr<Missions::Mission>& mission, int floorSeed, std::int64_t seed,
                                    ICombatView* view = nullptr);
    /// A party of one to five random heroes of the table, at random levels up to `maxLevel`.
    static std::vector<std::shared_ptr<Hero::BaseHero>> RandomParty(std::int64_t seed, int maxLevel);

    /// Five slots a side under `root`, heroes first, each the neighbour of those beside it.
    static void AddSlots(CombatManagerSpawner& spawner, SceneObject& root);

    /// Scaled seconds after which a fight counts as never ending.
    static constexpr float TimeLimit = 3600;
    static constexpr float FrameSeconds = 0.5f;
    static constexpr int SideSize = 5;
};

} // namespace Qel::Combat
