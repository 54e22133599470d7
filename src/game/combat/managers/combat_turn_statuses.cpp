#include "game/combat/managers/combat_turn_statuses.h"

#include "game/combat/rules/combat_character.h"

#include <algorithm>

namespace Qel::Combat {

void CombatTurnStatuses::NewTurn()
{
    StatusesToAdd.clear();
    StatusesToRemove.clear();
}

std::vector<CombatTurnStatuses::ApplyStatus>& CombatTurnStatuses::ListOf(Batch& batch, CombatCharacter& character)
{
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

bool CombatTurnStatuses::ResolveRemoves()
{
    // Taken first: a removal can lead to further requests, which belong to the next batch.
    const Batch batch = std::exchange(StatusesToRemove, {});
    bool updated = false;
    for (const auto& [character, entries] : batch) {
        if (!character) {
            continue;
        }
        character->UnlockStatusAnimations();
        for (const ApplyStatus& entry : entries) {
            character->RemoveStatus(entry.Id, entry.Count, entry.RequireAnimation);
        }
        updated = character->HasStatusUpdates() || updated;
    }
    return updated;
}

bool CombatTurnStatuses::ResolveAdds()
{
    const Batch batch = std::exchange(StatusesToAdd, {});
    bool updated = false;
    for (const auto& [character, entries] : batch) {
        if (!character) {
            continue;
        }
        character->UnlockStatusAnimations();
        for (const ApplyStatus& entry : entries) {
            character->AddStatus(entry.Id, entry.Permanent, entry.Count, entry.SourceId, 0);
        }
        updated = character->HasStatusUpdates() || updated;
    }
    return updated;
}

void CombatTurnStatuses::RemoveStatusUpdate(const CombatCharacter& character)
{
    const auto isOf = [&](const auto& pair) { return pair.first.Get() == &character; };
    std::erase_if(StatusesToAdd, isOf);
    std::erase_if(StatusesToRemove, isOf);
}

} // namespace Qel::Combat
