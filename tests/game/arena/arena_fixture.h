// An estate with an arena: tiers of 100, 200, 300 and 400 points, five battles every 8 hours, a two-minute cooldown,
// a season that began on the first of March, and a reward of food for each tier and each season's end.
#pragma once

#include "game/arena/pvp/pvp_arena_building.h"
#include "game/arena/pvp/pvp_parties.h"
#include "game/base/buildings/estate_fixture.h"
#include "game/core/backend/leaderboards_manager.h"

namespace Qel::Testing {

class ArenaFixture : public EstateFixture {
protected:
    ArenaFixture();

    /// Stands the arena, which puts the first five heroes in the defence.
    std::shared_ptr<Base::PvPArenaBuilding> StandArena();
    /// The player's own entry on the arena's board.
    static void SetScore(int score, int position = 60);
    /// A top list of `count` entries, the best first, whose last has `lowest`.
    static void SetTopList(int count, int lowest);
    /// The live event of the season.
    static void SetSeason(int seed, DateTime start);

    static DateTime SeasonStart() { return DateTime(2030, 3, 1); }

    /// Signs this device in to the account of another, made on first use, and gives its backend id.
    std::string SignInAs(const std::string& deviceId);
    /// For whoever is signed in.
    void PublishTeam(const std::string& record);
    void SubmitArenaScore(int score);
};

} // namespace Qel::Testing
