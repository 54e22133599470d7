/*
 * Runs PredictTurnOrder over a table of fighters and compares the slot indexes it returns, so the
 * place of a fighter in each list is its identity.
 */
#include "game/combat/ui/combat_queue_display.h"

#include <gtest/gtest.h>

namespace Qel::UI {
namespace {

std::vector<QueueCandidate> Fighters(std::initializer_list<std::pair<int, int>> progressAndSpeed)
{
    std::vector<QueueCandidate> fighters;
    for (const auto& [progress, speed] : progressAndSpeed) {
        fighters.push_back({.Progress = progress, .Speed = speed});
    }
    return fighters;
}

TEST(TurnQueue, PredictsTheComingTurnsFromProgressAndSpeed)
{
    struct Case {
        const char* What;
        std::vector<QueueCandidate> Fighters;
        std::vector<int> Expected;
    };
    // In the first case the third fighter, at speed 300, has its first two turns after one and two
    // thirds of the time the others need. At its third turn all three tie, so slot 0 comes first
    // and the three places are filled.
    const Case cases[] = {
        {"a fast fighter comes twice before the slow, and the strip holds as many as live",
         Fighters({{0, 100}, {0, 100}, {0, 300}}),
         {2, 2, 0}},
        {"equal fighters in slot order", Fighters({{0, 120}, {0, 120}}), {0, 1}},
        {"the most overdue first", Fighters({{400, 100}, {900, 100}, {100, 100}}), {1, 0, 2}},
        {"a fighter past its turn goes before a faster one", Fighters({{1200, 50}, {0, 400}}), {0, 1}},
        {"nobody", {}, {}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(PredictTurnOrder(c.Fighters), c.Expected) << c.What;
    }
}

} // namespace
} // namespace Qel::UI
