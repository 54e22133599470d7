// The rewards that come by the piece: items, heroes and chests.
#include "foundation/random.h"
#include "game/base/buildings/building_manager.h"
#include "game/base/buildings/team_selection_building.h"
#include "game/core/audio/sfx_type.h"
#include "game/economy/rewards/lootbox_manager.h"
#include "game/gamedata/game_data_holder.h"
#include "game/gamedata/hero_data.h"
#include "game/gamedata/item_data.h"
#include "game/gamedata/item_scaling_data.h"
#include "game/gamedata/lootbox_data.h"
#include "game/gamedata/mission_rewards_data.h"
#include "game/heroes/hero/hero_manager.h"
#include "game/heroes/item/item_manager.h"
#include "game/liveops/goals/goals_manager.h"
#include "game/missions/rewards/reward_kinds.h"

#include <algorithm>
#include <iterator>

namespace Qel::Missions {
namespace {

using Currency::GainType;
using GameData::HeroData;
using GameData::ItemData;
using GameData::LootboxData;
using GameData::RarityType;
using GameData::Tables;

// Searches the table anew on each call. The result is null when no item has the row's id, so
// callers check it or pass it through TextOf.
std::shared_ptr<ItemData> FindItem(const GameData::MissionRewardsData& row)
{
    return Tables().ItemData.Data.GetOr(row.RewardId);
}

std::shared_ptr<HeroData> FindHero(const GameData::MissionRewardsData& row)
{
    return Tables().HeroData.Data.GetOr(row.RewardId);
}

/// A text member of the record, such as its picture's address or its title's key.
template <class Record, class Text>
std::string TextOf(const std::shared_ptr<Record>& record, Text Record::* field)
{
    // A missing record gives an empty text, which lets the getters below pass on a lookup
    // unchecked.
    return record ? (*record).*field : std::string();
}

} // namespace

bool ItemMissionReward::HasReward() const
{
    // Of no rarity that a thing can have, it would be an item of no stats.
    return FindItem(*Data) != nullptr &&
           std::ranges::find(GameData::Rarities, Data->RewardRarity) != std::end(GameData::Rarities);
}

std::string ItemMissionReward::GetIcon() const
{
    return TextOf(FindItem(*Data), &ItemData::Sprite);
}

std::string ItemMissionReward::GetTitle() const
{
    return TextOf(FindItem(*Data), &ItemData::Name);
}

std::string ItemMissionReward::GetDescription() const
{
    return TextOf(FindItem(*Data), &ItemData::Description);
}

std::string ItemMissionReward::GetSubtitle() const
{
    return TextOf(FindItem(*Data), &ItemData::EffectPreview);
}

// The ranges come in a fixed order, first stat then second, at the row's rarity. They follow
// Level, so values read before Randomize can differ from those of the item that is awarded.
std::vector<FormatArg> ItemMissionReward::GetSubtitleValues() const
{
    const auto item = FindItem(*Data);
    if (!item) {
        return {};
    }
    return {item->GetMinMaxValues(item->FirstStatType, Data->RewardRarity, Level),
            item->GetMinMaxValues(item->SecondStatType, Data->RewardRarity, Level)};
}

// Settles Level, which counts from 1, and marks it as rolled so that Award keeps the level that
// was shown. An unknown item has no fallback here, so HasReward must hold first.
void ItemMissionReward::Randomize()
{
    // MaxLevel counts from 0, hence the 1 added: with a MaxLevel of 19, a roll of 23 is cut to 20.
    // A fixed level is cut likewise, and one below 1 is raised to 1.
    const int highestLevel = Tables().ItemData.Data.at(Data->RewardId)->MaxLevel + 1;
    Level = std::min(Data->IsLevelFixed ? std::max(1, Data->Level) : RollLevel(), highestLevel);
    IsRolled = true;
}

// Rolls near the level of the party's strongest hero. With offsets of -3 and 1 and a top hero
// stored at level 9, partyTop is 10, high is 11 and low is 8.
int ItemMissionReward::RollLevel() const
{
    const GameData::LevelOffset offset = Tables().ItemRewardScaling.Data.GetMissionLvlOffset(Data->RewardRarity);
    const auto party = BuildingManager::Instance().GetTeamSelectionBuilding();
    // Without the building the party counts as 0, and the offset and Level alone set the range.
    const int partyTop = party ? party->GetCurrentHeroMaxLevelInParty() + 1 : 0;
    // The Level held so far is a floor for the top of the range, so a weak party cannot pull the
    // top below it.
    const int high = std::max(offset.Max + partyTop, Level);
    // Min is added to high, not to the party's level, so it has to be zero or negative for low to
    // stay at or under high.
    const int low = std::max(high + offset.Min, 1);
    return Random::Shared().Range(low, high + 1);
}

// An ordinary item is paid for full stars or for the extra; one that is not ordinary passes on
// each call.
void ItemMissionReward::Award(const RewardOccasion& occasion)
{
    if (Ordinary && !occasion.HasFullStars() && !occasion.Extra) {
        return;
    }
    // The screen that shows an item rolls it, but loot is given without a screen.
    if (!IsRolled) {
        Randomize();
    }
    // A daily reward pays the row's own level, whatever was rolled. The manager is given levels
    // from 0, so level 8 goes in as 7, and both 0 and 1 as 0.
    const int level = occasion.GainType == GainType::DailyReward ? Data->Level : Level;
    Item::ItemManager::Instance().TryCreateAndAddItem(Data->RewardId, std::max(level - 1, 0), Data->RewardRarity,
                                                      GetSource(occasion.GainType));
    RecordEarned(occasion, Data->RewardId);
    // Only an item won by finishing a mission moves this goal on; other gains end with
    // RecordEarned.
    if (occasion.GainType == GainType::MissionFinished) {
        Goals::GoalsManager::Instance().IterateGoalProgress(GameData::GoalConditionType::ItemWon, 1);
    }
}

bool HeroMissionReward::HasReward() const
{
    return FindHero(*Data) != nullptr;
}

// False for a hero whom the player already has. Award does not repeat the test.
bool HeroMissionReward::IsApplicable() const
{
    return !Hero::HeroManager::Instance().HasHero(Data->RewardId);
}

RarityType HeroMissionReward::GetRarity() const
{
    const auto hero = FindHero(*Data);
    return hero ? hero->Rarity : RarityType::None;
}

std::string HeroMissionReward::GetIcon() const
{
    return TextOf(FindHero(*Data), &HeroData::FaceSprite);
}

std::string HeroMissionReward::GetTitle() const
{
    return TextOf(FindHero(*Data), &HeroData::Name);
}

std::string HeroMissionReward::GetDescription() const
{
    return TextOf(FindHero(*Data), &HeroData::Flavour);
}

void HeroMissionReward::Award(const RewardOccasion& occasion)
{
    // Unlike an ordinary item or chest, an ordinary hero is not paid for the extra alone.
    if (Ordinary && !occasion.HasFullStars()) {
        return;
    }
    // An earned hero joins even over the roster's cap: by now the claim that gives him is stored, and a refusal here
    // would lose him for good. Only a purchase, which can still be called off, is held to the cap.
    Hero::HeroManager::Instance().TryCreateAndAddHero(Data->RewardId, GetJoiningLevel(), GetSource(occasion.GainType),
                                                      /*isNew*/ true, /*ignoreStorageCap*/ true);
    RecordEarned(occasion, Data->RewardId);
}

// The row counts levels from 1 and the roster from 0: a row of 5 joins at 4, and rows of 0 and 1
// both at 0.
int HeroMissionReward::GetJoiningLevel() const
{
    return std::max(Data->Level - 1, 0);
}

bool IsHeroReward(const IMissionReward& reward)
{
    return dynamic_cast<const HeroMissionReward*>(&reward) != nullptr;
}

// The chest is looked up once, and through Data, since rewardsData has already been moved into the
// base. Lootbox stays null for an unknown id, which the getters allow for.
LootboxMissionReward::LootboxMissionReward(RewardRowPtr rewardsData, bool ordinary)
    : MissionReward(std::move(rewardsData), ordinary), Lootbox(Tables().LootboxData.Data.GetOr(Data->RewardId))
{
}

// An unknown chest passes for Common, where an unknown hero has the rarity None.
RarityType LootboxMissionReward::GetRarity() const
{
    return Lootbox ? Lootbox->Rarity : RarityType::Common;
}

std::string LootboxMissionReward::GetIcon() const
{
    return TextOf(Lootbox, &LootboxData::IconSmall);
}

std::string LootboxMissionReward::GetTitle() const
{
    return TextOf(Lootbox, &LootboxData::Title);
}

std::string LootboxMissionReward::GetDescription() const
{
    return TextOf(Lootbox, &LootboxData::Description);
}

void LootboxMissionReward::Award(const RewardOccasion& occasion)
{
    // An ordinary chest follows the extra or full stars. One that is not ordinary is given on the
    // first completion only, whatever the stars.
    if (Ordinary ? occasion.Extra || occasion.HasFullStars() : occasion.FirstCompletion) {
        IAP::LootboxManager::Instance().GiveLootbox(Data->RewardId, "reward", SfxType::LootboxOpenEpic);
        RecordEarned(occasion, Data->RewardId);
    }
}

} // namespace Qel::Missions
