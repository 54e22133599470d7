/*
 * Reads the end conditions and lists the heroes their components name.
 */
#include "game/gamedata/mission_end_condition_data.h"

#include "foundation/ordered_set.h"
#include "game/gamedata/table_reading.h"

namespace Qel::GameData {

std::vector<std::string> MissionEndConditionData::GetConditionTargets() const
{
    // The set drops repeats, so targets a, b, a give a and b. Components without a hero add
    // nothing.
    OrderedSet<std::string> targets;
    for (const MissionEndConditionComponent& component : Components) {
        if (!component.TargetHero.empty()) {
            targets.insert(component.TargetHero);
        }
    }
    return targets.ToVector();
}

void MissionEndConditionDataParser::Load(const Json& json)
{
    Publish(ReadRecords<MissionEndConditionData>(json));
}

} // namespace Qel::GameData
