// The chapters that group the missions: those of the story, the dungeon, the arena and timed events.
#pragma once

#include "engine/assets/text_key.h"
#include "game/gamedata/data_parser.h"
#include "game/gamedata/enums/chapter_type.h"

namespace Qel::GameData {

class MissionData;

struct ChapterData {
    using ChapterType = GameData::ChapterType;

    int LevelRequirement = 0;
    std::string PrerequisiteMissionsString;
    std::string StartingMissionId;
    TextKey Title;
    std::string UIMapPrefab;
    std::string UIChapterIcon;
    std::string CombatBackgroundPrefab;
    std::string UIMapPrefabHardMode;
    ChapterType Event{};
    QEL_JSON(LevelRequirement, JsonAs("PrerequisiteMissions", PrerequisiteMissionsString),
             JsonAs("StartingMission", StartingMissionId), Title, UIMapPrefab, UIChapterIcon, CombatBackgroundPrefab,
             UIMapPrefabHardMode, Event)

    std::string Id;
    DataList<MissionData> PrerequisiteMissions;
    /// In the order of the missions table, without hard-mode twins.
    DataList<MissionData> Missions;

    void Initialize(const DataMap<MissionData>& missions);
    const std::string& GetChapterUIMap(bool hardMode) const { return hardMode ? UIMapPrefabHardMode : UIMapPrefab; }
};

class ChapterDataParser : public DictionaryDataParser<ChapterData> {
public:
    using DictionaryDataParser::DictionaryDataParser;

private:
    void Load(const Json& json) override;
    void InitializeWithMissionData(const DataMap<MissionData>& missions);
};

} // namespace Qel::GameData
