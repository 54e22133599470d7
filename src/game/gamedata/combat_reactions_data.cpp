/*
 * Builds a set of spoken lines for each character id and picks one at random on request. Load
 * parses each character apart and stores the whole map at the end, so a fault on the way leaves
 * the old data standing.
 */
#include "game/gamedata/combat_reactions_data.h"

#include "engine/assets/text_key.h"
#include "foundation/json_reader.h"
#include "foundation/random.h"
#include "game/gamedata/table_reading.h"

namespace Qel::GameData {
namespace {

CombatReactionsData ParseReactions(const Json& json)
{
    CombatReactionsData reactions;
    ForEachEntry(json, [&](const std::string& name, const Json& keys) {
        const ReactionType type = TryParseEnum<ReactionType>(name).value_or(ReactionType::None);
        // An unknown name and "None" both end up as None and are skipped with their lines unread.
        // The comparison also demands the exact spelling that EnumName gives.
        if (type != ReactionType::None && EnumName(type) == name) {
            JsonReader reader(keys);
            std::vector<std::string> lines = JSONUtility::ParseStringArray(reader);
            for (std::size_t index = 0; index < lines.size(); ++index) {
                // Checks each key while loading, under its index as text, so the second line is
                // checked as entry "1".
                InEntry(std::to_string(index), [&] { TextKey::Require(lines[index]); });
            }
            reactions.SetReaction(type, std::move(lines));
        }
    });
    return reactions;
}

} // namespace

std::optional<std::string> CombatReactionsData::GetReaction(ReactionType type) const
{
    const auto* keys = Reactions.Find(type);
    // A missing type and an empty list both give nothing, so Pick always has a line to choose
    // from.
    return keys && !keys->empty() ? std::optional(Random::Shared().Pick(*keys)) : std::nullopt;
}

void CombatReactionsDataParser::Load(const Json& json)
{
    DataMap<CombatReactionsData> characters;
    ForEachEntry(json, [&](const std::string& id, const Json& value) {
        characters.Add(id, std::make_shared<CombatReactionsData>(ParseReactions(value)));
    });
    SetData(std::move(characters));
}

} // namespace Qel::GameData
