// A mission's own ends of a fight: a named hero's fall, alone or with another.
#include "foundation/bus.h"
#include "game/combat/managers/combat_end_conditions.h"
#include "game/events/combat_events.h"
#include "support/rules_test.h"

namespace Qel::Combat {
namespace {

using EndConditions = Testing::RulesTest;

// One row of cases: the heroes in Fallen fall in that order, and Met is how often the condition
// must call back.
struct EndCase {
    bool RequiresAll = false;
    std::vector<std::string> Fallen;
    int Met = 0;
};

TEST_F(EndConditions, AHeroDeathPartIsMetByItsOwnHeroOnce)
{
    // Without RequiresAll each newly met part calls back, so ann, ann, bo gives 2; with it, ann
    // alone gives 0. The part for cy has type None, so that fall counts for nothing.
    const EndCase cases[] = {
        {false, {"ann"}, 1}, {false, {"cy", "cy"}, 0}, {false, {"ann", "ann", "bo"}, 2},
        {true, {"ann"}, 0},  {true, {"bo", "ann"}, 1},
    };
    for (const EndCase& entry : cases) {
        auto data = std::make_shared<GameData::MissionEndConditionData>();
        data->RequiresAll = entry.RequiresAll;
        data->Components = {{GameData::MissionEndComponentTypes::HeroDeath, "ann"},
                            {GameData::MissionEndComponentTypes::HeroDeath, "bo"},
                            {GameData::MissionEndComponentTypes::None, "cy"}};
        int met = 0;
        CombatEndCondition condition;
        condition.Setup(data, [&met](const CombatEndCondition&) { ++met; });
        for (const std::string& hero : entry.Fallen) {
            Bus::Publish(Events::OnCombatHeroDied{hero});
        }
        condition.CleanUp();
        // In the first row bo's part is still unmet, so a subscription that outlived CleanUp would
        // raise the count from 1 to 2.
        Bus::Publish(Events::OnCombatHeroDied{"bo"});
        EXPECT_EQ(met, entry.Met) << entry.RequiresAll << " " << entry.Fallen.size();
    }
}

} // namespace
} // namespace Qel::Combat
