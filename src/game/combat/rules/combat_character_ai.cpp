/*
 * Decides for a computer-controlled side whether a ready move is worth using and whom it should
 * favour. Both answers hang on the ability's AIUseLogic text: ShouldUseMove maps it to a yes-or-no
 * test, and GetAbilityTarget maps it to a preferred ally or null. The tests read the current state
 * of the fight through CombatManager and CombatHelpers and change nothing. The player flag picks
 * the side to look at and, for health limits, which configuration value applies.
 */
#include "game/combat/rules/combat_character_ai.h"

#include "foundation/random.h"
#include "game/combat/managers/combat_manager.h"
#include "game/combat/rules/combat_character.h"
#include "game/combat/rules/combat_helpers.h"
#include "game/combat/rules/combat_move.h"
#include "game/gamedata/ability_data.h"
#include "game/gamedata/configuration_data.h"
#include "game/missions/rules/enemy_wave.h"

#include <algorithm>

namespace Qel::Combat {

namespace {

float RegenerationThreshold(bool player)
{
    const auto& configuration = GameData::Configuration();
    return player ? configuration.PlayerRegenerationApplyThreshold : configuration.RegenerationApplyThreshold;
}

// Counts living allies at or below the threshold, so with a limit of 0.5 one at exactly half
// health is wounded. GetRandomValidLowHpTarget must draw the line at the same place, or a move
// could be approved without finding a target.
int CountWounded(const CombatManager& manager, bool player)
{
    const float threshold = RegenerationThreshold(player);
    return static_cast<int>(std::ranges::count_if(CombatHelpers::GetLiving(manager, player), [&](const auto& ally) {
        return ally->GetHealthShare() <= threshold;
    }));
}

} // namespace

bool CombatCharacterAI::ShouldUseMove(const GameData::AbilityData& abilityData, const CombatCharacter& character) const
{
    const std::string_view logic = abilityData.AIUseLogic;
    if (logic == TauntAIKeyword) {
        return TauntLogic(character);
    }
    if (logic == RegenAIKeyword) {
        return RegenerationApplyLogic(character);
    }
    if (logic == MultipleAlliesDebuffedAIKeyword) {
        return MultipleAlliesDebuffedLogic(character);
    }
    if (logic == MultipleRegenAIKeyword) {
        return MultipleRegenerationApplyLogic(character);
    }
    if (logic == LastWaveAIKeyword) {
        return LastWaveLogic();
    }
    if (logic == EmptySlotsAIKeyword) {
        return CheckIfEnoughEmptySlotsInTeam(abilityData, character);
    }
    // NextAllyInQueueAIKeyword also ends here: it only steers the choice of target in
    // GetAbilityTarget and never holds the move back.
    return true;
}

// A taunt is worth it only for a character healthy enough to take the blows, with at least one
// other ally alive to protect, and while nobody on its side is taunting already. Health exactly at
// the minimum is enough.
bool CombatCharacterAI::TauntLogic(const CombatCharacter& character) const
{
    const auto& configuration = GameData::Configuration();
    const float minimum =
        character.IsPlayer ? configuration.PlayerTauntHealthMinValue : configuration.TauntHealthMinValue;
    if (character.GetHealthShare() < minimum || CombatHelpers::GetAliveCount(CombatManager, character.IsPlayer) <= 1) {
        return false;
    }
    return std::ranges::none_of(CombatHelpers::GetLiving(CombatManager, character.IsPlayer),
                                [](const auto& ally) { return ally->IsTaunting(); });
}

bool CombatCharacterAI::RegenerationApplyLogic(const CombatCharacter& character) const
{
    return CountWounded(CombatManager, character.IsPlayer) >= 1;
}

bool CombatCharacterAI::MultipleRegenerationApplyLogic(const CombatCharacter& character) const
{
    constexpr int Several = 2;
    return CountWounded(CombatManager, character.IsPlayer) >= Several;
}

bool CombatCharacterAI::MultipleAlliesDebuffedLogic(const CombatCharacter& character) const
{
    constexpr int Several = 2;
    return std::ranges::count_if(CombatHelpers::GetLiving(CombatManager, character.IsPlayer),
                                 [](const auto& ally) { return ally->HasBadStatusEffect(); }) >= Several;
}

bool CombatCharacterAI::LastWaveLogic() const
{
    return CombatManager.IsLastWave();
}

// Compares the free slots on the character's side with the number the spawn asks for at its rank.
// If a spawn needs 2 and one slot is free, the move waits. An ability without a Spawn component
// needs 0 and passes.
bool CombatCharacterAI::CheckIfEnoughEmptySlotsInTeam(const GameData::AbilityData& abilityData,
                                                      const CombatCharacter& character) const
{
    const auto empty = static_cast<int>(CombatHelpers::GetEmptySlots(CombatManager, character.IsPlayer).size());
    int need = 0;
    for (const GameData::AbilityComponent& component : abilityData.Components) {
        if (component.Type == GameData::AbilityComponent::ComponentType::Spawn) {
            need = static_cast<int>(component.Value.GetValue(character.Combatant->GetRank()));
        }
    }
    return empty >= need;
}

// Only two keywords name a preferred ally. RegenMulti, though tested like Regen in ShouldUseMove,
// yields null here.
CombatCharacter* CombatCharacterAI::GetAbilityTarget(const CombatMove& move, bool isPlayer) const
{
    const std::string_view logic = move.Data->AIUseLogic;
    if (logic == RegenAIKeyword) {
        return GetRandomValidLowHpTarget(isPlayer);
    }
    if (logic == NextAllyInQueueAIKeyword) {
        return GetNextAllyInQueue(isPlayer);
    }
    return nullptr;
}

CombatCharacter* CombatCharacterAI::GetRandomValidLowHpTarget(bool player) const
{
    const float threshold = RegenerationThreshold(player);
    Fighters candidates = CombatHelpers::GetLiving(CombatManager, player);
    // Drops those above the threshold and so keeps exactly the allies CountWounded would count.
    // The list may end up empty, which is why the pick is guarded.
    std::erase_if(candidates, [&](const auto& ally) { return ally->GetHealthShare() > threshold; });
    return candidates.empty() ? nullptr : Random::Shared().Pick(candidates).Get();
}

// Finds the living ally with the fewest ticks left before its turn. The strict comparison keeps
// the earlier one on a tie: with 30, 12 and 12 the second is chosen. Null means nobody on that
// side is alive.
CombatCharacter* CombatCharacterAI::GetNextAllyInQueue(bool player) const
{
    CombatCharacter* next = nullptr;
    for (const Ref<CombatCharacter>& ally : CombatHelpers::GetLiving(CombatManager, player)) {
        if (!next || ally->GetTicksNeededForTurn() < next->GetTicksNeededForTurn()) {
            next = ally;
        }
    }
    return next;
}

} // namespace Qel::Combat
