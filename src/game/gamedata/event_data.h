// The live events: the dungeon run, the arena season and the timed event.
// They arrive as plain JSON, and each asks the backend to be fetched again when it ends.
#pragma once

#include "engine/assets/text_key.h"
#include "foundation/date_time.h"
#include "game/gamedata/data_parser.h"

namespace Qel::GameData {

struct MissionRewardsSet;

struct EventData {
    int Seed = 0;
    DateTime StartTime;
    DateTime EndTime;
    QEL_JSON(Seed, StartTime, EndTime)
};

class EventDataParser : public DataParser<EventData> {
public:
    using DataParser::DataParser;

    void Parse(std::string_view data) override { ParseText(data); }

private:
    void Load(const Json& json) override;
};

struct TimedEventData {
    std::string ChapterId;
    TextKey Description;
    std::string StartImageFrontddress;
    std::string StartImageBackAddress;
    /// In days.
    int Duration = 0;
    bool IncludeInRotation = false;
    DateTime StartDate;
    /// A different id marks a new event.
    std::string EventId;
    int DifficultyLevel = 0;
    int HeroesMinLevel = 0;
    int HeroesMaxLevel = 0;
    std::string StartDialogueId;
    std::string ChapterOpenDialogueId;
    std::string DisplayedRewardIds;
    QEL_JSON(ChapterId, Description, JsonAs("StartImageFront", StartImageFrontddress),
             JsonAs("StartImageBack", StartImageBackAddress), Duration, IncludeInRotation, StartDate, EventId,
             DifficultyLevel, HeroesMinLevel, HeroesMaxLevel, StartDialogueId, ChapterOpenDialogueId,
             DisplayedRewardIds)

    DateTime EndDate;
    DataList<MissionRewardsSet> Rewards;

    void ParseEndDate();
    void ParseRewards(const DataMap<MissionRewardsSet>& rewardsData);
};

/// The data is null while no timed event runs, which the backend says with an empty text.
class TimedEventDataParser : public DataParser<std::shared_ptr<TimedEventData>> {
public:
    using DataParser::DataParser;

    void Parse(std::string_view data) override;

private:
    void Load(const Json& json) override;
    void InitializeWithRewardsData(const DataMap<MissionRewardsSet>& rewardsData);
};

} // namespace Qel::GameData
