// An enemy of one wave or one briefing line: a record of the enemy table at a level.
#pragma once

#include "game/combat/rules/combatant.h"
#include "game/combat/rules/fighter_looks.h"
#include "game/gamedata/fighter_level_data.h"

namespace Qel::GameData {
// Declared but not included, since this header holds the record only by pointer and reference.
struct EnemyData;
}

namespace Qel::Combat {

// Answers ICombatant from one table record. Record, perk and looks are settled in the constructor,
// whereas level and health are the state that changes afterwards. Stats are read from the level
// row on each call and not stored, so they follow a change of level at once.
class BaseEnemy : public ICombatant {
public:
    using Faction = Combat::Faction;

    /// An unknown id leaves `Data` null. Such an enemy must not be placed: whatever needs its record throws.
    BaseEnemy(std::string id, int level);

    /// Also restores full health.
    void UpdateLevel(int level);
    /// A level beyond the table has the last row.
    const GameData::FighterLevelData& GetLevelData(int level) const;

    std::string GetId() const override { return Id; }
    std::string GetName() const override;
    int GetLevel() const override { return Level; }
    // Enemies grow by level alone, so the rank below is a constant 0.
    bool HasRanks() const override { return false; }
    int GetRank() const override { return 0; }
    Faction GetFaction() const override;
    GameData::ClassType GetClass() const override { return GameData::ClassType::None; }
    bool IsBoss() const override;

    float GetCurrentHealth() const override { return CurrentHealth; }
    // Stores the amount as given, with no limit at 0 or at the maximum; the upper limit is applied
    // in Heal.
    void SetHealth(float amount) override { CurrentHealth = amount; }
    /// May leave health below 0.
    void Damage(float damage) override { CurrentHealth -= damage; }
    void Heal(float amount) override;

    // This and the stat getters below look up the row for the current level, so they throw for an
    // enemy without a record.
    int GetMaxHealth() const override { return GetLevelData(Level).Health; }
    int GetDamage() const override { return GetLevelData(Level).Damage; }
    int GetArmour() const override { return GetLevelData(Level).Armour; }
    float GetResistance() const override { return GetLevelData(Level).Resistance; }
    int GetSpeed() const override { return GetLevelData(Level).Speed; }
    float GetCritChance() const override { return GetLevelData(Level).CritChance; }
    float GetCritDamage() const override { return GetLevelData(Level).CritDamage; }
    float GetDodgeChance() const override { return GetLevelData(Level).DodgeChance; }
    float GetBlockChance() const override { return GetLevelData(Level).BlockChance; }
    float GetBlockAmount() const override { return GetLevelData(Level).BlockAmount; }
    // Built from maximum health, not current health, so a wounded enemy keeps its power.
    int GetPower() const override { return StatSum(GetMaxHealth(), GetDamage(), GetArmour()); }

    MoveSet GenerateMoves() const override;
    std::shared_ptr<GameData::PerkData> GetPerk() const override { return PerkData; }
    // Enemies bring no bonuses of their own: these answers are constant, whatever status is asked
    // about.
    float GetBonusDamageToStatus(std::string_view) const override { return 0; }
    float GetBonusStatusEfficiency(std::string_view) const override { return 0; }
    float GetBonusChanceToResist(std::string_view) const override { return 0; }
    float GetIgnoreArmour() const override { return 0; }
    bool IsUnblockable() const override { return false; }
    bool IsUndodgeable() const override { return false; }
    bool CanIgnoreTaunt() const override;

    std::optional<std::string> GetReaction(GameData::ReactionType type) const override
    {
        return Looks.GetReaction(type);
    }
    std::string GetStateImageAddress(CharacterState state) const override { return Looks.States.at(state); }
    std::string GetCombatViewAddress() const override { return Looks.ViewAddress; }
    std::string GetFaceAddress() const override;
    // The flag can add flipping but not take it away: an enemy whose record flips its graphic has
    // flipped particles too.
    bool RequiresFlippingParticles() const override { return FlipParticles || RequiresFlippingGraphic(); }
    bool RequiresFlippingGraphic() const override;

    GameData::RarityType GetRarity() const override;
    std::string GetIcon() const override { return GetFaceAddress(); }
    std::string GetTitle() const override { return GetName(); }
    std::string GetDescription() const override;
    bool ShouldShowFrame() const override { return true; }

    // Must stay declared before Data: members are initialised in declaration order, and the lookup
    // for Data reads Id.
    const std::string Id;
    const std::shared_ptr<GameData::EnemyData> Data;
    /// How many of this kind and level a briefing line stands for.
    int AmountInMission = 1;
    // Remains 0 without a record, so CombatCharacter::IsAlive is false for such an enemy.
    float CurrentHealth = 0;
    bool FlipParticles = false;

private:
    const GameData::EnemyData& GetRecord() const;

    // Changed after construction only by UpdateLevel, which keeps it in step with health.
    int Level = 0;
    // May be null, so test it before use.
    std::shared_ptr<GameData::PerkData> PerkData;
    FighterLooks Looks;
};

} // namespace Qel::Combat
