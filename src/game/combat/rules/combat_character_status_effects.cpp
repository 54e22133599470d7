/*
 * Reads the fighter's active statuses and turns them into bonuses, conditions, healing and damage.
 * ActiveStatuses is looked up by type, so a type has a single entry and its stacks are a count
 * inside it. Opposed pairs are weighed in GetBalance, while Poison and Regeneration act through
 * Damage and Heal as a share of maximum health.
 */
#include "game/combat/rules/combat_character.h"
#include "game/combat/rules/combat_helpers.h"
#include "game/combat/view/attack_sound_info.h"
#include "game/combat/view/combat_particle_type.h"
#include "game/gamedata/status_effect_data.h"

#include <algorithm>

namespace Qel::Combat {

float CombatCharacter::GetStrength(const BaseStatusEffect& status) const
{
    return status.GetValue() + Combatant->GetBonusStatusEfficiency(status.Id);
}

// With a malus of 0.2 and a bonus of 0.5 both active, the result is -0.2 and not 0.3.
float CombatCharacter::GetBalance(StatusType malus, StatusType bonus) const
{
    // The malus always wins; the two are never summed.
    if (const BaseStatusEffect* against = ActiveStatuses.Find(malus)) {
        return -GetStrength(*against);
    }
    if (const BaseStatusEffect* for_ = ActiveStatuses.Find(bonus)) {
        return GetStrength(*for_);
    }
    return 0;
}

float CombatCharacter::GetDamageModifierBonus() const
{
    return GetBalance(StatusType::Weakness, StatusType::Bloodlust);
}

float CombatCharacter::GetArmourBonus() const
{
    return GetBalance(StatusType::Vulnerability, StatusType::Shield);
}

float CombatCharacter::GetResistanceBonus() const
{
    return GetBalance(StatusType::Confusion, StatusType::Focus);
}

void CombatCharacter::ApplyHealthOverTimeEffects()
{
    const auto maximum = static_cast<float>(Combatant->GetMaxHealth());
    // With Poison active, Regeneration does not heal in this call. A strength of 0.05 on a maximum
    // health of 200 costs 10.
    if (const BaseStatusEffect* poison = ActiveStatuses.Find(StatusType::Poison)) {
        // Copies, so that the arguments stay valid even if the poison entry is removed while
        // Damage runs.
        const StatusData data = poison->Data;
        const std::string source = poison->SourceId;
        Damage(GetStrength(*poison) * maximum, false, data, ParticleType::None, {}, source, MoveSlot::None);
        SpawnStatusActivationGraphic(StatusType::Poison);
    } else if (const BaseStatusEffect* regeneration = ActiveStatuses.Find(StatusType::Regeneration)) {
        Heal(GetStrength(*regeneration) * maximum, regeneration->Data);
        SpawnStatusActivationGraphic(StatusType::Regeneration);
    }
}

void CombatCharacter::ApplyRegenerationEffect(const StatusData& data)
{
    // The status may be missing although it was just applied, because its stacks can be used up
    // cancelling the opposite status.
    if (data->Type != StatusType::Regeneration || !ActiveStatuses.contains(StatusType::Regeneration)) {
        return;
    }
    // One stack's worth, with the bonus looked up by the status's name.
    const float strength = data->Value + Combatant->GetBonusStatusEfficiency(data->Name);
    Heal(strength * static_cast<float>(Combatant->GetMaxHealth()), data);
    SpawnStatusActivationGraphic(StatusType::Regeneration);
    // The immediate heal counts as one tick of the status.
    TickStatus(StatusType::Regeneration);
}

void CombatCharacter::ApplyReadyEffect()
{
    if (!HasReady()) {
        return;
    }
    ResetCooldowns();
    SpawnStatusActivationGraphic(StatusType::Ready);
    TickStatus(StatusType::Ready);
}

void CombatCharacter::TickReadyStatus(MoveSlot currentMoveSlot)
{
    if ((currentMoveSlot == MoveSlot::Special || currentMoveSlot == MoveSlot::Ultimate) && HasReady()) {
        SpawnStatusActivationGraphic(StatusType::Ready);
        TickStatus(StatusType::Ready);
    }
}

bool CombatCharacter::CanStatusBeApplied(const GameData::StatusEffectData& status) const
{
    // Plague keeps good statuses out, Immunity keeps bad ones out.
    return status.IsGood ? !ActiveStatuses.contains(StatusType::Plague)
                         : !ActiveStatuses.contains(StatusType::Immunity);
}

// The two keywords count kinds of status, not stacks: one buff with three stacks gives 1. A named
// status gives 0 or 1, and an empty name gives 0.
int CombatCharacter::GetStatusCount(std::string_view status) const
{
    const auto countOf = [this](bool good) {
        return static_cast<int>(std::ranges::count_if(
            ActiveStatuses, [good](const auto& entry) { return entry.second.Data->IsGood == good; }));
    };
    if (status == CombatHelpers::AnyBuffConditionKeyword) {
        return countOf(true);
    }
    if (status == CombatHelpers::AnyDebuffConditionKeyword) {
        return countOf(false);
    }
    return CombatHelpers::MeetsStatusRequirement(status, this) && !status.empty() ? 1 : 0;
}

bool CombatCharacter::HasBadStatusEffect() const
{
    return std::ranges::any_of(ActiveStatuses, [](const auto& entry) { return !entry.second.Data->IsGood; });
}

bool CombatCharacter::HasParry() const
{
    const BaseStatusEffect* parry = ActiveStatuses.Find(StatusType::Parry);
    return parry && parry->GetCount() >= 1;
}

} // namespace Qel::Combat
