/*
 * Chooses the fighters a component acts on and runs the action on them. TargetSelection turns the
 * component's target kind into candidates, by group, at random, by health or by slot, and hands
 * them to ExecuteIfConditionMet, which tests the conditions and repeats the action. Selection is
 * not free of side effects: GetGroup may change Target, and GetAdjacent stores its picks in
 * CachedAdjacentTargets for later calls.
 */
#include "foundation/log.h"
#include "foundation/random.h"
#include "game/combat/managers/combat_manager.h"
#include "game/combat/rules/combat_character.h"
#include "game/combat/rules/combat_helpers.h"

#include <algorithm>

namespace Qel::Combat {

using Kind = GameData::AbilityComponent::ComponentTarget;

void CombatCharacter::TargetSelection(const AbilityComponent& component, const TargetAction& action)
{
    switch (component.Target) {
    case Kind::Target:
        ExecuteIfConditionMet(Target, component, action, true);
        return;
    case Kind::Self:
        ExecuteIfConditionMet(this, component, action, true);
        return;
    case Kind::Other:
    case Kind::AllEnemies:
    case Kind::AllAllies:
    case Kind::OtherAllies:
        // GetGroup returns a list of its own, so an action that kills or summons does not disturb
        // this loop. The chance is rolled separately for each fighter in it.
        for (const Ref<CombatCharacter>& fighter : GetGroup(component)) {
            ExecuteIfConditionMet(fighter, component, action, true);
        }
        return;
    case Kind::RandomEnemy:
        RandomEnemyTargetSelection(component, action, true);
        return;
    case Kind::Adjacent:
        if (Target) {
            for (const Ref<CombatCharacter>& fighter : GetAdjacent(*Target, component.SelectedAdjacentTargets)) {
                ExecuteIfConditionMet(fighter, component, action, true);
            }
        }
        return;
    case Kind::TwoRandomAllies:
        TwoRandomAlliesTargetSelection(component, action);
        return;
    case Kind::LowestAlly:
        LowestHPAllyTargetSelection(component, action, true);
        return;
    case Kind::EmptySlots:
        EmptySlotsTargetSelection(component, action);
        return;
    }
    Log::Warning("Not implemented target: {}", component.Target);
}

Fighters CombatCharacter::GetGroup(const AbilityComponent& component)
{
    switch (component.Target) {
    case Kind::Other: {
        // Without a target the fighter stands in for it, and the group becomes its own side
        // without itself. Target keeps this value after the call.
        if (!Target) {
            Target = *this;
        }
        Fighters group = CombatHelpers::GetLiving(*CombatManager, Target->IsPlayer);
        std::erase(group, Target);
        return group;
    }
    case Kind::AllEnemies:
        return CombatHelpers::GetLiving(*CombatManager, !IsPlayer);
    case Kind::AllAllies:
        return CombatHelpers::GetLiving(*CombatManager, IsPlayer);
    case Kind::OtherAllies: {
        // This also outlasts the call: a later component aimed at Target or Adjacent starts from
        // this fighter.
        Target = *this;
        Fighters group = CombatHelpers::GetLiving(*CombatManager, IsPlayer);
        std::erase(group, Ref<CombatCharacter>(*this));
        return group;
    }
    default:
        return {};
    }
}

void CombatCharacter::ExecuteIfConditionMet(CombatCharacter* target, const AbilityComponent& component,
                                            const TargetAction& action, bool useCount)
{
    if (!target || !MeetsConditions(*target, component, false)) {
        return;
    }
    // The conditions and the chance are tested once, before the first run. With a Count of 3 the
    // action runs three times, even if the first run kills the target.
    const int times = useCount ? component.Count : 1;
    for (int time = 0; time < times; ++time) {
        action(*target);
    }
}

bool CombatCharacter::MeetsConditions(const CombatCharacter& target, const AbilityComponent& component,
                                      bool ignoreChance) const
{
    // Spawn needs a slot whose fighter is not alive. The other conditions, the chance included, do
    // not apply to it.
    if (component.Type == AbilityComponent::ComponentType::Spawn) {
        return !target.IsAlive();
    }
    // Every other effect needs somebody there.
    if (!target.IsInUse()) {
        return false;
    }
    if (component.FactionCondition != Faction::None && target.Combatant->GetFaction() != component.FactionCondition) {
        return false;
    }
    // The limit itself still passes: with 0.5 a target at exactly half health is accepted.
    if (target.GetHealthShare() > component.TargetHealthBellow) {
        return false;
    }
    if (!CombatHelpers::MeetsStatusRequirement(component.StatusCondition, &target) ||
        !CombatHelpers::MeetsStatusRequirement(component.SelfStatusCondition, this)) {
        return false;
    }
    // The roll comes after the checks above, so a target that fails them uses up no random number.
    // Callers that only filter candidates set ignoreChance; otherwise a candidate would have to
    // win the same chance twice.
    if (!ignoreChance) {
        const float roll = Random::Shared().Value();
        if (roll > component.Chance.GetValue(Combatant->GetRank())) {
            return false;
        }
    }
    return MeetsHealthStatusRequirement(component, target);
}

// Compares health points, not shares of the maximum. Both comparisons are strict, so equal health
// meets neither, and a fighter compared with itself fails both.
bool CombatCharacter::MeetsHealthStatusRequirement(const AbilityComponent& component,
                                                   const CombatCharacter& target) const
{
    using Condition = AbilityComponent::HealthCondition;
    const float own = Combatant->GetCurrentHealth();
    const float theirs = target.Combatant->GetCurrentHealth();
    switch (component.SelfHealthCondition) {
    case Condition::None:
        return true;
    case Condition::LowerThanTarget:
        return own < theirs;
    case Condition::HigherThanTarget:
        return own > theirs;
    }
    Log::Warning("Not implemented: {}", component.SelfHealthCondition);
    return true;
}

void CombatCharacter::RandomEnemyTargetSelection(const AbilityComponent& component, const TargetAction& action,
                                                 bool useCount)
{
    const int count = CombatHelpers::GetAliveCount(*CombatManager, !IsPlayer);
    const auto position = static_cast<std::size_t>(Random::Shared().Range(0, count));
    const Fighters living = CombatHelpers::GetLiving(*CombatManager, !IsPlayer);
    // The enemy is drawn before its conditions are tested. If it fails them, no other enemy is
    // tried. The bounds check covers a side with nobody left.
    if (position < living.size()) {
        ExecuteIfConditionMet(living[position], component, action, useCount);
    }
}

void CombatCharacter::LowestHPAllyTargetSelection(const AbilityComponent& component, const TargetAction& action,
                                                  bool useCount)
{
    // Only strictly lower health replaces the best so far, so a tie stays with this fighter or
    // with the ally found first. Health points are compared, so a small fighter at full health can
    // win over a large wounded one.
    CombatCharacter* best = this;
    for (const Ref<CombatCharacter>& ally : CombatHelpers::GetLiving(*CombatManager, IsPlayer)) {
        if (ally->Combatant->GetCurrentHealth() < best->Combatant->GetCurrentHealth()) {
            best = ally;
        }
    }
    ExecuteIfConditionMet(best, component, action, useCount);
}

void CombatCharacter::TwoRandomAlliesTargetSelection(const AbilityComponent& component, const TargetAction& action)
{
    Fighters candidates = CombatHelpers::GetLiving(*CombatManager, IsPlayer);
    // The chance is left out here because ExecuteIfConditionMet rolls it for each pick. A pick
    // that loses that roll still uses up one of the two places.
    std::erase_if(candidates,
                  [&](const Ref<CombatCharacter>& ally) { return !MeetsConditions(*ally, component, true); });
    int need = 2;
    auto left = static_cast<int>(candidates.size());
    for (const Ref<CombatCharacter>& candidate : candidates) {
        if (need == 0) {
            break;
        }
        // Each candidate is taken with the chance places left over candidates left. With four
        // candidates the first has 2/4; if passed over, the second has 2/3, and if that fails too
        // the last two are certain. So two are picked whenever two qualify, each with the same
        // odds.
        if (Random::Shared().Value() <= static_cast<float>(need) / static_cast<float>(left)) {
            ExecuteIfConditionMet(candidate, component, action, true);
            --need;
        }
        --left;
    }
}

void CombatCharacter::EmptySlotsTargetSelection(const AbilityComponent& component, const TargetAction& action)
{
    // The component's value is the number of slots, cut to a whole number: 2.7 fills two.
    auto wanted = static_cast<int>(component.Value.GetValue(Combatant->GetRank()));
    Fighters candidates = CombatHelpers::GetEmptySlots(*CombatManager, IsPlayer);
    if (wanted < 1 || candidates.empty()) {
        return;
    }
    // Fixed for the whole search: two wanted from five slots gives 0.4 per slot and pass. If more
    // are wanted than there are slots, the share is above 1 and the first pass takes them all.
    const float share = static_cast<float>(wanted) / static_cast<float>(candidates.size());
    // One pass may pick too few, so passes repeat over the remaining slots until enough are taken
    // or none is left. The share is above zero here, so the search can make progress.
    while (!candidates.empty() && wanted > 0) {
        for (auto candidate = candidates.begin(); candidate != candidates.end() && wanted > 0;) {
            if (Random::Shared().Value() <= share) {
                // Copied before the erase, which destroys the list's element and moves the
                // iterator on.
                const Ref<CombatCharacter> slot = *candidate;
                candidate = candidates.erase(candidate);
                --wanted;
                // Count is ignored here: the action runs once per slot, since the value already
                // set how many are filled.
                ExecuteIfConditionMet(slot, component, action, false);
            } else {
                ++candidate;
            }
        }
    }
}

Fighters CombatCharacter::GetAdjacent(CombatCharacter& target, int count)
{
    // Reuse lets several components strike the same neighbours. The cache is matched by number
    // alone, not by target: with a count of 2, two cached fighters are returned for whichever
    // target is given.
    if (!CachedAdjacentTargets.empty() && static_cast<int>(CachedAdjacentTargets.size()) == count) {
        return CachedAdjacentTargets;
    }
    Fighters neighbours;
    for (const Ref<CombatCharacter>& neighbour : target.Neighbors) {
        if (neighbour && neighbour->IsAlive()) {
            neighbours.push_back(neighbour);
        }
    }
    // Fallen neighbours were left out above, so the manager is asked to fill up the list when it
    // is too short.
    if (static_cast<int>(neighbours.size()) < count) {
        CombatManager->FillNeighborGaps(target, neighbours, count);
    }
    Fighters picks;
    const auto total = static_cast<int>(neighbours.size());
    for (int index = 0; index < total && static_cast<int>(picks.size()) < count; ++index) {
        const float need = static_cast<float>(count - static_cast<int>(picks.size()));
        // The same draw as for two random allies: three neighbours and a count of 2 give the first
        // 2/3, then the second 1/2 if the first was taken and certainty if not. With no more
        // neighbours than count, all are taken.
        if (Random::Shared().Value() <= need / static_cast<float>(total - index)) {
            picks.push_back(neighbours[static_cast<std::size_t>(index)]);
        }
    }
    // If fewer than count were found, the size will not match next time and the picks are drawn
    // afresh.
    CachedAdjacentTargets = picks;
    return picks;
}

} // namespace Qel::Combat
