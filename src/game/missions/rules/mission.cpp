// A mission's state, links and enemies. Its attempts are in mission_attempt.cpp.
#include "game/missions/rules/mission.h"

#include "foundation/bus.h"
#include "foundation/numbers.h"
#include "game/combat/rules/base_enemy.h"
#include "game/core/save/save_data.h"
#include "game/events/mission_events.h"
#include "game/gamedata/chapter_data.h"
#include "game/gamedata/enemy_data.h"
#include "game/gamedata/game_data_holder.h"
#include "game/gamedata/mission_data.h"
#include "game/missions/rewards/aggregated_mission_rewards_data.h"
#include "game/missions/rules/chapter.h"

namespace Qel::Missions {

using GameData::ChapterType;

// The order matters: the reward lines depend on IsCompleted(), so the saved state must be read
// first. No chapter is set yet, so the record's EventMission flag alone decides here whether there
// is a saved state to read.
Mission::Mission(std::shared_ptr<GameData::MissionData> data) : Data(std::move(data))
{
    PrepareDerivativeData();
    LoadState();
    RefreshRewards();
}

const std::string& Mission::GetId() const
{
    return Data->Id;
}

std::string Mission::GetCombatBackgroundPrefab() const
{
    const std::string& own = Data->GetCombatBackgroundPrefabOverride();
    const auto chapter = GetMissionChapter();
    // The result is empty when the mission has no backdrop of its own and belongs to no chapter.
    return own.empty() && chapter ? chapter->Data->CombatBackgroundPrefab : own;
}

bool Mission::IsFinalMissionInChapter() const
{
    return Data->GetUnlockedMissions().empty();
}

void Mission::RefreshRewards()
{
    AggregatedRewardData =
        std::make_shared<AggregatedMissionRewardsData>(Data->Rewards, Data->FirstTimeRewards, Mission::IsCompleted());
}

void Mission::SetChapter(const std::shared_ptr<Chapter>& chapter)
{
    // The chapter must be in place before LoadState, because its type decides whether the state is
    // persisted. LoadState does not pass through StateInner, so nothing is saved or published here
    // and the rewards have to be refreshed by hand.
    MissionChapter = chapter;
    const State before = GetState();
    LoadState();
    if (GetState() != before) {
        RefreshRewards();
    }
}

void Mission::StateInner(State state)
{
    if (state == GetState()) {
        return;
    }
    // Taken before the state changes: it throws std::bad_weak_ptr if no shared_ptr owns the
    // mission, and it keeps the mission alive while subscribers run.
    const auto self = shared_from_this();
    const bool wasCompleted = IsCompleted();
    CurrentState.Set(state);
    // The first win's rewards come and go with the win, whatever changed it: a result, a skip, a new event period.
    if (IsCompleted() != wasCompleted) {
        RefreshRewards();
    }
    SaveState();
    Bus::Publish(Events::MissionStateUpdated{self});
}

bool Mission::IsPersisted() const
{
    // Once a chapter is known, its type overrules the record: a mission marked EventMission is not
    // saved while it has no chapter, but is saved under any type other than Dungeon and Arena.
    if (const auto chapter = GetMissionChapter()) {
        return chapter->GetType() != ChapterType::Dungeon && chapter->GetType() != ChapterType::Arena;
    }
    return !Data->EventMission;
}

void Mission::SaveState() const
{
    if (IsPersisted()) {
        SaveData::Instance().WriteData(MissionStateKey(), static_cast<int>(GetState()));
    }
}

void Mission::LoadState()
{
    if (IsPersisted()) {
        // The current state is the default, so a mission without a saved number keeps the state it
        // has.
        const int saved = SaveData::Instance().ReadDataAsInt(MissionStateKey(), static_cast<int>(GetState()));
        CurrentState.Set(static_cast<State>(saved));
    }
}

std::vector<std::shared_ptr<Mission>> Mission::MarkAsCompleted()
{
    // Going through StateInner refreshes the rewards, saves and publishes as for a real win, but
    // no goal is advanced and no reward granted.
    StateInner(State::Completed3Stars);
    std::vector<std::shared_ptr<Mission>> associated;
    for (const auto& link : associatedMissions) {
        if (auto mission = link.lock()) {
            associated.push_back(std::move(mission));
        }
    }
    return associated;
}

void Mission::LinkTo(const std::shared_ptr<Mission>& target)
{
    // A target that is already listed still returns true, so one mission can be both a predecessor
    // and a prerequisite of this one; only the mission itself is turned away.
    if (AddToAssociatedMissionsList(target)) {
        Predecessors.push_back(target);
    }
}

void Mission::AddPrerequisite(const std::shared_ptr<Mission>& target)
{
    if (AddToAssociatedMissionsList(target)) {
        prerequisiteMissionsChecker.Add(target);
    }
}

bool Mission::AddToAssociatedMissionsList(const std::shared_ptr<Mission>& target)
{
    if (target.get() == this) {
        return false;
    }
    // Listing each target once keeps SetupLinks from subscribing to the same mission twice.
    if (std::ranges::none_of(associatedMissions, [&](const auto& link) { return link.lock() == target; })) {
        associatedMissions.push_back(target);
    }
    return true;
}

void Mission::SetupLinks()
{
    for (const auto& link : associatedMissions) {
        if (const auto mission = link.lock()) {
            mission->CurrentState.Subscribe(*this, &Mission::RefreshUnlockStatus);
        }
    }
}

void Mission::RefreshUnlockStatus()
{
    const auto isCompleted = [](const std::weak_ptr<Mission>& link) {
        const auto mission = link.lock();
        return mission && mission->IsCompleted();
    };
    // One completed predecessor is enough: with one Failed and one at Completed1Star the mission
    // is reached. Without predecessors it is reached from the start, and a link whose mission is
    // gone counts as not completed.
    const bool isReached = Predecessors.empty() || std::ranges::any_of(Predecessors, isCompleted);
    if (!isReached || !prerequisiteMissionsChecker.IsMet()) {
        StateInner(State::Locked);
    } else if (!IsUnlocked()) {
        StateInner(State::Unlocked);
    }
}

void Mission::PrepareDerivativeData()
{
    // CalculateEnemyPower looks its enemies up in UniqueEnemies, so the list has to be built
    // first.
    SetupUniqueEnemiesList();
    EnemyPower = CalculateEnemyPower();
}

void Mission::SetupUniqueEnemiesList()
{
    UniqueEnemies.clear();
    for (const auto& group : Data->Enemies) {
        for (const EnemyWaveData& entry : group->Enemies) {
            // A repeated entry only raises the count of the enemy already made. An entry whose id
            // is not in the enemy table is left out, and so adds no power later.
            if (Combat::BaseEnemy* known = FindUniqueEnemy(entry)) {
                ++known->AmountInMission;
            } else if (GameData::Tables().EnemyData.Data.contains(entry.Id)) {
                const int level = entry.Level + Data->AddedEnemyLevel;
                UniqueEnemies.emplace_back(entry, std::make_shared<Combat::BaseEnemy>(entry.Id, level));
            }
        }
    }
}

Combat::BaseEnemy* Mission::FindUniqueEnemy(const EnemyWaveData& entry) const
{
    // The returned pointer does not own the enemy. It stays valid while the list grows, since the
    // list holds shared pointers and the enemies themselves do not move.
    const auto found = std::ranges::find_if(UniqueEnemies, [&](const auto& known) { return known.first == entry; });
    return found == UniqueEnemies.end() ? nullptr : found->second.get();
}

int Mission::CalculateEnemyPower() const
{
    if (UniqueEnemies.empty()) {
        return 0;
    }
    int total = 0;
    for (int waveId = 1; waveId <= Data->WaveCount; ++waveId) {
        const auto& groups = Data->GetSetupForWave(waveId).AvailableWaves;
        int sum = 0;
        for (const auto& group : groups) {
            for (const EnemyWaveData& entry : group->Enemies) {
                if (const Combat::BaseEnemy* enemy = FindUniqueEnemy(entry)) {
                    sum += enemy->GetPower();
                }
            }
        }
        // Each wave is rounded before it is added. Three groups with a summed power of 400 average
        // 133.33 and count as 133, so two such waves give 266, not the 267 of a single rounding at
        // the end.
        total += RoundHalfEven(static_cast<float>(sum) / static_cast<float>(groups.size()));
    }
    return total;
}

void Mission::ChangeAddedEnemyLevel(int addedEnemyLevel, int maxLevel)
{
    Data->AddedEnemyLevel = addedEnemyLevel;
    for (const auto& [entry, enemy] : UniqueEnemies) {
        // The stored entry keeps its base level, so calls do not add up: level 5 with 2 and then
        // with 3 added ends at 8, not 10. With a maxLevel of 6 it ends at 6.
        const int level = entry.Level + addedEnemyLevel;
        enemy->UpdateLevel(maxLevel >= 0 ? std::clamp(level, 0, maxLevel) : level);
    }
}

} // namespace Qel::Missions
