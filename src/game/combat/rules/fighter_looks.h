// How a hero or an enemy appears in a fight: its view, its poses and the lines that it says.
#pragma once

#include "foundation/ordered_map.h"
#include "game/combat/character_state.h"
#include "game/gamedata/enums/reaction_type.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace Qel::GameData {
class CombatReactionsData;
}

namespace Qel::Combat {

struct FighterLooks {
    // What each pose adds to the atlas's address.
    static constexpr std::string_view IdleState = "[idle]";
    static constexpr std::string_view AttackState = "[attack]";
    static constexpr std::string_view DefeatState = "[defeat]";
    static constexpr std::string_view VictoryState = "[victory]";

    FighterLooks() = default;
    /// `reactionId` may be empty or unknown: the fighter then says nothing.
    FighterLooks(const std::string& poseAtlas, std::string_view reactionId);

    std::optional<std::string> GetReaction(GameData::ReactionType type) const;

    std::string ViewAddress;
    /// The sprite of each pose.
    OrderedMap<CharacterState, std::string> States;
    std::shared_ptr<GameData::CombatReactionsData> Reactions;
};

} // namespace Qel::Combat
