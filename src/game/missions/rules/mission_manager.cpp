/*
 * Builds all missions and chapters from the game data on first access, answers questions about
 * them, and carries the current mission from its start to its result. A real fight passes through
 * BeginFight, which pays and sets CurrentMission, then moves to the combat scene and ends in
 * CompleteMission. A dungeon floor is drawn beforehand under a seed and started later without a
 * new draw. An auto-win has no combat scene: its stars are decided when it is paid for and granted
 * when it is finished.
 */
#include "game/missions/rules/mission_manager.h"

#include "foundation/random.h"
#include "foundation/singleton.h"
#include "game/base/buildings/building_manager.h"
#include "game/base/buildings/combat_party.h"
#include "game/base/map/district_manager.h"
#include "game/combat/managers/combat_manager_spawner.h"
#include "game/combat/rules/base_enemy.h"
#include "game/core/loading/scene_tracker.h"
#include "game/gamedata/chapter_data.h"
#include "game/gamedata/configuration_data.h"
#include "game/gamedata/game_data_holder.h"
#include "game/gamedata/mission_data.h"
#include "game/gamedata/mission_rewards_data.h"
#include "game/liveops/goals/goals_manager.h"
#include "game/missions/rewards/aggregated_mission_rewards_data.h"
#include "game/missions/rules/chapter.h"

#include <stdexcept>

namespace Qel::Missions {

using Combat::CombatManagerSpawner;
using CombatTypes = CombatManagerSpawner::CombatTypes;
using GameData::ChapterType;

namespace {

/// The first value of the map that passes the test, or null.
template <class Value, class Test>
std::shared_ptr<Value> FindFirst(const OrderedMap<std::string, std::shared_ptr<Value>>& map, Test test)
{
    for (const auto& [id, value] : map) {
        if (test(*value)) {
            return value;
        }
    }
    return nullptr;
}

bool IsStory(const Chapter& chapter)
{
    return chapter.GetType() == ChapterType::Normal;
}

/// The story, and the timed event that is running.
bool IsOnTheMap(const Chapter& chapter)
{
    return IsStory(chapter) || (chapter.GetType() == ChapterType::TimedEvent && chapter.IsAvailable());
}

bool OffersAnItem(const std::shared_ptr<Mission>& mission)
{
    // Reads the lines built by the mission's last RefreshRewards, so the answer is only as recent
    // as that refresh.
    return std::ranges::any_of(mission->AggregatedRewardData->Rewards, [](const auto& line) {
        return line->GetData().Type == GameData::RewardType::Item && line->IsApplicable();
    });
}

void LeaveForCombat(CombatTypes type)
{
    CombatManagerSpawner::SetActiveCombatType(type);
    Base::DistrictManager::Instance().DeselectActive();
    BuildingManager::Instance().ClearSceneData();
    SceneTracker::Instance().LoadScene(SceneTracker::Scene::CombatScene);
}

float GetPowerRatio(int teamPower, int enemyPower)
{
    // The casts keep the fraction: 150 against 100 gives 1.5, where integer division would give 1.
    return static_cast<float>(teamPower) / static_cast<float>(enemyPower);
}

} // namespace

// Both results are computed from the parameters and not from the members, so the order in which
// the members are declared does not matter.
MissionManager::AutoWinConfiguration::AutoWinConfiguration(int teamPower, int enemyPower,
                                                           std::span<const float> thresholds)
    : TeamPower(teamPower),
      EnemyPower(enemyPower),
      StarCount(CalculateStarCount(teamPower, enemyPower, thresholds)),
      PowerRatio(GetPowerRatio(teamPower, enemyPower))
{
}

int MissionManager::AutoWinConfiguration::CalculateStarCount(int teamPower, int enemyPower,
                                                             std::span<const float> thresholds)
{
    // No threshold is above the infinity, or the NaN, that enemies without power give.
    const float ratio = GetPowerRatio(teamPower, enemyPower);
    // The index of the first threshold above the ratio is the star count, which requires ascending
    // thresholds. With 0.5, 1.0 and 1.5, a ratio of 1.2 stops at index 2 and gives two stars. A
    // ratio of 0.3 stops at index 0 and is raised to one, so an auto-win is never a loss.
    const auto missed = std::ranges::find_if(thresholds, [ratio](float threshold) { return threshold > ratio; });
    return std::clamp(static_cast<int>(missed - thresholds.begin()), 1, Mission::MaxStars);
}

MissionManager& MissionManager::Instance()
{
    MissionManager& manager = Singleton<MissionManager>();
    if (manager.IsBuilt) {
        return manager;
    }
    // Tested before IsBuilt is set, so a call that comes too early throws but leaves the manager
    // ready to be built by a later one.
    if (!GameData::Tables().MissionData.IsParsingFinished()) {
        throw std::logic_error("Accessing MissionManager before mission data is prepared is not allowed.");
    }
    // Building publishes messages, whose handlers may come back here.
    manager.IsBuilt = true;
    try {
        manager.InitializeMissions();
        manager.InitializeChapters();
    } catch (...) {
        // Throws away the half-built maps together with IsBuilt, so the next call starts over and
        // does not return an incomplete manager.
        CleanUp();
        throw;
    }
    return manager;
}

void MissionManager::CleanUp()
{
    // The singleton is overwritten in place: references to the manager stay valid, but it lets go
    // of its missions, chapters and current mission.
    Singleton<MissionManager>() = MissionManager();
}

void MissionManager::InitializeMissions()
{
    // Links are looked up by id among the missions, so all of them must exist first.
    CreateMissions();
    SetupMissionLinks();
}

void MissionManager::CreateMissions()
{
    for (const auto& [id, record] : GameData::Tables().MissionData.Data) {
        Missions.Set(id, std::make_shared<Mission>(record));
    }
}

void MissionManager::SetupMissionLinks()
{
    for (const auto& [id, mission] : Missions) {
        for (const auto& unlocked : mission->Data->GetUnlockedMissions()) {
            // The record names what a mission opens, while LinkTo is called on the mission being
            // opened. If A lists B, then B gets A as its predecessor.
            Missions.at(unlocked->Id)->LinkTo(mission);
        }
        for (const auto& prerequisite : mission->Data->GetPrerequisiteMissions()) {
            mission->AddPrerequisite(Missions.at(prerequisite->Id));
        }
    }
    // This pass comes before the subscriptions, so a state changed here does not set off a refresh
    // of the missions that depend on it.
    for (const auto& [id, mission] : Missions) {
        mission->RefreshUnlockStatus();
    }
    for (const auto& [id, mission] : Missions) {
        mission->SetupLinks();
    }
}

void MissionManager::InitializeChapters()
{
    for (const auto& [id, record] : GameData::Tables().ChapterData.Data) {
        // The pointer is copied, not bound by reference, because adding the twin below may
        // reallocate AllChapters.
        const auto chapter = AllChapters.emplace_back(std::make_shared<Chapter>(record, Missions, false));
        if (IsStory(*chapter)) {
            // A story chapter exists twice, in normal and hard mode, each pointing to the other.
            // AllChapters holds both, but only the normal one enters Chapters, so searches of that
            // map do not meet the hard one directly.
            const auto twin = AllChapters.emplace_back(std::make_shared<Chapter>(record, Missions, true));
            chapter->AlternativeChapter = twin;
            twin->AlternativeChapter = chapter;
        }
        Chapters.Set(id, chapter);
    }
    // Runs once all chapters exist and the twins know each other.
    for (const auto& chapter : AllChapters) {
        chapter->AdoptMissions();
    }
}

std::shared_ptr<Mission> MissionManager::GetMissionById(std::string_view missionId) const
{
    return Missions.at(missionId);
}

std::shared_ptr<Chapter> MissionManager::GetChapterByMissionID(std::string_view missionId) const
{
    const auto mission = GetMissionById(missionId);
    // Only Chapters is searched, so a mission listed by a hard-mode twin alone gives null.
    return FindFirst(Chapters,
                     [&](const Chapter& chapter) { return std::ranges::count(chapter.Missions, mission) > 0; });
}

bool MissionManager::IsMissionCompleted(std::string_view missionID) const
{
    // An unknown id counts as not completed here.
    const auto mission = Missions.GetOr(missionID);
    return mission && mission->IsCompleted();
}

int MissionManager::GetCompletedMissionsCount() const
{
    int count = 0;
    for (const auto& [id, mission] : Missions) {
        count += mission->IsCompleted() ? 1 : 0;
    }
    return count;
}

std::shared_ptr<Chapter> MissionManager::GetFirstActiveChapter() const
{
    // Follows the order of the chapter map, and takes a running timed event as readily as a story
    // chapter.
    const auto active = FindFirst(Chapters, [](const Chapter& chapter) {
        return IsOnTheMap(chapter) && !chapter.IsCompleted() && chapter.IsUnlocked();
    });
    if (active) {
        return active;
    }
    // After the story, the first hard mode still to finish that can be played.
    const auto withHardModeLeft = FindFirst(Chapters, [](const Chapter& chapter) {
        // IsStory comes first because only story chapters are given a twin, and the calls after it
        // use that twin without a null check.
        return IsStory(chapter) && chapter.IsUnlocked() && !chapter.GetAlternativeChapter()->IsCompleted() &&
               chapter.GetAlternativeChapter()->IsUnlocked();
    });
    // Null means that nothing is left to play in either mode.
    return withHardModeLeft ? withHardModeLeft->GetAlternativeChapter() : nullptr;
}

std::shared_ptr<Mission> MissionManager::GetMissionWithEnemy(std::string_view targetEnemy) const
{
    // UniqueEnemies covers every group that a wave may draw, so the mission found can contain the
    // enemy without each attempt at it doing so.
    return FindFirst(Missions, [&](const Mission& mission) {
        return std::ranges::any_of(mission.UniqueEnemies,
                                   [&](const auto& enemy) { return enemy.second->Id == targetEnemy; });
    });
}

bool MissionManager::HasNewNormalChapters() const
{
    return FindFirst(Chapters, [](const Chapter& chapter) { return IsStory(chapter) && chapter.IsNew(); }) != nullptr;
}

bool MissionManager::HasNewEventChapters() const
{
    // Whatever is not story counts here, dungeon and arena chapters included.
    return FindFirst(Chapters, [](const Chapter& chapter) { return !IsStory(chapter) && chapter.IsNew(); }) != nullptr;
}

bool MissionManager::HasApplicableItemReward() const
{
    // Goes through AllChapters, so rewards in hard mode count as well.
    return std::ranges::any_of(AllChapters, [](const auto& chapter) {
        return IsOnTheMap(*chapter) && std::ranges::any_of(chapter->Missions, OffersAnItem);
    });
}

void MissionManager::CheckAllStarsGoal() const
{
    int stars = 0;
    for (const auto& chapter : AllChapters) {
        // Adds up both modes of each story chapter. The goal is set to this total and not advanced
        // by it, so calling this again does not count stars twice.
        stars += IsStory(*chapter) ? chapter->GetStarCount() : 0;
    }
    GoalsManager::Instance().SetGoalProgress(GameData::GoalConditionType::GetAllStars, stars, "");
}

bool MissionManager::CanFightInMission(const Mission* mission, ICombatParty* party, bool isResourceCostConsidered)
{
    // The dungeon check leaves out the unlock test, because StartDungeonMission sets the state
    // itself; this one adds it for ordinary missions.
    return mission && mission->IsUnlocked() && CanFightInDungeonMission(mission, party, isResourceCostConsidered);
}

bool MissionManager::CanFightInDungeonMission(const Mission* mission, ICombatParty* party,
                                              bool isResourceCostConsidered)
{
    return mission && party && party->GetPartyAvailability() == PartyAvailabilityState::Available &&
           (!isResourceCostConsidered || mission->IsStartResourcesConditionMet());
}

void MissionManager::StartMission(std::string_view missionId)
{
    const auto mission = GetMissionById(missionId);
    // Comes first because it throws when the mission is locked or the food is short; LastChapterId
    // and the scene are then left alone.
    BeginFight(mission, true);
    LastChapterId = mission->Data->GetChapterString();
    const auto chapter = mission->Data->GetChapter();
    // A mission without a chapter is fought as an ordinary one.
    const bool isEvent = chapter && chapter->Event == ChapterType::TimedEvent;
    LeaveForCombat(isEvent ? CombatTypes::TimedEvent : CombatTypes::Mission);
}

void MissionManager::PrepareDungeonMission(std::string_view missionId, int seed)
{
    // The seed object lives until the end of the method, so the draw of enemies and rewards
    // happens within its scope.
    const ScopedRandomSeed floorSeed(seed);
    GetMissionById(missionId)->PrepareCurrentAttemptData();
}

void MissionManager::StartDungeonMission(std::string_view missionId)
{
    const auto mission = GetMissionById(missionId);
    // A floor may be fought whatever became of it before, and Failed is both unlocked and not completed.
    mission->SetFailed();
    // Passing false keeps the attempt drawn by PrepareDungeonMission. Passing true would cancel it
    // if the mission were current, or else make Start throw because it is already in progress.
    BeginFight(mission, false);
    LeaveForCombat(CombatTypes::Dungeon);
}

void MissionManager::BeginFight(const std::shared_ptr<Mission>& mission, bool prepare)
{
    // An attempt that was prepared beforehand for this very fight must stay.
    if (const auto abandoned = std::exchange(CurrentMission, nullptr); abandoned && (prepare || abandoned != mission)) {
        // Must come before Start: restarting the current mission with `prepare` would otherwise be
        // refused as already in progress.
        abandoned->Cancel();
    }
    mission->Start(true, prepare);
    // Set only after Start has returned, so a refused start leaves no current mission.
    CurrentMission = mission;
    MissionStartedFlag = true;
}

void MissionManager::CompleteMission(int starCount)
{
    if (!CurrentMission) {
        throw std::logic_error("Cannot complete the current mission. No active mission exists.");
    }
    // A copy of its own keeps the mission alive through Complete, whatever happens to
    // CurrentMission meanwhile.
    const auto mission = CurrentMission;
    ForgetDecidedResult();
    mission->Complete(starCount, false);
    // Cleared last, so code that runs during Complete still finds the mission as the current one.
    // If Complete throws, it stays current.
    CurrentMission = nullptr;
}

MissionManager::AutoWinConfiguration MissionManager::StartAutoWinMission(std::string_view missionId, int teamPower,
                                                                         int enemyPower)
{
    const auto mission = GetMissionById(missionId);
    // Pays the gems and draws the attempt, or throws before the combat type and CurrentMission are
    // touched.
    mission->Start(false, true);
    CombatManagerSpawner::SetActiveCombatType(CombatTypes::Mission);
    CurrentMission = mission;
    const AutoWinConfiguration configuration{teamPower, enemyPower,
                                             GameData::Configuration().AutoWinPowerRatioToStarsThresholds};
    // Paid for now, and decided now: a game that ends on the win screen has it at the next start.
    mission->SetMissionResult(configuration.StarCount);
    KeepDecidedResult(*mission, /*skipped*/ true);
    // The result was set on the mission only for the call above; the stars travel on in the
    // returned configuration.
    mission->SetMissionResult(0);
    return configuration;
}

void MissionManager::FinishAutoWinMission(const AutoWinConfiguration& configuration)
{
    // Uses the stars fixed at the start, so a change in the team's power since then has no effect.
    FinishAutoWin(configuration.StarCount);
}

void MissionManager::FinishAutoWin(int starCount)
{
    // Without a current mission this does nothing, unlike CompleteMission, which throws. Finishing
    // the same auto-win twice therefore grants it once.
    if (const auto mission = CurrentMission) {
        ForgetDecidedResult();
        mission->AutoWin(starCount);
        CurrentMission = nullptr;
    }
}

} // namespace Qel::Missions
