// The short lines that a fighter may say at certain moments.
#pragma once

#include "game/gamedata/data_parser.h"
#include "game/gamedata/enums/reaction_type.h"

#include <optional>

namespace Qel::GameData {

class CombatReactionsData {
public:
    using ReactionType = GameData::ReactionType;

    void SetReaction(ReactionType type, std::vector<std::string> keys) { Reactions.Set(type, std::move(keys)); }
    /// The text key of a random line; nothing when the fighter has none for that moment.
    std::optional<std::string> GetReaction(ReactionType type) const;

private:
    OrderedMap<ReactionType, std::vector<std::string>> Reactions;
};

class CombatReactionsDataParser : public DataParser<DataMap<CombatReactionsData>> {
public:
    using DataParser::DataParser;

private:
    void Load(const Json& json) override;
};

} // namespace Qel::GameData
