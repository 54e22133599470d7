/*
 * Derives a fighter's view and pose addresses from one atlas address and looks up its lines once,
 * at construction, so later requests need no table.
 */
#include "game/combat/rules/fighter_looks.h"

#include "game/gamedata/combat_reactions_data.h"
#include "game/gamedata/game_data_holder.h"

namespace Qel::Combat {

// An atlas "hero" gives "hero_view" and "hero[idle]".
FighterLooks::FighterLooks(const std::string& poseAtlas, std::string_view reactionId)
    : ViewAddress(poseAtlas + "_view"),
      States{{CharacterState::Idle, poseAtlas + std::string(IdleState)},
             {CharacterState::Attack, poseAtlas + std::string(AttackState)},
             {CharacterState::Defeat, poseAtlas + std::string(DefeatState)},
             {CharacterState::Victory, poseAtlas + std::string(VictoryState)}},
      Reactions(reactionId.empty() ? nullptr : GameData::Tables().CombatReactionsData.Data.GetOr(reactionId))
{
}

std::optional<std::string> FighterLooks::GetReaction(GameData::ReactionType type) const
{
    // Without a reactions record the answer is an empty optional, never an error.
    return Reactions ? Reactions->GetReaction(type) : std::nullopt;
}

} // namespace Qel::Combat
