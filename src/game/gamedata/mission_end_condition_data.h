// Conditions that decide a fight before one side has fallen.
#pragma once

#include "engine/assets/text_key.h"
#include "game/gamedata/data_parser.h"

namespace Qel::GameData {

QEL_ENUM(MissionEndConditionTypes, Lose, Win);
QEL_ENUM(MissionEndComponentTypes, None, HeroDeath);

struct MissionEndConditionComponent {
    MissionEndComponentTypes Type{};
    std::string TargetHero;
    QEL_JSON(Type, TargetHero)
};

struct MissionEndConditionData {
    MissionEndConditionTypes Type{};
    /// Otherwise any one component is enough.
    bool RequiresAll = false;
    std::vector<MissionEndConditionComponent> Components;
    TextKey Description;
    QEL_JSON(Type, RequiresAll, Components, Description)

    /// The ids of the heroes watched, each once.
    std::vector<std::string> GetConditionTargets() const;
};

class MissionEndConditionDataParser : public DictionaryDataParser<MissionEndConditionData> {
public:
    using DictionaryDataParser::DictionaryDataParser;

private:
    void Load(const Json& json) override;
};

} // namespace Qel::GameData
