/*
 * Checks how mission tables link up and how rewards and enemy groups are picked from them. Parsing
 * missions also makes hard twins with an h_ prefix, which fall back on the plain mission for
 * values such as its wave count, but not for first-time rewards. The fixture reads ids before the
 * tables they point to, so links are resolved later. Reward sets are shared through the tables,
 * which is why scaling has to be undone.
 */
#include "game/gamedata/chapter_data.h"
#include "game/gamedata/game_data_holder.h"
#include "game/gamedata/mission_data.h"
#include "game/gamedata/mission_end_condition_data.h"
#include "game/gamedata/mission_rewards_data.h"
#include "game/gamedata/mission_taunts_data.h"

#include <gmock/gmock.h>

namespace Qel::GameData {
namespace {

using testing::ElementsAre;

class MissionTables : public testing::Test {
protected:
    MissionTables()
    {
        // Neither id exists yet. The twin h_a is found once missions are parsed, and gone is
        // dropped from the list.
        Tables().ChapterData.ParseText(R"({"one": {}, "two": {"PrerequisiteMissions": "h_a, gone"}})");
        // The nested WaveCount of 9 and the lower-case one of 8 are decoys: mission a has 3 waves.
        Tables().MissionData.ParseText(R"({
            "a": {"Chapter": "one", "Notes": {"WaveCount": 9}, "WaveCount": 3, "FoodCost": 4, "wavecount": 8,
                  "Enemies": "first, any, second, gone", "Rewards": "loot, loot", "FirstTimeRewards": "loot",
                  "UnlockedMissions": "b, fair", "Taunts": "jeer,,gone"},
            "b": {"Chapter": "one", "Type": 3, "WaveCount": 1, "Rewards": "loot", "FirstTimeRewards": "loot",
                  "HardModeFirstTimeRewards": "friend", "HardModeRewardsMultiplier": 1.5, "HardModeWaveCount": 2,
                  "HardModeEnemies": "second", "HardModeEnemyLevelIncreaseBy": 10},
            "fair": {"Chapter": "one", "Type": 4, "EventMission": true, "WaveCount": 1, "Enemies": "any"}})");
        // Rows of one set with the same id add up, so Materials is 2 + 3 = 5 and loot counts 3, 5,
        // 2. A row with Count 0 is dropped but its set remains.
        Tables().MissionRewardsData.ParseText(R"([
            {"SetId": "loot", "RewardId": "Food", "Type": "Resources", "Count": 3},
            {"SetId": "loot", "RewardId": "Materials", "Type": "Resources", "Count": 2},
            {"SetId": "loot", "RewardId": "bow", "Type": "Item", "Count": 2},
            {"SetId": "loot", "RewardId": "Materials", "Type": "Resources", "Count": 3},
            {"SetId": "nothing", "RewardId": "Food", "Type": "Resources", "Count": 0},
            {"SetId": "friend", "RewardId": "wren", "Type": "Hero", "Count": 1}])");
        Tables().MissionEnemiesData.ParseText(R"({
            "first": {"Enemies": "cap, cairn:5 , hexer:3:T, moth:1:t", "WaveIds": "1"},
            "any": {"Enemies": "cap"},
            "second": {"Enemies": "bat:2", "WaveIds": "4, 2", "Priority": 5}})");
        Tables().MissionTauntData.ParseText(R"({"jeer": {}})");
    }

    static std::shared_ptr<MissionData> Mission(std::string_view id) { return Tables().MissionData.Data.at(id); }
    static std::shared_ptr<MissionEnemiesData> Group(std::string_view id)
    {
        return Tables().MissionEnemiesData.Data.at(id);
    }

    static std::vector<int> Counts(const MissionRewardsSet& set)
    {
        std::vector<int> counts;
        for (const auto& [id, row] : set.Data) {
            counts.push_back(row->Count);
        }
        return counts;
    }
};

TEST_F(MissionTables, TwinsFallBackOnTheirOriginalAndLinkToTwins)
{
    EXPECT_THAT(Tables().MissionData.Data.Keys(), ElementsAre("a", "b", "fair", "h_a", "h_b"));
    const auto twin = Mission("h_a");
    EXPECT_EQ(twin->GetAlternativeMission(), Mission("a"));
    EXPECT_EQ(twin->WaveCount, 3);
    EXPECT_EQ(twin->FoodCost, 4);
    EXPECT_EQ(twin->Rewards, Mission("a")->Rewards);
    EXPECT_FALSE(twin->FirstTimeRewards);
    // The mission fair gets no twin, so h_a unlocks h_b alone although a names both.
    EXPECT_THAT(twin->GetUnlockedMissions(), ElementsAre(Mission("h_b")));
    // Blank and unknown taunts keep their places as null, unlike unknown missions.
    EXPECT_THAT(twin->MissionTaunts, ElementsAre(testing::NotNull(), nullptr, nullptr));
    EXPECT_THAT(twin->GetChapter()->Missions, ElementsAre(Mission("a"), Mission("b"), Mission("fair")));
    EXPECT_THAT(Tables().ChapterData.Data["two"]->PrerequisiteMissions, ElementsAre(twin));
    EXPECT_EQ(Mission("h_b")->GetMaxLevelEnemy(), 12);
}

TEST_F(MissionTables, HardRewardsAreScaledCopiesAndARescueMustGiveAHero)
{
    // At 1.5, Food 3 gives 4.5 and Materials 5 gives 7.5; halves go to the even number, so 4 and
    // 8. The item stays at 2.
    EXPECT_THAT(Counts(*Mission("h_b")->GetRandomRewardSet()), ElementsAre(4, 8, 2));
    EXPECT_THAT(Counts(*Mission("b")->GetRandomRewardSet()), ElementsAre(3, 5, 2));
    // Mission b is of type 3 and loot holds no hero, so its first-time set is dropped; friend
    // holds one and is kept.
    EXPECT_FALSE(Mission("b")->FirstTimeRewards);
    EXPECT_TRUE(Mission("h_b")->FirstTimeRewards);
    EXPECT_TRUE(Tables().MissionRewardsData.Data["nothing"]->Data.empty());
    EXPECT_THROW(Mission("fair")->GetRandomRewardSet(), std::out_of_range);
}

TEST_F(MissionTables, ScalingAndMergingNeverChangeTheTableForGood)
{
    const MissionRewardsSet& loot = *Tables().MissionRewardsData.Data["loot"];
    Mission("a")->ModifyRewards(3);
    // The second call scales from the table's own counts again, so Food becomes 6 and not 18.
    Mission("a")->ModifyRewards(2);
    EXPECT_THAT(Counts(loot), ElementsAre(6, 10, 2));
    Mission("a")->ResetModifier();

    MissionRewardsSet merged;
    // Adding the same row twice gives 3 + 3 = 6 in the merged set's own copy. ResetRewards keeps
    // that sum, and the table row stays at 3.
    merged.AddItem(*loot.Data["Food"]);
    merged.AddItem(*loot.Data["Food"]);
    merged.ResetRewards();
    EXPECT_THAT(Counts(merged), ElementsAre(6));
    EXPECT_THAT(Counts(loot), ElementsAre(3, 5, 2));
}

TEST_F(MissionTables, EachWaveOffersItsFittingGroupsOfTheHighestPriority)
{
    // The group any has no WaveIds and so fits each wave of this mission. In wave 2 the priority
    // of 5 lets second push it out.
    EXPECT_THAT(Mission("a")->GetSetupForWave(1).AvailableWaves, ElementsAre(Group("first"), Group("any")));
    EXPECT_THAT(Mission("a")->GetSetupForWave(2).AvailableWaves, ElementsAre(Group("second")));
    EXPECT_THAT(Mission("a")->GetSetupForWave(3).AvailableWaves, ElementsAre(Group("any")));
    EXPECT_EQ(Mission("fair")->GetSetupForWave(1).GetRandomWave(), MissionEnemiesData::Empty());
    EXPECT_THROW(Mission("a")->GetSetupForWave(0), std::out_of_range);
    // The level defaults to 0, blanks around entries are trimmed, and the third part sets the flag
    // for a capital T but not for t.
    const std::vector<Missions::EnemyWaveData> entries{{"cap", 0}, {"cairn", 5}, {"hexer", 3, true}, {"moth", 1}};
    EXPECT_EQ(Group("first")->Enemies, entries);
}

TEST(MissionEndConditions, NameEachTargetOnce)
{
    const MissionEndConditionData condition{
        .Components = {{.TargetHero = "b"}, {}, {.TargetHero = "a"}, {.TargetHero = "b"}}};
    // Empty and repeated targets are skipped; the first mention sets the order.
    EXPECT_THAT(condition.GetConditionTargets(), ElementsAre("b", "a"));
}

} // namespace
} // namespace Qel::GameData
