/*
 * Loads the chapters and, once the missions table is available, gives each chapter its missions.
 */
#include "game/gamedata/chapter_data.h"

#include "game/gamedata/game_data_holder.h"
#include "game/gamedata/id_lists.h"
#include "game/gamedata/mission_data.h"
#include "game/gamedata/table_reading.h"

namespace Qel::GameData {

void ChapterData::Initialize(const DataMap<MissionData>& missions)
{
    PrerequisiteMissions = IdListStringToDataList(PrerequisiteMissionsString, missions);
    // Starts afresh, so that a repeated call does not list missions twice.
    Missions.clear();
    for (const auto& [id, mission] : missions) {
        if (!mission->IsHardMode && mission->GetChapterString() == Id) {
            Missions.push_back(mission);
        }
    }
}

void ChapterDataParser::Load(const Json& json)
{
    DataMap<ChapterData> chapters = ReadRecords<ChapterData>(json);
    for (const auto& [id, chapter] : chapters) {
        // The id must be set before the missions are linked, as they are matched by it.
        chapter->Id = id;
    }
    Publish(std::move(chapters));
    // Comes after Publish because the callback walks the published chapters.
    Tables().MissionData.GetDataWhenAvailable({*this, &ChapterDataParser::InitializeWithMissionData});
}

void ChapterDataParser::InitializeWithMissionData(const DataMap<MissionData>& missions)
{
    for (const auto& [id, chapter] : Data) {
        chapter->Initialize(missions);
    }
}

} // namespace Qel::GameData
