// One type of status on one fighter: its stacks, each with the turns or hits that it has left.
#pragma once

#include "foundation/ordered_map.h"
#include "game/gamedata/enums/status_type.h"

#include <memory>
#include <string>
#include <vector>

namespace Qel::GameData {
struct StatusEffectData;
}

namespace Qel::Combat {

/// A status whose record has no duration counts hits instead of turns.
class BaseStatusEffect {
public:
    struct EffectInstance {
        int Duration = 0;
    };

    BaseStatusEffect(std::string id, std::shared_ptr<GameData::StatusEffectData> data, int count, int extraTurn,
                     bool perma, std::string sourceId);

    /// The number of stacks.
    int GetCount() const { return static_cast<int>(StackDuration.size()); }
    /// The strength of all stacks together.
    float GetValue() const;
    /// 0 when no stack is left.
    int GetMaxDuration() const;

    /// At the stack limit, the longest stack starts afresh instead.
    void IncreaseCount(int count, int extraTurn, bool perma);
    /// Takes the longest stacks first.
    void DecreaseCount(int count);
    /// A turn passes. With `ignorePermanent`, also for a status that is permanent or counts hits.
    void Tick(bool ignorePermanent);
    void OnHit();

    std::shared_ptr<GameData::StatusEffectData> Data;
    std::vector<EffectInstance> StackDuration;
    bool Permanent = false;
    std::string Id;
    /// The combatant that applied it.
    std::string SourceId;

private:
    std::vector<EffectInstance>::iterator FindLongest();
    void ShortenStacks();
};

using StatusMap = OrderedMap<GameData::StatusType, BaseStatusEffect>;

} // namespace Qel::Combat
