/*
 * Builds a mission from each row, with a hard-mode twin unless it belongs to an event, and
 * publishes them all as one table. It then asks five other tables for their records, and each
 * answer is handed to every mission through the matching Initialize overload. The links therefore
 * fill in table by table. ParsingFinished is set by the chapter step alone and says nothing of the
 * other four.
 */
#include "game/gamedata/mission_data.h"

#include "game/gamedata/chapter_data.h"
#include "game/gamedata/game_data_holder.h"
#include "game/gamedata/mission_end_condition_data.h"
#include "game/gamedata/mission_rewards_data.h"
#include "game/gamedata/mission_taunts_data.h"
#include "game/gamedata/table_reading.h"

namespace Qel::GameData {
namespace {

/// Far above any real mission. Each wave takes memory, so a damaged count must not be believed.
constexpr int MaxWaveCount = 1000;

/// One row of the table, which describes a mission and its twin.
struct MissionRow : SharedMissionData {
    std::string Enemies;
    std::string Rewards;
    std::string FirstTimeRewards;
    // The HardMode fields concern the twin alone. Most of them fall back to the normal value or a
    // default when left empty or 0.
    std::string HardModeEnemies;
    std::string HardModeRewards;
    std::string HardModeFirstTimeRewards;
    int WaveCount = 0;
    int FoodCost = 0;
    int SkipCombatGemsCost = 0;
    int HardModeWaveCount = 0;
    int HardModeFoodCost = 0;
    int HardModeSkipCombatGemsCost = 0;
    int HardModeEnemyLevelIncreaseBy = 0;
    bool EventMission = false;
    // 0 counts as not given, and the twin then uses a factor of 1.
    float HardModeRewardsMultiplier = 0;
    QEL_JSON_DERIVED(SharedMissionData, Enemies, Rewards, FirstTimeRewards, HardModeEnemies, HardModeRewards,
                     HardModeFirstTimeRewards, WaveCount, FoodCost, SkipCombatGemsCost, HardModeWaveCount,
                     HardModeFoodCost, HardModeSkipCombatGemsCost, HardModeEnemyLevelIncreaseBy, EventMission,
                     HardModeRewardsMultiplier)
};

// Takes the default value of the type as not given, so a row cannot ask for a real zero: a
// HardModeFoodCost of 0 beside a FoodCost of 5 gives the twin a cost of 5.
template <class T>
T GivenOr(const T& value, const T& fallback)
{
    return value == T{} ? fallback : value;
}

MissionRow ReadRow(const Json& json)
{
    MissionRow row;
    // Names that the row does not know are logged and do not stop the mission from loading.
    for (const std::string& name : ReadExactly(json, row)) {
        Log::Warning("Unknown mission data type: {}", name);
    }
    // The key itself is required here, whereas a chapter name that matches no record only leaves
    // the mission without a chapter.
    if (json["Chapter"].IsNull()) {
        throw JsonError("the mission has no Chapter");
    }
    // Both counts are checked, since the twin may use either one. 0 passes, because in the
    // hard-mode field it means to take the normal count.
    for (const int waves : {row.WaveCount, row.HardModeWaveCount}) {
        if (waves < 0 || waves > MaxWaveCount) {
            throw JsonError(fmt::format("a mission cannot have {} waves", waves));
        }
    }
    return row;
}

std::shared_ptr<MissionData> MakeMission(const std::string& id, const MissionRow& row)
{
    auto mission = std::make_shared<MissionData>();
    mission->Id = id;
    *mission->SharedData = row;
    mission->EnemiesString = row.Enemies;
    mission->RewardsString = row.Rewards;
    mission->FirstTimeRewardsString = row.FirstTimeRewards;
    mission->EventMission = row.EventMission;
    mission->WaveCount = row.WaveCount;
    mission->FoodCost = row.FoodCost;
    mission->SkipCombatGemsCost = row.SkipCombatGemsCost;
    // Reads SharedData, so it has to follow the copy of the row. The twin gets the finished list
    // when it is copied from the mission.
    mission->InitializePredefinedHeroes();
    return mission;
}

std::shared_ptr<MissionData> MakeTwin(const std::shared_ptr<MissionData>& mission, const MissionRow& row)
{
    // The copy shares the SharedData pointer, so a change to the common part shows in both
    // missions. The lines below replace only what differs.
    auto twin = std::make_shared<MissionData>(*mission);
    twin->Id = MissionData::HardModePrefix + mission->Id;
    twin->IsHardMode = true;
    twin->EnemiesString = GivenOr(row.HardModeEnemies, row.Enemies);
    twin->RewardsString = GivenOr(row.HardModeRewards, row.Rewards);
    // There is no fallback here, unlike for the ordinary rewards: the twin does not inherit the
    // first-time set of the normal mission.
    twin->FirstTimeRewardsString = row.HardModeFirstTimeRewards;
    twin->WaveCount = GivenOr(row.HardModeWaveCount, row.WaveCount);
    twin->FoodCost = GivenOr(row.HardModeFoodCost, row.FoodCost);
    twin->SkipCombatGemsCost = GivenOr(row.HardModeSkipCombatGemsCost, row.SkipCombatGemsCost);
    twin->AddedEnemyLevel = row.HardModeEnemyLevelIncreaseBy;
    twin->RewardsMultiplier = GivenOr(row.HardModeRewardsMultiplier, 1.0f);
    twin->AlternativeMission = mission;
    mission->AlternativeMission = twin;
    return twin;
}

} // namespace

// The type of the record picks the Initialize overload. Chapters take another path, since their
// overload also needs the missions.
template <class Record>
void MissionDataParser::InitializeWith(const DataMap<Record>& records)
{
    for (const auto& [id, mission] : Data) {
        mission->Initialize(records);
    }
}

void MissionDataParser::InitializeWithEnemiesData(const DataMap<MissionEnemiesData>& enemies)
{
    InitializeWith(enemies);
}

void MissionDataParser::InitializeWithTauntData(const DataMap<MissionTauntsData>& taunts)
{
    InitializeWith(taunts);
}

void MissionDataParser::InitializeWithRewardsData(const DataMap<MissionRewardsSet>& rewards)
{
    InitializeWith(rewards);
}

void MissionDataParser::InitializeWithEndConditions(const DataMap<MissionEndConditionData>& endConditions)
{
    InitializeWith(endConditions);
}

void MissionDataParser::Load(const Json& json)
{
    DataMap<MissionData> missions;
    // Twins are held back until every row is read, so that they follow all the normal missions in
    // the table. The list also keeps them alive meanwhile, because a mission points to its twin
    // only weakly.
    DataList<MissionData> twins;
    ForEachEntry(json, [&](const std::string& id, const Json& value) {
        const MissionRow row = ReadRow(value);
        const auto& mission = missions.Add(id, MakeMission(id, row));
        if (!row.EventMission) {
            twins.push_back(MakeTwin(mission, row));
        }
    });
    for (const auto& twin : twins) {
        missions.Add(twin->Id, twin);
    }
    // This must come before the requests below, whose callbacks walk over Data. The local map is
    // moved from here and must not be used afterwards.
    Publish(std::move(missions));

    Tables().MissionEnemiesData.GetDataWhenAvailable({*this, &MissionDataParser::InitializeWithEnemiesData});
    Tables().MissionTauntData.GetDataWhenAvailable({*this, &MissionDataParser::InitializeWithTauntData});
    Tables().MissionRewardsData.GetDataWhenAvailable({*this, &MissionDataParser::InitializeWithRewardsData});
    Tables().MissionEndConditionsData.GetDataWhenAvailable({*this, &MissionDataParser::InitializeWithEndConditions});
    Tables().ChapterData.GetDataWhenAvailable({*this, &MissionDataParser::InitializeWithChapterData});
}

void MissionDataParser::InitializeWithChapterData(const DataMap<ChapterData>& chapters)
{
    // Data is passed along so that missions can find each other. This cannot be done while rows
    // are read, since a row may name a mission that comes later, and the twins are added last.
    for (const auto& [id, mission] : Data) {
        mission->Initialize(chapters, Data);
    }
    ParsingFinished = true;
}

} // namespace Qel::GameData
