/*
 * Checks that event texts are parsed, replaced and cleared, with rewards linked by id.
 */
#include "game/gamedata/event_data.h"
#include "game/gamedata/game_data_holder.h"
#include "game/gamedata/mission_rewards_data.h"

#include <gmock/gmock.h>

namespace Qel::GameData {
namespace {

TEST(EventTables, ATimedEventEndsAMinuteLateAndAnEmptyTextEndsIt)
{
    TimedEventDataParser& event = Tables().TimedEventData;
    event.Parse(R"({"StartDate": "2900-03-01T00:00:00Z", "Duration": 7, "DisplayedRewardIds": "gone, loot"})");
    // Seven days from 1 March is 8 March, plus the extra minute.
    EXPECT_EQ(event.Data->EndDate, DateTime(2900, 3, 8, 0, 1));
    Tables().MissionRewardsData.ParseText(R"([{"SetId": "loot"}])");
    // Rewards parsed after the event still link, and the unknown id gone is skipped.
    EXPECT_EQ(event.Data->Rewards.size(), 1u);

    event.Parse("");
    EXPECT_FALSE(event.Data);
    EXPECT_THROW(Tables().PvPData.Parse(""), ParseError);
}

} // namespace
} // namespace Qel::GameData
