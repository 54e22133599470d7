// The part of the save store that reaches into the features. Each record's form belongs to its own feature.
#include "foundation/json_convert.h"
#include "foundation/string_utility.h"
#include "game/arena/pvp/pvp_parties.h"
#include "game/base/buildings/production_building.h"
#include "game/core/save/save_data.h"
#include "game/economy/currency/currency_manager.h"
#include "game/heroes/hero/base_hero.h"
#include "game/heroes/hero/hero_manager.h"
#include "game/heroes/item/base_item.h"
#include "game/heroes/item/item_manager.h"
#include "game/liveops/goals/goal.h"
#include "game/liveops/goals/goals_manager.h"
#include "game/missions/rules/mission.h"
#include "game/social/gifts/friends_gifting_manager.h"
#include "game/social/mail/mail_manager.h"

#include <algorithm>
#include <utility>

namespace Qel::UserData {

SaveData::SaveData() : DefensivePlayerTeam(std::make_shared<PvP::DefensivePvPParty>()) {}

SaveData::~SaveData() = default;

namespace {

const std::string* FindRecord(const Records& records, std::string_view key)
{
    const std::string* text = records.Find(key);
    return text && !IsBlank(*text) ? text : nullptr;
}

/// Hands the record's text to `read` if there is one, and names the record in any error.
void ReadRecord(const Records& records, std::string_view key, const std::function<void(const std::string&)>& read)
{
    try {
        if (const std::string* text = FindRecord(records, key)) {
            read(*text);
        }
    } catch (const std::exception& error) {
        throw JsonError(key, error);
    }
}

template <class Map>
void ReadMap(const Records& records, std::string_view key, Map& map)
{
    ReadRecord(records, key, [&map](const std::string& text) { map = ParseJson<Map>(text); });
}

/// Leaves out the entries that are null, so that nobody else need test for them.
template <class Map>
Map ParseOwned(const std::string& text)
{
    Map map = ParseJson<Map>(text);
    for (auto entry = map.begin(); entry != map.end();) {
        entry = entry->second ? std::next(entry) : map.erase(entry);
    }
    return map;
}

/// Whether the record holds an entry that is not null.
bool HoldsAny(const Records& records, std::string_view key)
{
    bool holdsAny = false;
    ReadRecord(records, key, [&](const std::string& text) {
        const Json record = Json::Parse(text);
        holdsAny = std::ranges::any_of(record.Members(), [](const JsonMember& entry) { return !entry.Value.IsNull(); });
    });
    return holdsAny;
}

/// Whether the save's numbers hold a balance above zero or a mission won. A reset leaves the balances it empties at
/// zero, and an older game's reset wrote the first missions' states back into the emptied store, unlocked and never
/// won.
bool HoldsEarnings(const Records& records)
{
    const std::vector<std::string> balances = CurrencyManager::Instance().CurrencySaveKeys.Values();
    const auto earned = [&balances](const JsonMember& entry) {
        if (!entry.Value.IsNumber()) {
            return false;
        }
        if (entry.Name.starts_with(Missions::Mission::StateKeyPrefix)) {
            return entry.Value.AsDouble() >= static_cast<int>(Missions::Mission::State::Completed1Star);
        }
        return entry.Value.AsDouble() > 0 && std::ranges::find(balances, entry.Name) != balances.end();
    };
    bool holdsAny = false;
    ReadRecord(records, SaveData::SaveDataKeyInt, [&](const std::string& text) {
        const Json numbers = Json::Parse(text);
        holdsAny = std::ranges::any_of(numbers.Members(), earned);
    });
    return holdsAny;
}

} // namespace

/// Every game has buildings from its first upload on, and a reset empties what it had won with them.
bool SaveData::HasLostItsBuildings(const Records& records) const
{
    if (ForceFreshSave || HoldsAny(records, SaveDataKeyBuilding)) {
        return false;
    }
    return HoldsAny(records, SaveDataKeyHero) || HoldsAny(records, SaveDataKeyItem) || HoldsEarnings(records);
}

void SaveData::Load(const Records& records)
{
    // After a reset the backend may still hold the old game, if the emptied records never reached it.
    const bool wasReset = std::exchange(ForceFreshSave, false);
    // A save with no buildings is a reset, or a game that never went up.
    IsSaveDataFesh = wasReset || !HoldsAny(records, SaveDataKeyBuilding);

    Hero::HeroManager::Instance().CleanUp();
    Item::ItemManager::Instance().CleanUp();
    CurrencyManager::Instance().Reset();

    if (!wasReset) {
        ReadProgress(records);
    }
    ReadMailAndGifts(records);
}

/// The order matters: buildings and the arena team name heroes, and heroes name items.
void SaveData::ReadProgress(const Records& records)
{
    ReadMap(records, SaveDataKeyString, DataString);
    ReadMap(records, SaveDataKeyInt, DataInt);
    ReadMap(records, SaveDataKeyFloat, DataFloat);

    ReadRecord(records, SaveDataKeyItem, [this](const std::string& text) {
        DataItem = ParseOwned<ItemMap>(text);
        for (const auto& [instanceId, item] : DataItem) {
            item->Setup(instanceId);
        }
    });

    // The last loading step sets the heroes up.
    ReadRecord(records, SaveDataKeyHero, [this](const std::string& text) { DataHero = ParseOwned<HeroMap>(text); });

    ReadRecord(records, SaveDataKeyBuilding,
               [this](const std::string& text) { DataBuilding = Base::BaseBuilding::DeserializeMany(text); });

    ReadMap(records, SaveDataKeyGoals, GoalsManager::Instance().GoalsData);

    ReadRecord(records, SaveDataKeyPvPTeam, [this](const std::string& text) {
        const Json team = Json::Parse(text);
        if (const Json* heroes = team.IsObject() ? team.Find("Heroes") : nullptr) {
            DefensivePlayerTeam->Parse(*heroes);
        }
    });
}

void SaveData::ReadMailAndGifts(const Records& records)
{
    ReadRecord(records, MailSystem::MailSaveHandler::MailSaveKey,
               [](const std::string& text) { MailSystem::MailManager::Instance().LoadRecord(text); });

    for (const std::string_view key : {"FreeGifts", "PremiumGifts"}) {
        ReadRecord(records, key, [key](const std::string& text) {
            Social::FriendsGiftingManager::Instance().LoadTimedGiftsRecord(key, text);
        });
    }
    ReadRecord(records, Social::FriendsGiftingManager::ClaimsSaveKey,
               [](const std::string& text) { Social::FriendsGiftingManager::Instance().LoadClaimsRecord(text); });
}

Records SaveData::GenerateMailAndGifts()
{
    Records records = MailSystem::MailManager::Instance().SaveHandler.GenerateRecords();
    Social::FriendsGiftingManager::Instance().WriteRecords(records);
    return records;
}

Records SaveData::GenerateDataForUploading() const
{
    Records records;
    records.Add(SaveDataKeyString, WriteJson(DataString));
    records.Add(SaveDataKeyInt, WriteJson(DataInt));
    records.Add(SaveDataKeyFloat, WriteJson(DataFloat));
    records.Add(SaveDataKeyBuilding, Base::BaseBuilding::ToJson(DataBuilding));

    records.Add(SaveDataKeyHero, WriteJson(DataHero));
    records.Add(SaveDataKeyItem, WriteJson(DataItem));

    records.Add(SaveDataKeyGoals, WriteJson(GoalsManager::Instance().GoalsData));
    return records;
}

void SaveData::ClearData()
{
    DataInt.clear();
    DataFloat.clear();
    DataString.clear();
    // Quietly: the analytics of an edit would count the missions, and so write them back into the emptied store.
    for (int slot = 0; slot < ICombatParty::MaxPartySize; ++slot) {
        DefensivePlayerTeam->KickFromSlot(slot);
    }
    DeleteLocalData();

    for (const auto& building : DataBuilding.Values()) {
        if (building) {
            building->Destroy(/*forUpgrade*/ false);
        }
    }
    DataBuilding.clear();
    DataHero.clear();
    DataItem.clear();
    GoalsManager::Instance().GoalsData = {};

    IsSaveDataFesh = true;
    ForceFreshSave = true;
}

std::shared_ptr<Base::BaseBuilding> SaveData::GetFirstBuildingOfType(Base::BuildingType type,
                                                                     bool onlyConstructed) const
{
    for (const auto& [slotId, building] : DataBuilding) {
        if (building && building->GetBuildingType() == type && (!onlyConstructed || building->Constructed.Get())) {
            return building;
        }
    }
    return nullptr;
}

std::vector<std::shared_ptr<Base::ProductionBuilding>> SaveData::GetAllProductionBuildings() const
{
    std::vector<std::shared_ptr<Base::ProductionBuilding>> generators;
    for (const auto& [slotId, building] : DataBuilding) {
        if (auto generator = std::dynamic_pointer_cast<Base::ProductionBuilding>(building)) {
            generators.push_back(std::move(generator));
        }
    }
    return generators;
}

} // namespace Qel::UserData
