// Owns every mission and chapter, starts their fights, and answers questions about the campaign.
#pragma once

#include "foundation/ordered_map.h"
#include "game/missions/rules/concrete_mission_data.h"

#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace Qel::Base {
class ICombatParty;
}

namespace Qel::Missions {

class Chapter;
class Mission;

/// An id that names no mission throws, except in IsMissionCompleted. So does a start that the mission refuses, which
/// then has not become the current one.
class MissionManager {
public:
    static constexpr std::string_view HardModePrefix = "h_";
    static constexpr std::string_view DecidedFightSaveKey = "DecidedFight";

    /// The outcome of a fight that is skipped.
    struct AutoWinConfiguration {
        AutoWinConfiguration(int teamPower, int enemyPower, std::span<const float> thresholds);

        /// From 1 to 3: how many of the thresholds, in their order, the ratio of the powers reaches.
        static int CalculateStarCount(int teamPower, int enemyPower, std::span<const float> thresholds);

        int TeamPower;
        int EnemyPower;
        int StarCount;
        /// Not finite against enemies without power.
        float PowerRatio;
    };

    /// Builds the campaign from the tables and the save on first use. Throws std::logic_error before the missions
    /// table is parsed.
    static MissionManager& Instance();
    /// Forgets the campaign, so that the next use builds it anew.
    static void CleanUp();

    std::shared_ptr<Mission> GetMissionById(std::string_view missionId) const;
    /// Null for a hard-mode mission.
    std::shared_ptr<Chapter> GetChapterByMissionID(std::string_view missionId) const;
    bool IsMissionCompleted(std::string_view missionID) const;
    /// Of every mode and kind.
    int GetCompletedMissionsCount() const;
    /// The first open chapter with something left to do, else the first such hard mode, else null.
    std::shared_ptr<Chapter> GetFirstActiveChapter() const;
    /// It may be locked. Null when no mission has the enemy.
    std::shared_ptr<Mission> GetMissionWithEnemy(std::string_view targetEnemy) const;
    bool HasNewNormalChapters() const;
    /// The dungeon and the arena count as events.
    bool HasNewEventChapters() const;
    /// Whether an available chapter outside the dungeon and the arena, in either mode, offers an item now.
    bool HasApplicableItemReward() const;
    /// Reports the stars of the whole story, in both modes, to the goals.
    void CheckAllStarsGoal() const;

    /// False for a null mission or party.
    static bool CanFightInMission(const Mission* mission, Base::ICombatParty* party, bool isResourceCostConsidered);
    /// The same, but the mission may be locked.
    static bool CanFightInDungeonMission(const Mission* mission, Base::ICombatParty* party,
                                         bool isResourceCostConsidered);

    /// Pays for a fight of the story or of a timed event, and leaves for the combat scene.
    void StartMission(std::string_view missionId);
    /// Draws the floor's attempt: the same seed gives the same one, and no other draw is disturbed.
    void PrepareDungeonMission(std::string_view missionId, int seed);
    /// Fights the attempt that was prepared.
    void StartDungeonMission(std::string_view missionId);
    /// Throws std::logic_error without a current mission. Forgets the result that was kept for it.
    void CompleteMission(int starCount);
    /// Keeps the result of the current fight of the story, of an event or of a dungeon floor in the save and uploads
    /// it, the moment it is decided, won or lost, and again when the advert doubles a win.
    /// `skipped` for an auto-win, which is decided as it is paid for.
    void KeepDecidedResult(const Mission& mission, bool skipped = false);
    /// The current fight is lost, by its end or by running away from it: kept as a defeat, with the fallen as they lie,
    /// so that a game that ends before the base comes back has them in the infirmary at its next start.
    void KeepDefeat();
    /// At start: the result of a fight that was decided before the game ended, and had not come back to the base.
    void ApplyKeptResult();

    /// Pays the gems. Nothing is granted before FinishAutoWinMission.
    AutoWinConfiguration StartAutoWinMission(std::string_view missionId, int teamPower, int enemyPower);
    void FinishAutoWinMission(const AutoWinConfiguration& configuration);

    bool IsMissionInProgress() const { return CurrentMission != nullptr; }
    bool ReturnedFromMission() const { return MissionStartedFlag; }
    void ConsumeMissionStartedFlag() { MissionStartedFlag = false; }

    ConcreteMissionFactory MissionDataFactory;
    /// The one started last and not yet completed.
    std::shared_ptr<Mission> CurrentMission;
    /// Of the last StartMission.
    std::string LastChapterId;
    /// Set by the start of a real fight, and kept until it is consumed.
    bool MissionStartedFlag = false;
    /// By id, in table order. Hard-mode twins are reached through their chapters.
    OrderedMap<std::string, std::shared_ptr<Chapter>> Chapters;

private:
    void InitializeMissions();
    void CreateMissions();
    void SetupMissionLinks();
    void InitializeChapters();
    void BeginFight(const std::shared_ptr<Mission>& mission, bool prepare);
    static void ForgetDecidedResult();
    /// Grants the current mission's auto-win at so many stars and forgets what was kept of it.
    void FinishAutoWin(int starCount);
    /// Completes a dungeon floor's kept fight, and credits the floor to the run that fought it when that run is still
    /// at it.
    void ApplyKeptFloor(const std::shared_ptr<Mission>& mission, int stars, int floor, int seed);

    bool IsBuilt = false;
    OrderedMap<std::string, std::shared_ptr<Mission>> Missions;
    /// The chapters of both modes, each twin after its original.
    std::vector<std::shared_ptr<Chapter>> AllChapters;
};

} // namespace Qel::Missions
