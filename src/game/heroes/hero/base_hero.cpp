/*
 * Creates heroes, links them to the tables and keeps their level within its limits. A new hero is
 * ready after its constructor, while one read from JSON needs Setup and a clone needs SetupCloned.
 * All three ways pass through Prepare, which relies on Data and the item provider being set. Event
 * heroes also follow the roster's level through bus messages.
 */
#include "game/heroes/hero/base_hero.h"

#include "foundation/bus.h"
#include "foundation/json_convert.h"
#include "game/combat/rules/combat_move.h"
#include "game/core/save/save_data.h"
#include "game/events/hero_events.h"
#include "game/gamedata/game_data_holder.h"
#include "game/gamedata/hero_data.h"
#include "game/gamedata/perk_data.h"
#include "game/heroes/hero/hero_manager.h"
#include "game/heroes/progress.h"

namespace Qel::Hero {

using GameData::Tables;

namespace {

/// An event hero keeps up with this many of the player's best.
constexpr int EventHeroPeerCount = 4;

} // namespace

BaseHero::BaseHero(std::shared_ptr<GameData::HeroData> data, int level, int rank, std::string heroId)
    : BaseHero(std::move(data), level, rank, std::move(heroId), SaveData::Instance())
{
}

BaseHero::BaseHero(std::shared_ptr<GameData::HeroData> data, int level, int rank, std::string heroId,
                   IItemDataProvider& itemProvider)
    : Data(std::move(data)),
      Id(std::move(heroId)),
      Rank(rank),
      StartingLevel(Progress::ClampLevel(level)),
      IsNew(true),
      ItemDataProvider(itemProvider.GetLink())
{
    // Comes before the health, which is taken from the clamped level. A new hero wears nothing
    // yet, so the maximum without items is enough.
    SetLevel(level);
    CurrentHealth = static_cast<float>(GetMaxHealthWihoutItems(Level));
    Prepare();
    // The early stop relies on thresholds in ascending order. With 10, 20 and 30, a hero of level
    // 20 and rank 0 passes two and gets rank 2.
    for (const int threshold : Tables().HeroEvolveData.Data.EvolveRanks) {
        if (Level < threshold) {
            break;
        }
        ++Rank;
    }
    // Taken after the loop, so the ranks granted by it count as ranks the hero joined with.
    StartingRank = Rank;
}

// Health is not copied and stays 0, so the clone counts as dead until SetupCloned fills it.
BaseHero::BaseHero(const BaseHero& hero, IItemDataProvider& dataProvider)
    : Data(hero.Data),
      Id(hero.Id),
      Rank(hero.Rank),
      EquippedItemIds(hero.EquippedItemIds),
      ClassSlotUnlocked(hero.ClassSlotUnlocked),
      ItemDataProvider(dataProvider.GetLink())
{
    SetLevel(hero.Level);
}

void BaseHero::Setup(std::string id, IItemDataProvider& dataProvider)
{
    ItemDataProvider = dataProvider.GetLink();
    // Looked up before the id is moved from; an unknown id throws here and leaves Id as it was.
    Data = Tables().HeroData.Data.at(id);
    Id = std::move(id);
    Prepare();
    // The saved health was taken against the maximum with the party's perks, which the next perks give back.
    HealthAwaitsPerks = true;
}

void BaseHero::SetupCloned()
{
    Prepare();
    CurrentHealth = static_cast<float>(GetMaxHealth(Level));
}

// The perk is set before the item stats, because the perk that GetPerk returns combines the hero's
// own with the effects of its items.
void BaseHero::Prepare()
{
    Looks = Combat::FighterLooks(Data->PoseAtlas, Data->Reaction);
    Perk = Tables().PerkData.Data.GetOr(Data->Perk);
    CalculateItemStats();
}

void BaseHero::SetAsEventHero()
{
    IsEventHero = true;
    RefreshEventLevel();
    // Drops earlier subscriptions, so a repeated call does not refresh twice per message. The
    // handlers capture this, so they must not outlive the hero.
    TemporaryLevelRefreshListener.Clear();
    Bus::Subscribe<Events::HeroLeveledUp>(TemporaryLevelRefreshListener, [this] { RefreshEventLevel(); });
    Bus::Subscribe<Events::HeroAcquired>(TemporaryLevelRefreshListener, [this] { RefreshEventLevel(); });
}

void BaseHero::RefreshEventLevel()
{
    // The level goes first, since the full health set next depends on it.
    SetLevel(HeroManager::Instance().GetTopHeroesAverageLevel(EventHeroPeerCount));
    CurrentHealth = static_cast<float>(GetMaxHealth(Level));
}

void BaseHero::SetLevel(int level)
{
    Level = Progress::ClampLevel(level);
}

int BaseHero::CompareLevel(const BaseHero& hero, const BaseHero& otherHero)
{
    return Progress::Compare(hero.Level, otherHero.Level);
}

int BaseHero::CompareRarity(const BaseHero& hero, const BaseHero& otherHero)
{
    return Progress::Compare(hero.GetRarity(), otherHero.GetRarity());
}

int BaseHero::ComparePower(const BaseHero& hero, const BaseHero& otherHero)
{
    return Progress::Compare(hero.GetPower(), otherHero.GetPower());
}

// Builds a new set on each call, with locks that reflect the level at that moment; a set made
// earlier does not unlock when the hero levels up. A hero may lack either move, hence the checks.
Combat::MoveSet BaseHero::GenerateMoves() const
{
    Combat::MoveSet moves =
        Combat::CombatMove::CreateSet(Data->AttackAbility, Data->SpecialAbility, Data->UltimateAbility);
    if (const auto special = moves.GetOr(Combat::MoveSlot::Special)) {
        special->SetLocked(!IsSpecialSkillUnlocked());
    }
    if (const auto ultimate = moves.GetOr(Combat::MoveSlot::Ultimate)) {
        ultimate->SetLocked(!IsUltimateSkillUnlocked());
    }
    return moves;
}

bool BaseHero::IsSpecialSkillUnlocked() const
{
    return Level >= Data->SpecialUnlockLevel;
}

bool BaseHero::IsUltimateSkillUnlocked() const
{
    return Level >= Data->UltimateUnlockLevel;
}

std::string BaseHero::GetName() const
{
    return Data->Name;
}

GameData::ClassType BaseHero::GetClass() const
{
    return Data->Class;
}

std::string BaseHero::GetFaceAddress() const
{
    return Data->FaceSprite;
}

GameData::RarityType BaseHero::GetRarity() const
{
    return Data->Rarity;
}

std::string BaseHero::GetDescription() const
{
    return Data->Flavour;
}

void ReadJsonValue(const Json& json, BaseHero& hero)
{
    JsonFields fields;
    hero.DescribeJson(fields);
    fields.Read(json, JsonErrors::Throw);
    // The fields are read straight into Level, past SetLevel, so the value is passed through it
    // once more to be clamped.
    hero.SetLevel(hero.GetLevel());
}

} // namespace Qel::Hero
