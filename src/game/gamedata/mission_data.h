// The missions. Each one, unless it belongs to an event, has a hard-mode twin under "h_" and its id.
//
// Links to a chapter and to other missions are weak, since those link back: they read as empty in a record that has
// outlived its table.
#pragma once

#include "engine/assets/text_key.h"
#include "game/gamedata/data_parser.h"
#include "game/gamedata/enums/mission_type.h"
#include "game/gamedata/mission_enemies_data.h"

namespace Qel::GameData {

struct ChapterData;
struct MissionEndConditionData;
struct MissionRewardsSet;
struct MissionTauntsData;

/// What a mission and its twin have in common.
struct SharedMissionData {
    MissionType Type{};
    std::string UnlockedMissionsString;
    std::string PrerequisiteMissionsString;
    TextKey Title;
    TextKey Description;
    std::string ChapterString;
    std::string TauntsString;
    std::string DialogueBeforeEnemiesSpawn;
    std::string DialogueAfterEnemiesSpawn;
    std::string DialogueMissionAfterWave;
    std::string DialogueMissionBoss;
    std::string DialogueMissionEnd;
    std::string EndConditionsString;
    std::string CombatBackgroundPrefabOverride;
    std::string PredefinedHeroesString;
    int DialogueMissionAfterWaveIndex = 0;
    int LevelDifficulty = 0;
    QEL_JSON(Type, JsonAs("UnlockedMissions", UnlockedMissionsString),
             JsonAs("PrerequisiteMissions", PrerequisiteMissionsString), Title, Description,
             JsonAs("Chapter", ChapterString), JsonAs("Taunts", TauntsString), DialogueBeforeEnemiesSpawn,
             DialogueAfterEnemiesSpawn, DialogueMissionAfterWave, DialogueMissionAfterWaveIndex, DialogueMissionBoss,
             DialogueMissionEnd, EndConditionsString, LevelDifficulty,
             JsonAs("PredefinedHeroes", PredefinedHeroesString), CombatBackgroundPrefabOverride)
};

class MissionData {
public:
    static constexpr const char* HardModePrefix = "h_";

    std::string Id;
    std::string EnemiesString;
    std::string RewardsString;
    std::string FirstTimeRewardsString;
    bool EventMission = false;
    int WaveCount = 0;
    int FoodCost = 0;
    int SkipCombatGemsCost = 0;
    /// Added to the level of every enemy. Timed events change it.
    int AddedEnemyLevel = 0;
    float RewardsMultiplier = 1;
    bool IsHardMode = false;
    std::shared_ptr<SharedMissionData> SharedData = std::make_shared<SharedMissionData>();
    std::weak_ptr<MissionData> AlternativeMission;

    DataList<MissionEnemiesData> Enemies;
    /// The reward table's own sets, except in a twin that scales them.
    DataList<MissionRewardsSet> Rewards;
    /// May be null.
    std::shared_ptr<MissionRewardsSet> FirstTimeRewards;
    /// By wave index; null for a wave without a taunt.
    DataList<MissionTauntsData> MissionTaunts;
    std::vector<std::string> PredefinedHeroes;
    DataList<MissionEndConditionData> MissionEndConditions;

    /// Null when the mission names no chapter that exists.
    std::shared_ptr<ChapterData> GetChapter() const { return Chapter.lock(); }
    /// A twin unlocks and requires twins.
    DataList<MissionData> GetUnlockedMissions() const;
    DataList<MissionData> GetPrerequisiteMissions() const;
    /// The twin, or the twin's original; null for an event mission.
    std::shared_ptr<MissionData> GetAlternativeMission() const { return AlternativeMission.lock(); }

    MissionType GetType() const { return SharedData->Type; }
    const std::string& GetUnlockedMissionsString() const { return SharedData->UnlockedMissionsString; }
    const std::string& GetPrerequisiteMissionsString() const { return SharedData->PrerequisiteMissionsString; }
    const std::string& GetTitle() const { return SharedData->Title; }
    const std::string& GetDescription() const { return SharedData->Description; }
    const std::string& GetChapterString() const { return SharedData->ChapterString; }
    const std::string& GetTauntsString() const { return SharedData->TauntsString; }
    const std::string& GetDialogueMissionEnd() const { return SharedData->DialogueMissionEnd; }
    const std::string& GetEndConditionsString() const { return SharedData->EndConditionsString; }
    const std::string& GetCombatBackgroundPrefabOverride() const { return SharedData->CombatBackgroundPrefabOverride; }
    int GetLevelDifficulty() const { return SharedData->LevelDifficulty; }

    /// Waves count from 1.
    const EnemyWaveSetup& GetSetupForWave(int waveId) const;
    /// Throws when the mission has none.
    std::shared_ptr<MissionRewardsSet> GetRandomRewardSet() const;
    /// Scales the resources of all its sets, in place of any earlier scaling.
    void ModifyRewards(float multiplier);
    void ResetModifier();
    int GetMaxLevelEnemy() const;

    // The links to the other tables.
    void Initialize(const DataMap<ChapterData>& chapters, const DataMap<MissionData>& missions);
    void Initialize(const DataMap<MissionEnemiesData>& groups);
    void Initialize(const DataMap<MissionRewardsSet>& sets);
    void Initialize(const DataMap<MissionEndConditionData>& conditions);
    void Initialize(const DataMap<MissionTauntsData>& taunts);
    void InitializePredefinedHeroes();

private:
    DataList<MissionRewardsSet> GetDistinctSets() const;

    std::weak_ptr<ChapterData> Chapter;
    std::vector<std::weak_ptr<MissionData>> UnlockedMissions;
    std::vector<std::weak_ptr<MissionData>> PrerequisiteMissions;
    std::vector<EnemyWaveSetup> EnemyWaves;
};

/// Holds the missions in table order, then their twins in the same order.
class MissionDataParser : public DictionaryDataParser<MissionData> {
public:
    using DictionaryDataParser::DictionaryDataParser;

    /// Whether the missions have ever been linked to their chapters.
    bool IsParsingFinished() const { return ParsingFinished; }

private:
    void Load(const Json& json) override;
    /// Each hands a linked table to every mission, twins included.
    template <class Record>
    void InitializeWith(const DataMap<Record>& records);
    void InitializeWithEnemiesData(const DataMap<MissionEnemiesData>& enemies);
    void InitializeWithTauntData(const DataMap<MissionTauntsData>& taunts);
    void InitializeWithRewardsData(const DataMap<MissionRewardsSet>& rewards);
    void InitializeWithEndConditions(const DataMap<MissionEndConditionData>& endConditions);
    void InitializeWithChapterData(const DataMap<ChapterData>& chapters);

    bool ParsingFinished = false;
};

} // namespace Qel::GameData
