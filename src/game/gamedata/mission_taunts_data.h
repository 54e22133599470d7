// The words that two fighters trade at the start of a wave.
#pragma once

#include "engine/assets/text_key.h"
#include "game/gamedata/data_parser.h"

namespace Qel::GameData {

struct MissionTauntsData {
    std::string TalkerId;
    std::string ResponderId;
    TextKey TalkerText;
    TextKey ResponderText;
    QEL_JSON(TalkerId, ResponderId, TalkerText, ResponderText)
};

class MissionTauntsDataParser : public DictionaryDataParser<MissionTauntsData> {
public:
    using DictionaryDataParser::DictionaryDataParser;

private:
    void Load(const Json& json) override;
};

} // namespace Qel::GameData
