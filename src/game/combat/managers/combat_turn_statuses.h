// The statuses that one action gives and takes, per fighter, applied together when the action is over.
#pragma once

#include "engine/scene/ref.h"
#include "foundation/ordered_map.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace Qel::Combat {

class CombatCharacter;

class CombatTurnStatuses {
public:
    struct ApplyStatus {
        std::string Id;
        /// Empty for a removal.
        std::string SourceId;
        int Count = 0;
        bool Permanent = false;
        bool RequireAnimation = true;
    };
    /// In the order in which the fighters were first named, each fighter's entries in the order asked.
    using Batch = std::vector<std::pair<Ref<CombatCharacter>, std::vector<ApplyStatus>>>;

    void AddStatus(CombatCharacter& character, const std::string& id, int count, bool permanent,
                   const std::string& sourceId);
    void RemoveStatus(CombatCharacter& character, const std::string& id, int count, bool requireAnimation);
    /// Each applies its batch and empties it, so that nothing is applied twice. True when some fighter changed.
    bool ResolveRemoves();
    bool ResolveAdds();
    /// Drops what was asked for a fighter who has fallen.
    void RemoveStatusUpdate(const CombatCharacter& character);

private:
    static std::vector<ApplyStatus>& ListOf(Batch& batch, CombatCharacter& character);
    /// Empties the batch before walking it, so that what the entries lead to belongs to the next one.
    static bool Resolve(Batch& batch, const std::function<void(CombatCharacter&, const ApplyStatus&)>& apply);

    Batch StatusesToAdd;
    Batch StatusesToRemove;
};

} // namespace Qel::Combat
