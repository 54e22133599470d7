/*
 * Sets up a fighter's moves from the ability tables and spends them. The timer counts up and is
 * set to zero on use, so a move is ready once the timer has reached the rolled cooldown.
 */
#include "game/combat/rules/combat_move.h"

#include "foundation/random.h"
#include "game/gamedata/ability_data.h"
#include "game/gamedata/game_data_holder.h"

#include <algorithm>
#include <cmath>

namespace Qel::Combat {

CombatMove::CombatMove(std::shared_ptr<GameData::AbilityData> data) : Data(std::move(data))
{
    // The added 1 lets CooldownMax itself be drawn: 2 and 4 give 2, 3 or 4. A maximum below 1
    // means a fixed cooldown.
    Cooldown = Data->CooldownMax >= 1 ? Random::Shared().Range(Data->Cooldown, Data->CooldownMax + 1) : Data->Cooldown;
    CurrentCooldownTimer = Data->ReadyOnStart ? Cooldown : 0;
}

MoveSet CombatMove::CreateSet(std::string_view basicId, std::string_view specialId, std::string_view ultimateId)
{
    MoveSet moves;
    const auto add = [&moves](MoveSlot slot, std::string_view abilityId) {
        // An unknown id leaves its slot without a move, so callers must expect none.
        if (auto ability = GameData::Tables().AbilityData.Data.GetOr(abilityId)) {
            moves.Add(slot, std::make_shared<CombatMove>(std::move(ability)));
        }
    };
    add(MoveSlot::Basic, basicId);
    add(MoveSlot::Special, specialId);
    add(MoveSlot::Ultimate, ultimateId);
    return moves;
}

void CombatMove::Use()
{
    if (CanUse()) {
        // Never quite 1, so that a critical chance of 100% always hits.
        LastCritRoll = std::min(Random::Shared().Value(), std::nextafter(1.0f, 0.0f));
        CurrentCooldownTimer = 0;
    }
}

TargetSelectionMode CombatMove::GetRequiredTarget() const
{
    return Data->Target;
}

} // namespace Qel::Combat
