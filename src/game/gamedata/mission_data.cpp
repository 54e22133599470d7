/*
 * Links a mission to the records of the other tables and answers questions that depend on those
 * links. Each Initialize overload resolves id strings against one kind of table, and what it fills
 * stays empty until it has run. The overloads do not use each other's results, so they may run in
 * any order. Reward scaling is kept in the reward sets themselves, so it shows in every mission
 * that shares a set.
 */
#include "game/gamedata/mission_data.h"

#include "foundation/random.h"
#include "game/gamedata/id_lists.h"
#include "game/gamedata/mission_rewards_data.h"

#include <algorithm>

namespace Qel::GameData {
namespace {

// Leaves out links whose mission is gone, so the result can be shorter than the list of links but
// holds no null.
DataList<MissionData> Lock(const std::vector<std::weak_ptr<MissionData>>& links)
{
    DataList<MissionData> missions;
    for (const auto& link : links) {
        if (auto mission = link.lock()) {
            missions.push_back(std::move(mission));
        }
    }
    return missions;
}

bool HoldsHero(const MissionRewardsSet& set)
{
    return std::ranges::any_of(set.Data, [](const auto& entry) {
        return entry.second->Type == RewardType::Hero || entry.second->Type == RewardType::EventHero;
    });
}

// Builds a new set, so that the hard-mode amounts stay out of the source, which the reward table
// still holds.
std::shared_ptr<MissionRewardsSet> ScaledCopy(const MissionRewardsSet& source, float multiplier)
{
    auto set = std::make_shared<MissionRewardsSet>();
    set->GenerateHardModeRewards(source, multiplier);
    return set;
}

} // namespace

DataList<MissionData> MissionData::GetUnlockedMissions() const
{
    return Lock(UnlockedMissions);
}

DataList<MissionData> MissionData::GetPrerequisiteMissions() const
{
    return Lock(PrerequisiteMissions);
}

const EnemyWaveSetup& MissionData::GetSetupForWave(int waveId) const
{
    // Wave 1 is at index 0. Wave 0 wraps around to a huge index, so it throws std::out_of_range
    // just as a wave past the last one does.
    return EnemyWaves.at(static_cast<std::size_t>(waveId) - 1);
}

std::shared_ptr<MissionRewardsSet> MissionData::GetRandomRewardSet() const
{
    if (Rewards.empty()) {
        throw std::out_of_range(fmt::format("The mission {} has no reward set", Id));
    }
    return Random::Shared().Pick(Rewards);
}

void MissionData::ModifyRewards(float multiplier)
{
    // Without the reset the factors would pile up: 2 and then 3 must give 3 times the original
    // counts, not 6.
    ResetModifier();
    for (const auto& set : GetDistinctSets()) {
        set->ModifyRewards(multiplier);
    }
}

void MissionData::ResetModifier()
{
    for (const auto& set : GetDistinctSets()) {
        set->ResetRewards();
    }
}

/// A set may be named twice. Scaled twice, it would remember the scaled counts as its own.
DataList<MissionRewardsSet> MissionData::GetDistinctSets() const
{
    DataList<MissionRewardsSet> sets;
    if (FirstTimeRewards) {
        sets.push_back(FirstTimeRewards);
    }
    for (const auto& set : Rewards) {
        // Compares pointers, so two sets with equal contents still count as two.
        if (std::ranges::find(sets, set) == sets.end()) {
            sets.push_back(set);
        }
    }
    return sets;
}

int MissionData::GetMaxLevelEnemy() const
{
    // Looks at all groups of the mission, whatever their wave or priority. Without enemies the
    // result is AddedEnemyLevel alone.
    int highest = 0;
    for (const auto& group : Enemies) {
        for (const Missions::EnemyWaveData& enemy : group->Enemies) {
            highest = std::max(highest, enemy.Level);
        }
    }
    return SaturatingAdd(highest, AddedEnemyLevel);
}

void MissionData::Initialize(const DataMap<ChapterData>& chapters, const DataMap<MissionData>& missions)
{
    if (const auto* chapter = chapters.Find(GetChapterString())) {
        Chapter = *chapter;
    }
    const auto link = [&](const std::string& ids) {
        // A twin looks its ids up with the prefix, so the id "a" leads to the mission "h_a".
        const DataList<MissionData> named = IdListStringToDataList(ids, missions, IsHardMode ? HardModePrefix : "");
        return std::vector<std::weak_ptr<MissionData>>(named.begin(), named.end());
    };
    UnlockedMissions = link(GetUnlockedMissionsString());
    PrerequisiteMissions = link(GetPrerequisiteMissionsString());
}

void MissionData::Initialize(const DataMap<MissionEnemiesData>& groups)
{
    // A loot mission does not use its EnemiesString, whatever the table gives there.
    Enemies = IdListStringToDataList(GetType() == MissionType::Loot ? "" : EnemiesString, groups);
    EnemyWaves.clear();
    // Starts at 1 because EnemyWaveSetup refuses 0, the id that stands for any wave.
    for (int waveId = 1; waveId <= WaveCount; ++waveId) {
        EnemyWaves.emplace_back(waveId, Enemies);
    }
}

void MissionData::Initialize(const DataMap<MissionRewardsSet>& sets)
{
    Rewards = IdListStringToDataList(RewardsString, sets);
    FirstTimeRewards = IdToData(FirstTimeRewardsString, sets, GetType() == MissionType::Rescue ? HoldsHero : nullptr);
    // Other missions keep the table's own sets. Only a twin with a factor other than 1 goes on to
    // make copies.
    if (!IsHardMode || RewardsMultiplier == 1) {
        return;
    }
    if (FirstTimeRewards) {
        FirstTimeRewards = ScaledCopy(*FirstTimeRewards, RewardsMultiplier);
    }
    // Each entry is copied by itself, so a set named twice becomes two separate sets here.
    for (auto& set : Rewards) {
        set = ScaledCopy(*set, RewardsMultiplier);
    }
}

void MissionData::Initialize(const DataMap<MissionEndConditionData>& conditions)
{
    MissionEndConditions = IdListStringToDataList(GetEndConditionsString(), conditions);
}

void MissionData::Initialize(const DataMap<MissionTauntsData>& taunts)
{
    MissionTaunts.clear();
    for (const std::string& id : StringExtensions::ToIdsList(GetTauntsString())) {
        // An empty id keeps its place as null, so that later taunts stay at the index of their
        // wave: in a, empty, b the taunt b remains at index 2.
        MissionTaunts.push_back(id.empty() ? nullptr : taunts.GetOr(id));
    }
}

void MissionData::InitializePredefinedHeroes()
{
    PredefinedHeroes = StringExtensions::ToIdsList(SharedData->PredefinedHeroesString);
}

} // namespace Qel::GameData
