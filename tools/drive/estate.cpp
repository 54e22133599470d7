#include "drive/estate.h"

#include "drive/stage.h"
#include "foundation/json_convert.h"
#include "game/base/buildings/building_manager.h"
#include "game/base/buildings/team_selection_building.h"
#include "game/combat/managers/combat_speed_manager.h"
#include "game/core/backend/playfab_manager.h"
#include "game/core/save/feature_lock_manager.h"
#include "game/core/save/save_data.h"
#include "game/economy/currency/currency_manager.h"
#include "game/gamedata/building_data.h"
#include "game/gamedata/district_data.h"
#include "game/gamedata/game_data_holder.h"
#include "game/gamedata/mission_data.h"
#include "game/heroes/hero/base_hero.h"
#include "game/heroes/hero/hero_manager.h"
#include "game/heroes/item/item_manager.h"
#include "game/liveops/daily/daily_rewards_manager.h"
#include "game/liveops/player/player_level_manager.h"
#include "game/liveops/timed_events/timed_events_manager.h"
#include "game/store/shops/shop_building.h"
#include "game/tutorial/tutorial_data.h"
#include "game/tutorial/tutorial_manager.h"

#include <algorithm>

namespace Qel::Drive {
namespace {

constexpr const char* Source = "estate";

void Require(bool exists, std::string_view kind, std::string_view name)
{
    if (!exists) {
        throw DriveError(fmt::format("The estate names no known {}: \"{}\"", kind, name));
    }
}

int IntOrZero(const Json& value)
{
    return value.IsNull() ? 0 : value.AsInt();
}

void PlaceBuildings(const Json& buildings)
{
    for (const auto& [slot, id] : buildings.Members()) {
        SaveData::Instance().DeleteBuildingData(slot);
        if (!id.IsNull()) {
            Require(GameData::Tables().BuildingData.Data.contains(id.AsString()), "building", id.AsString());
            Base::BuildingManager::Instance().CreateAndWriteToSaveData(slot, id.AsString());
        }
    }
}

void AddHeroes(const Json& heroes)
{
    SaveData& save = SaveData::Instance();
    for (const auto& [id, progress] : heroes.Members()) {
        if (!save.ContainsHero(id)) {
            Hero::HeroManager::Instance().TryCreateAndAddHero(id, 0, Source, /*isNew*/ false,
                                                              /*ignoreStorageCap*/ true);
        }
        const std::shared_ptr<Hero::BaseHero> hero = save.ReadDataHero(id);
        Require(hero != nullptr, "hero", id);
        ReadJson(progress, *hero);
        hero->Setup(id, save);
    }
}

/// A hero whose health the estate does not give is whole, with the perks of the party it ends in.
void HealHeroes(const Json& heroes)
{
    if (const auto tower = Base::BuildingManager::Instance().GetTeamSelectionBuilding()) {
        tower->ApplyPerkBonuses();
    }
    for (const auto& [id, progress] : heroes.Members()) {
        if (!progress.Contains("CurrentHealth")) {
            const std::shared_ptr<Hero::BaseHero> hero = SaveData::Instance().ReadDataHero(id);
            hero->SetHealth(static_cast<float>(hero->GetMaxHealth()));
        }
    }
}

void AddItems(const Json& items)
{
    for (const Json& item : items.Items()) {
        const std::string id = item.At("Id").AsString();
        const auto rarity =
            item.Contains("Rarity") ? FromJson<GameData::RarityType>(item["Rarity"]) : GameData::RarityType::Common;
        Require(Item::ItemManager::Instance().TryCreateAndAddItem(id, IntOrZero(item["Level"]), rarity, Source,
                                                                  /*overflow*/ true) != nullptr,
                "item", id);
    }
}

void FormParty(const Json& heroIds)
{
    const auto tower = std::dynamic_pointer_cast<Base::TeamSelectionBuilding>(
        SaveData::Instance().GetFirstBuildingOfType(Base::BuildingType::TeamSelection));
    Require(tower != nullptr, "building for its party", "watchtower");
    tower->ClearParty();
    int position = 0;
    for (const Json& id : heroIds.Items()) {
        tower->AddToSlot(position++, id.AsString());
    }
}

void WinMissions(const Json& missions)
{
    for (const auto& [id, stars] : missions.Members()) {
        Require(GameData::Tables().MissionData.Data.contains(id), "mission", id);
        SaveData::Instance().WriteData("mission_state_" + id, stars.AsInt());
    }
}

/// The keys of the save's numbers that an estate may set: balances, cleared districts, experience and the fight's auto
/// play. A key that the game never reads would leave the estate silently short of what it says.
bool IsEstateIntKey(std::string_view key)
{
    const auto& balances = Currency::CurrencyManager::Instance().CurrencySaveKeys.Values();
    return std::ranges::find(balances, key) != balances.end() || GameData::Tables().DistrictData.Data.contains(key) ||
           key == Player::PlayerLevelManager::PlayerExperienceSaveKey || key == Combat::CombatSpeedManager::autoSaveKey;
}

bool IsEstateStringKey(std::string_view key)
{
    return key == Onboarding::TutorialManager::CompletedChaptersSaveKey ||
           key == Onboarding::TutorialManager::StartedTutorialsSaveKey ||
           key == Onboarding::TutorialManager::ShownChaptersSaveKey ||
           key == TimedEvents::TimedEventsManager::EventsSeenSaveKey ||
           key == FeatureLockManager::UnlockedFeaturesSaveKey;
}

void WriteInts(const Json& values)
{
    for (const auto& [key, value] : values.Members()) {
        Require(IsEstateIntKey(key), "key of the save's numbers", key);
        SaveData::Instance().WriteData(key, value.AsInt());
    }
}

/// Many of the save's strings hold JSON, which is easier to write as it is.
void WriteStrings(const Json& values)
{
    for (const auto& [key, value] : values.Members()) {
        Require(IsEstateStringKey(key), "key of the save's texts", key);
        SaveData::Instance().WriteData(key, value.IsString() ? value.AsString() : value.Write());
    }
}

/// The days claimed of each login track, the last of them just now, so that no reward greets the player today.
void ClaimLoginRewards(const Json& tracks)
{
    using DailyRewards::DailyRewardSaveData;
    using DailyRewards::FirstWeekDailyRewardSaveData;
    SaveData& save = SaveData::Instance();
    const std::string now = std::to_string(PlayfabManager::Instance().ServerTime.Ticks());
    for (const auto& [track, days] : tracks.Members()) {
        if (track == "FirstWeek") {
            save.WriteData(FirstWeekDailyRewardSaveData::LastDayClaimedKey, days.AsInt());
            save.WriteData(FirstWeekDailyRewardSaveData::LastClaimedOnKey, now);
        } else if (track == "Calendar") {
            save.WriteData(DailyRewardSaveData::LastDayClaimedKey, days.AsInt());
            save.WriteData(DailyRewardSaveData::LastClaimedOnKey, now);
        } else {
            throw DriveError(fmt::format("The estate's login rewards have no track \"{}\"", track));
        }
    }
}

/// "Completed" marks every chapter of the tutorial as done, besides those that the save names already.
void FinishTutorial(const Json& state)
{
    if (state.AsString() != "Completed") {
        throw DriveError(fmt::format("The estate's tutorial can only be \"Completed\", not \"{}\"", state.AsString()));
    }
    const auto key = Onboarding::TutorialManager::CompletedChaptersSaveKey;
    const std::string saved = SaveData::Instance().ReadDataAsString(key);
    auto chapters = saved.empty() ? std::vector<std::string>{} : ParseJson<std::vector<std::string>>(saved);
    for (const std::string& id : Onboarding::TutorialDataObject::Instance().TutorialChapters().Keys()) {
        if (std::ranges::count(chapters, id) == 0) {
            chapters.push_back(id);
        }
    }
    SaveData::Instance().WriteData(key, WriteJson(chapters));
}

/// The shops were rolled when their buildings were placed, against a roster and a tutorial that the estate only
/// filled in afterwards: they would offer heroes the player owns, at a newcomer's levels. They are rolled again now.
void RollShops()
{
    for (const auto& [slot, building] : SaveData::Instance().DataBuilding) {
        if (const auto shop = std::dynamic_pointer_cast<Base::ShopBuilding>(building)) {
            // The shops' own refreshes also report to analytics, which a journey reads: this roll is not a player's.
            shop->ShopBuilding::Refresh(false, "free");
        }
    }
}

struct Section {
    std::string_view Name;
    void (*Apply)(const Json&);
};

/// In the order in which they are applied.
constexpr Section Sections[] = {
    {"Buildings", PlaceBuildings}, {"Items", AddItems},          {"Heroes", AddHeroes},
    {"Party", FormParty},          {"Missions", WinMissions},    {"Ints", WriteInts},
    {"Strings", WriteStrings},     {"Tutorial", FinishTutorial}, {"LoginRewards", ClaimLoginRewards}};

} // namespace

void ApplyEstate(const Json& estate)
{
    for (const auto& [name, value] : estate.Members()) {
        Require(name == "Extends" || std::ranges::count(Sections, name, &Section::Name) > 0, "member", name);
    }
    for (const Section& section : Sections) {
        if (const Json* value = estate.Find(section.Name)) {
            section.Apply(*value);
        }
    }
    if (const Json* heroes = estate.Find("Heroes")) {
        HealHeroes(*heroes);
    }
    RollShops();
}

} // namespace Qel::Drive
