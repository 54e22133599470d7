// A fight on a scene of ten slots with no view, fighters whose numbers a test chooses, and small tables of its own.
#pragma once

#include "game/combat/managers/combat_manager.h"
#include "game/combat/managers/combat_manager_spawner.h"
#include "game/combat/rules/combat_character.h"
#include "game/combat/rules/combatant.h"
#include "game/gamedata/enums/goal_type.h"
#include "support/rules_test.h"

#include <fmt/format.h>

#include <memory>
#include <string>
#include <vector>

namespace Qel::Combat::Testing {

/// Every number is the test's to set. Its moves are the abilities of those ids in the test's table.
class TestFighter : public ICombatant {
public:
    explicit TestFighter(std::string id) : Id(std::move(id)) {}

    std::string GetId() const override { return Id; }
    std::string GetName() const override { return Id; }
    int GetLevel() const override { return Level; }
    bool HasRanks() const override { return false; }
    int GetRank() const override { return 0; }
    Faction GetFaction() const override { return FighterFaction; }
    GameData::ClassType GetClass() const override { return Class; }
    bool IsBoss() const override { return false; }
    float GetCurrentHealth() const override { return Health; }
    void SetHealth(float amount) override { Health = amount; }
    void Damage(float damage) override { Health -= damage; }
    void Heal(float amount) override { Health = std::min(Health + amount, static_cast<float>(MaxHealth)); }
    int GetMaxHealth() const override { return MaxHealth; }
    int GetDamage() const override { return Attack; }
    int GetArmour() const override { return Armour; }
    float GetResistance() const override { return Resistance; }
    int GetSpeed() const override { return Speed; }
    float GetCritChance() const override { return CritChance; }
    float GetCritDamage() const override { return CritDamage; }
    float GetDodgeChance() const override { return DodgeChance; }
    float GetBlockChance() const override { return BlockChance; }
    float GetBlockAmount() const override { return BlockAmount; }
    int GetPower() const override { return 0; }
    MoveSet GenerateMoves() const override;
    std::shared_ptr<GameData::PerkData> GetPerk() const override;
    float GetBonusDamageToStatus(std::string_view) const override { return 0; }
    float GetBonusStatusEfficiency(std::string_view) const override { return 0; }
    float GetBonusChanceToResist(std::string_view) const override { return 0; }
    float GetIgnoreArmour() const override { return 0; }
    bool IsUnblockable() const override { return false; }
    bool IsUndodgeable() const override { return false; }
    bool CanIgnoreTaunt() const override { return IgnoresTaunt; }
    std::optional<std::string> GetReaction(GameData::ReactionType type) const override
    {
        return Talks ? std::optional(fmt::format("{}.{}", Id, type)) : std::nullopt;
    }
    std::string GetStateImageAddress(CharacterState) const override { return {}; }
    std::string GetCombatViewAddress() const override { return {}; }
    std::string GetFaceAddress() const override { return {}; }
    bool RequiresFlippingParticles() const override { return false; }
    bool RequiresFlippingGraphic() const override { return false; }
    GameData::RarityType GetRarity() const override { return {}; }
    std::string GetIcon() const override { return {}; }
    std::string GetTitle() const override { return Id; }
    std::string GetDescription() const override { return {}; }
    bool ShouldShowFrame() const override { return false; }

    std::string Id;
    int Level = 0;
    Faction FighterFaction = Faction::None;
    GameData::ClassType Class{};
    float Health = 1000;
    int MaxHealth = 1000;
    int Attack = 100;
    int Armour = 0;
    float Resistance = 0;
    int Speed = 100;
    float CritChance = 0;
    float CritDamage = 2;
    float DodgeChance = 0;
    float BlockChance = 0;
    float BlockAmount = 0.5f;
    bool IgnoresTaunt = false;
    /// It has a line for every kind of reaction.
    bool Talks = false;
    std::string Basic = "strike";
    std::string Special;
    std::string Ultimate;
    std::string Perk;
    /// Moves that the fighter's level has not unlocked.
    std::vector<MoveSlot> Locked;
};

/// A fight that its test drives: nothing is placed and no turn starts by itself.
class TestCombatManager : public CombatManager {
public:
    void StartManager() override;
    using CombatManager::EnemyKilled;
    using CombatManager::ForceFastestPlayerToGoFirst;
    using CombatManager::InitCombatStart;
    using CombatManager::InitNewCharacter;
    using CombatManager::PlaceParty;

protected:
    void StartCombat() override {}
};

class FightTest : public Qel::Testing::RulesTest {
protected:
    /// Each side has five slots; a slot's neighbours are the slots beside it.
    static constexpr int SideSize = 5;

    FightTest();
    ~FightTest() override;

    /// Replaces the test's abilities, perks or statuses. Fighters placed later get the new ones.
    static void Abilities(std::string_view json);
    static void Perks(std::string_view json);

    std::shared_ptr<TestFighter> MakeFighter(const std::string& id);
    /// Places the fighter and lets its slot settle.
    CombatCharacter& Place(const std::shared_ptr<TestFighter>& fighter, bool player, int index);
    CombatCharacter& Hero(int index) const;
    CombatCharacter& Enemy(int index) const;
    static TestFighter& FighterIn(const CombatCharacter& slot);

    /// Main goals of these conditions, named by the condition, whose progress a test reads.
    static void WatchGoals(const std::vector<GameData::GoalConditionType>& conditions);
    static int Progress(GameData::GoalConditionType condition);
    /// Waves of these groups of enemy ids, for a fight that the test then starts.
    void SetWaves(const std::vector<std::vector<std::string>>& waves) const;

    /// Runs frames of a twentieth of a second.
    static void Run(float seconds);

    Ref<CombatManagerSpawner> Spawner;
    Ref<TestCombatManager> Manager;

private:
    Ref<SceneObject> Root;
};

} // namespace Qel::Combat::Testing
