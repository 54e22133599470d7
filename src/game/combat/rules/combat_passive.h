// One fighter's perk as a fight asks about it. Every answer is worked out afresh, and every condition draws its chance
// anew; perk values do not grow with level or rank.
#pragma once

#include "foundation/ordered_map.h"
#include "game/combat/rules/combat_helpers.h"
#include "game/gamedata/perk_component.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Qel::GameData {
struct PerkData;
}

namespace Qel::Combat {

class CombatCharacter;
class CombatManager;

/// `character` is the fighter that would gain, and `self` whether it is this perk's own fighter.
class CombatPassive {
public:
    using ComponentType = GameData::PerkComponent::ComponentType;
    using TriggerCondition = GameData::PerkComponent::TriggerCondition;

    CombatPassive(CombatCharacter& owner, const CombatManager& combatManager);

    bool IsImmuneToStatus(std::string_view statusId, const CombatCharacter& character, bool self) const;
    bool GiveStatusExtraTurn(std::string_view statusId, const CombatCharacter& character, bool self) const;
    /// `target` is the fighter being hit.
    float GetDamageBonus(const CombatCharacter& character, const CombatCharacter& target, bool self, bool chain) const;
    /// `target` is the attacker.
    float GetDamageReductionMultiplier(const CombatCharacter& character, const CombatCharacter& target,
                                       bool self) const;
    // Armour, resistance, dodge, critical chance, block, health and critical damage: the conditions look at this
    // perk's own fighter.
    float GetArmourMultiplier(const CombatCharacter& character, bool self) const;
    float GetResistanceBonus(const CombatCharacter& character, bool self) const;
    float GetDodgeBonus(const CombatCharacter& character, bool self) const;
    float GetCriticalBonus(const CombatCharacter& character, bool self) const;
    float GetBlockBonus(const CombatCharacter& character, bool self) const;
    float GetHealthBonus(const CombatCharacter& character, bool self) const;
    float GetCriticalDamageBonus(const CombatCharacter& character, bool self) const;

    std::vector<CombatHelpers::ApplyStatus> GainStatusOnStart(const CombatCharacter& character, bool self);
    std::vector<CombatHelpers::ApplyStatus> GainStatusOnDamaged(const CombatCharacter& character, bool self);
    std::vector<CombatHelpers::ApplyStatus> GainStatusOnHit(const CombatCharacter& character, bool self, bool chain);
    std::vector<CombatHelpers::ApplyStatus> GainStatusOnCharacterKilled(const CombatCharacter& character, bool self);
    std::vector<std::string> GainStatusOnStatusApply(std::string_view statusId, const CombatCharacter& character,
                                                     bool self) const;
    /// A kill or death component that counts only for chain damage counts for this perk's own fighter alone.
    std::vector<CombatHelpers::TriggerAbility> TriggerAbilitiesOnCharacterKilled(CombatCharacter& character,
                                                                                 bool self) const;
    std::vector<CombatHelpers::TriggerAbility> TriggerAbilitiesOnCharacterDeath(CombatCharacter& character,
                                                                                bool self) const;

    std::vector<CombatHelpers::ApplyStatus> GainStatusList(const CombatCharacter& character, bool self,
                                                           TriggerCondition trigger, bool chain);
    std::vector<CombatHelpers::TriggerAbility> TriggerAbilitiesList(CombatCharacter& character, bool self,
                                                                    TriggerCondition trigger, bool chain) const;

    float GetValue(ComponentType type, const CombatCharacter& character, const CombatCharacter* target, bool self,
                   bool chain) const;
    bool StatusValueValid(ComponentType type, std::string_view statusId, const CombatCharacter& character,
                          bool self) const;
    bool CheckConditions(const GameData::PerkComponent& component, const CombatCharacter& character,
                         const CombatCharacter* target, bool self) const;

    CombatCharacter& Owner;
    const CombatManager& CombatManager;
    /// Null for a fighter without a perk.
    const std::shared_ptr<GameData::PerkData> PerkData;

private:
    static bool TargetHealthCondition(const GameData::PerkComponent& component, const CombatCharacter* fighter);
    /// True when the component asks for nothing, or the side given stands on one living fighter.
    bool MeetsAloneCondition(const GameData::PerkComponent& component, bool isPlayer) const;

    /// The one-time grants made so far, by the id of the combatant that got them. A component equal to one of them
    /// (two alike items, say) counts as granted too.
    OrderedMap<std::string, std::vector<GameData::PerkComponent>> CharacterPerks;
};

} // namespace Qel::Combat
