/*
 * Gathers status changes while an action runs and hands them to the fighters when a batch is
 * resolved. Additions and removals wait in separate batches, so the caller decides which goes
 * first.
 */
#include "game/combat/managers/combat_turn_statuses.h"

#include "game/combat/rules/combat_character.h"

#include <algorithm>
#include <utility>

namespace Qel::Combat {

std::vector<CombatTurnStatuses::ApplyStatus>& CombatTurnStatuses::ListOf(Batch& batch, CombatCharacter& character)
{
    // Compares addresses, so each fighter has one entry. The returned list is good only until the
    // batch next grows.
    const auto entry = std::ranges::find_if(batch, [&](const auto& pair) { return pair.first.Get() == &character; });
    if (entry != batch.end()) {
        return entry->second;
    }
    return batch.emplace_back(Ref<CombatCharacter>(character), std::vector<ApplyStatus>{}).second;
}

void CombatTurnStatuses::AddStatus(CombatCharacter& character, const std::string& id, int count, bool permanent,
                                   const std::string& sourceId)
{
    ListOf(StatusesToAdd, character).push_back({id, sourceId, count, permanent, true});
}

void CombatTurnStatuses::RemoveStatus(CombatCharacter& character, const std::string& id, int count,
                                      bool requireAnimation)
{
    ListOf(StatusesToRemove, character).push_back({id, "", count, false, requireAnimation});
}

bool CombatTurnStatuses::Resolve(Batch& batch, const std::function<void(CombatCharacter&, const ApplyStatus&)>& apply)
{
    // An `apply` that asks for another status would otherwise grow the vector under the loop and
    // leave its references dangling.
    const Batch taken = std::exchange(batch, {});
    bool updated = false;
    for (const auto& [character, entries] : taken) {
        // A fighter may have gone since the change was asked for.
        if (!character) {
            continue;
        }
        character->UnlockStatusAnimations();
        for (const ApplyStatus& entry : entries) {
            apply(*character, entry);
        }
        // The call stands left of the "or", so it runs for each remaining fighter even once
        // `updated` is true.
        updated = character->HasStatusUpdates() || updated;
    }
    return updated;
}

bool CombatTurnStatuses::ResolveRemoves()
{
    return Resolve(StatusesToRemove, [](CombatCharacter& character, const ApplyStatus& entry) {
        character.RemoveStatus(entry.Id, entry.Count, entry.RequireAnimation);
    });
}

bool CombatTurnStatuses::ResolveAdds()
{
    return Resolve(StatusesToAdd, [](CombatCharacter& character, const ApplyStatus& entry) {
        character.AddStatus(entry.Id, entry.Permanent, entry.Count, entry.SourceId, 0);
    });
}

void CombatTurnStatuses::RemoveStatusUpdate(const CombatCharacter& character)
{
    const auto isOf = [&](const auto& pair) { return pair.first.Get() == &character; };
    // Reaches only waiting entries; a batch that Resolve has already taken is out of its reach.
    std::erase_if(StatusesToAdd, isOf);
    std::erase_if(StatusesToRemove, isOf);
}

} // namespace Qel::Combat
