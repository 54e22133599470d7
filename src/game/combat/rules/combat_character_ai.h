// When the computer uses a move, and on whom: for enemies, and for heroes on auto-battle.
#pragma once

#include <string_view>

namespace Qel::GameData {
struct AbilityData;
}

namespace Qel::Combat {

class CombatCharacter;
class CombatManager;
class CombatMove;

class CombatCharacterAI {
public:
    // The values of an ability's AIUseLogic. With any other, the move is used whenever it is ready.
    static constexpr std::string_view TauntAIKeyword = "Taunt";
    static constexpr std::string_view RegenAIKeyword = "Regen";
    static constexpr std::string_view NextAllyInQueueAIKeyword = "AllyNextInQueue";
    static constexpr std::string_view MultipleAlliesDebuffedAIKeyword = "AllyDebuffMulti";
    static constexpr std::string_view MultipleRegenAIKeyword = "RegenMulti";
    static constexpr std::string_view LastWaveAIKeyword = "LastWave";
    static constexpr std::string_view EmptySlotsAIKeyword = "EmptySlots";

    explicit CombatCharacterAI(Combat::CombatManager& combatManager) : CombatManager(combatManager) {}

    bool ShouldUseMove(const GameData::AbilityData& abilityData, const CombatCharacter& character) const;
    /// Null when the move has no preference.
    CombatCharacter* GetAbilityTarget(const CombatMove& move, bool isPlayer) const;

private:
    bool TauntLogic(const CombatCharacter& character) const;
    bool RegenerationApplyLogic(const CombatCharacter& character) const;
    bool MultipleRegenerationApplyLogic(const CombatCharacter& character) const;
    bool MultipleAlliesDebuffedLogic(const CombatCharacter& character) const;
    bool LastWaveLogic() const;
    bool CheckIfEnoughEmptySlotsInTeam(const GameData::AbilityData& abilityData,
                                       const CombatCharacter& character) const;
    CombatCharacter* GetRandomValidLowHpTarget(bool player) const;
    CombatCharacter* GetNextAllyInQueue(bool player) const;

    Combat::CombatManager& CombatManager;
};

} // namespace Qel::Combat
