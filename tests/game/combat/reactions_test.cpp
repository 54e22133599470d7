// Reactions to kills and blows, shown one a turn and no more than the fight allows, in a fight with a view.
#include "fight_fixture.h"
#include "view_stand_in.h"

#include "game/combat/rules/combat_move.h"

namespace Qel::Combat::Testing {
namespace {

TEST_F(FightTest, AFightShowsOneReactionATurnUpToItsCap)
{
    Configure(R"({"MaxReactionsPerCombat": 2, "ChanceToReactToKill": 0})");
    ViewStandIn view;
    Spawner->View = &view;
    const auto killer = MakeFighter("killer");
    killer->Attack = 5000;
    killer->Speed = 1000;
    Place(killer, true, 0);
    for (int index = 0; index < 4; ++index) {
        auto enemy = MakeFighter(fmt::format("enemy{}", index));
        enemy->Talks = true;
        enemy->Attack = 0;
        Place(enemy, false, index);
    }
    for (int turn = 0; turn < 4; ++turn) {
        Manager->NextTurn();
        Manager->UseActiveCharacterMove(MoveSlot::Basic);
        Run(3);
    }
    EXPECT_EQ(view.Deaths, 4) << "a kill a turn";
    EXPECT_EQ(view.Shown.size(), 2u) << "the cap";
    EXPECT_TRUE(view.Queued.empty()) << "nothing more is even queued";
    EXPECT_EQ(view.Shown.front().substr(6), ".AllyKilled") << "no killer's line at a chance of 0";
    Spawner->View = nullptr;
}

} // namespace
} // namespace Qel::Combat::Testing
