// Everything that fights. A fight works on the combatants themselves, never on copies, so wounds outlast it.
#pragma once

#include "foundation/numbers.h"
#include "foundation/ordered_map.h"
#include "game/combat/character_state.h"
#include "game/combat/faction.h"
#include "game/combat/move_slot.h"
#include "game/gamedata/enums/class_type.h"
#include "game/gamedata/enums/reaction_type.h"
#include "game/ui/tooltip_data_source.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace Qel::GameData {
struct PerkData;
}

namespace Qel::Combat {

class CombatMove;

/// A slot for which the fighter has no ability is left out.
using MoveSet = OrderedMap<MoveSlot, std::shared_ptr<CombatMove>>;

class ICombatant : public UI::ITooltipDataSource {
public:
    // Who it is
    /// The key of its record in the hero or enemy table.
    virtual std::string GetId() const = 0;
    /// A text key.
    virtual std::string GetName() const = 0;
    virtual int GetLevel() const = 0;
    /// Whether it has ranks that scale the values of its abilities.
    virtual bool HasRanks() const = 0;
    virtual int GetRank() const = 0;
    virtual Faction GetFaction() const = 0;
    virtual GameData::ClassType GetClass() const = 0;
    virtual bool IsBoss() const = 0;

    // Health. It is alive while this is above 0.
    virtual float GetCurrentHealth() const = 0;
    virtual void SetHealth(float amount) = 0;
    virtual void Damage(float damage) = 0;
    virtual void Heal(float amount) = 0;

    // Stats, before any status effect
    virtual int GetMaxHealth() const = 0;
    virtual int GetDamage() const = 0;
    virtual int GetArmour() const = 0;
    virtual float GetResistance() const = 0;
    virtual int GetSpeed() const = 0;
    virtual float GetCritChance() const = 0;
    virtual float GetCritDamage() const = 0;
    virtual float GetDodgeChance() const = 0;
    virtual float GetBlockChance() const = 0;
    /// The share of the damage that a block stops.
    virtual float GetBlockAmount() const = 0;
    virtual int GetPower() const = 0;

    // Abilities and traits. A status is named by its id.
    /// Fresh moves for one fight.
    virtual MoveSet GenerateMoves() const = 0;
    /// May be null.
    virtual std::shared_ptr<GameData::PerkData> GetPerk() const = 0;
    virtual float GetBonusDamageToStatus(std::string_view status) const = 0;
    virtual float GetBonusStatusEfficiency(std::string_view status) const = 0;
    virtual float GetBonusChanceToResist(std::string_view status) const = 0;
    /// The share of the target's armour that its hits ignore.
    virtual float GetIgnoreArmour() const = 0;
    virtual bool IsUnblockable() const = 0;
    virtual bool IsUndodgeable() const = 0;
    virtual bool CanIgnoreTaunt() const = 0;

    // Looks and lines
    /// The text key of a random line for that moment, if it has any.
    virtual std::optional<std::string> GetReaction(GameData::ReactionType type) const = 0;
    virtual std::string GetStateImageAddress(CharacterState state) const = 0;
    virtual std::string GetCombatViewAddress() const = 0;
    virtual std::string GetFaceAddress() const = 0;
    virtual bool RequiresFlippingParticles() const = 0;
    virtual bool RequiresFlippingGraphic() const = 0;
};

/// The sum of a combatant's health, damage and armour, which its power is made of; it stops at the largest number.
inline int StatSum(int health, int damage, int armour)
{
    return SaturatingAdd(SaturatingAdd(health, damage), armour);
}

/// The power of a party or a team: that of its fighters, leaving out the empty places. Another player's heroes count
/// too, so the sum stops at the largest number rather than wrapping round.
template <class Fighters>
int TotalPower(const Fighters& fighters)
{
    int total = 0;
    for (const auto& fighter : fighters) {
        if (fighter) {
            total = SaturatingAdd(total, fighter->GetPower());
        }
    }
    return total;
}

} // namespace Qel::Combat
