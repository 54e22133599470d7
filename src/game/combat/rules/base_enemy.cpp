/*
 * Builds an enemy from its table record and answers the questions that need it. The constructor
 * looks up the record and derives perk, looks and starting health from it. Names, faction, moves
 * and level rows are then read through GetRecord, which throws std::out_of_range when the id was
 * unknown.
 */
#include "game/combat/rules/base_enemy.h"

#include "foundation/log.h"
#include "game/combat/rules/combat_move.h"
#include "game/gamedata/enemy_data.h"
#include "game/gamedata/game_data_holder.h"
#include "game/gamedata/perk_data.h"

#include <algorithm>

namespace Qel::Combat {

BaseEnemy::BaseEnemy(std::string id, int level)
    : Id(std::move(id)), Data(GameData::Tables().EnemyData.Data.GetOr(Id)), Level(level)
{
    // The early return leaves health at 0 and the perk null, and skips UpdateLevel, which would
    // throw without a record.
    if (!Data) {
        Log::Warning("Enemy doesnt exist: {}", Id);
        return;
    }
    PerkData = GameData::Tables().PerkData.Data.GetOr(Data->Perk);
    Looks = FighterLooks(Data->PoseAtlas, Data->Reaction);
    // Enemies do not celebrate.
    Looks.States.at(CharacterState::Victory) = Looks.States.at(CharacterState::Idle);
    UpdateLevel(level);
}

void BaseEnemy::UpdateLevel(int level)
{
    // Earlier wounds are forgotten: an enemy at 30 of 100 that moves to a level with 120 health
    // stands at 120.
    Level = level;
    CurrentHealth = static_cast<float>(GetLevelData(level).Health);
}

const GameData::FighterLevelData& BaseEnemy::GetLevelData(int level) const
{
    return GameData::GetNearestLevel(GetRecord().Levels, level);
}

void BaseEnemy::Heal(float amount)
{
    // At 90 of 100, a heal of 25 ends at 100, not 115.
    CurrentHealth = std::min(static_cast<float>(GetMaxHealth()), CurrentHealth + amount);
}

MoveSet BaseEnemy::GenerateMoves() const
{
    const GameData::EnemyData& record = GetRecord();
    return CombatMove::CreateSet(record.AttackAbility, record.SpecialAbility, record.UltimateAbility);
}

bool BaseEnemy::CanIgnoreTaunt() const
{
    // A null perk counts as having no such component, so this also works without a record.
    return PerkData && PerkData->HasComponent(GameData::PerkComponent::ComponentType::IgnoreTaunt);
}

std::string BaseEnemy::GetName() const
{
    return GetRecord().Name;
}

Faction BaseEnemy::GetFaction() const
{
    return GetRecord().Faction;
}

bool BaseEnemy::IsBoss() const
{
    return GetRecord().Boss;
}

std::string BaseEnemy::GetFaceAddress() const
{
    return GetRecord().FaceSprite;
}

bool BaseEnemy::RequiresFlippingGraphic() const
{
    return GetRecord().FlipGraphic;
}

GameData::RarityType BaseEnemy::GetRarity() const
{
    return GetRecord().Rarity;
}

std::string BaseEnemy::GetDescription() const
{
    return GetRecord().Flavour;
}

const GameData::EnemyData& BaseEnemy::GetRecord() const
{
    if (!Data) {
        throw std::out_of_range(fmt::format("The enemy table has no \"{}\"", Id));
    }
    return *Data;
}

} // namespace Qel::Combat
