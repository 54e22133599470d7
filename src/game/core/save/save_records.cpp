// The part of the save store that reaches into the features. Each record's form belongs to its own feature.
#include "foundation/json_convert.h"
#include "foundation/log.h"
#include "foundation/string_utility.h"
#include "game/arena/pvp/pvp_parties.h"
#include "game/base/buildings/production_building.h"
#include "game/core/save/save_data.h"
#include "game/economy/currency/currency_manager.h"
#include "game/gamedata/game_data_holder.h"
#include "game/gamedata/hero_data.h"
#include "game/heroes/hero/base_hero.h"
#include "game/heroes/hero/hero_manager.h"
#include "game/heroes/item/base_item.h"
#include "game/heroes/item/item_manager.h"
#include "game/liveops/goals/goal.h"
#include "game/liveops/goals/goals_manager.h"
#include "game/missions/rules/mission.h"
#include "game/social/gifts/friends_gifting_manager.h"
#include "game/social/mail/mail.h"
#include "game/social/mail/mail_manager.h"

#include <algorithm>
#include <utility>

namespace Qel::UserData {

SaveData::SaveData()
    : DefensivePlayerTeam(std::make_shared<PvP::DefensivePvPParty>()), Unreadable(std::make_unique<KeptRecords>())
{
}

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

/// Reads a record of entries entry by entry into `value` (a list, a map, or a record of them), if the save holds it;
/// what cannot be read is kept in `kept`.
template <class T>
bool ReadEntries(const Records& records, std::string_view key, T& value, JsonKeptEntries& kept)
{
    bool held = false;
    ReadRecord(records, key, [&](const std::string& text) {
        T read{};
        ReadJsonEntries(Json::Parse(text), read, kept);
        value = std::move(read);
        SaveData::TellUnreadable(key, kept);
        held = true;
    });
    return held;
}

/// Reads a map of objects by their keys entry by entry, in place of what `map` held, and takes in those that are not
/// null, each through `take`, which refuses one that names nothing of the tables by throwing: that one is kept too.
template <class Map>
void ReadOwned(const Records& records, std::string_view key, Map& map, JsonKeptEntries& kept,
               const std::function<void(const typename Map::key_type&, typename Map::mapped_type&)>& take)
{
    ReadRecord(records, key, [&](const std::string& text) {
        const Json record = Json::Parse(text);
        map.clear();
        // Member by member, so that one kept is kept under its own name, however a hand wrote its key ("07", " 7").
        for (const auto& [name, member] : record.Members()) {
            if (member.IsNull()) {
                continue;
            }
            try {
                const auto id = FromJson<typename Map::key_type>(Json(name));
                if (map.Find(id) != nullptr) {
                    throw JsonError("a second entry of the same key");
                }
                auto entry = FromJson<typename Map::mapped_type>(member);
                take(id, entry);
                map.Set(id, std::move(entry));
            } catch (const std::exception& error) {
                JsonDetail::KeepOrThrow(&kept, {{}, std::string(name), member, {}}, name, error);
            }
        }
        SaveData::TellUnreadable(key, kept);
    });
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
    Unreadable->clear();

    if (!wasReset) {
        ReadProgress(records);
    }
    ReadMailAndGifts(records);
}

void SaveData::TellUnreadable(std::string_view record, const JsonKeptEntries& kept)
{
    for (const JsonKeptEntries::Entry& entry : kept.Entries()) {
        Log::Warning("{}/{}; the entry is kept as it stands, and the rest of the save loads", record, entry.Why);
    }
}

JsonKeptEntries& SaveData::KeptOf(std::string_view record)
{
    return (*Unreadable)[record];
}

bool SaveData::KeepsUnreadable(std::string_view record, std::string_view key) const
{
    const JsonKeptEntries* kept = Unreadable->Find(record);
    return kept && kept->HoldsKey(key);
}

void SaveData::WriteBackUnreadable(Records& records) const
{
    for (const auto& [key, kept] : *Unreadable) {
        if (std::string* text = records.Find(key); text && !kept.IsEmpty()) {
            Json written = Json::Parse(*text);
            kept.WriteInto(written);
            *text = written.Write();
        }
    }
}

/// The order matters: buildings and the arena team name heroes, and heroes name items.
void SaveData::ReadProgress(const Records& records)
{
    ReadEntries(records, SaveDataKeyString, DataString, KeptOf(SaveDataKeyString));
    ReadEntries(records, SaveDataKeyInt, DataInt, KeptOf(SaveDataKeyInt));
    ReadEntries(records, SaveDataKeyFloat, DataFloat, KeptOf(SaveDataKeyFloat));

    ReadOwned(records, SaveDataKeyItem, DataItem, KeptOf(SaveDataKeyItem),
              [](int instanceId, const std::shared_ptr<Item::BaseItem>& item) { item->Setup(instanceId); });

    // The last loading step sets the heroes up.
    ReadOwned(records, SaveDataKeyHero, DataHero, KeptOf(SaveDataKeyHero),
              [](const std::string& id, const std::shared_ptr<Hero::BaseHero>&) {
                  if (!GameData::Tables().HeroData.Data.contains(id)) {
                      throw JsonError("no hero of the tables has this id");
                  }
              });

    ReadRecord(records, SaveDataKeyBuilding, [this](const std::string& text) {
        JsonKeptEntries& kept = KeptOf(SaveDataKeyBuilding);
        DataBuilding = Base::BaseBuilding::DeserializeMany(text, &kept);
        SaveData::TellUnreadable(SaveDataKeyBuilding, kept);
    });

    ReadEntries(records, SaveDataKeyGoals, GoalsManager::Instance().GoalsData, KeptOf(SaveDataKeyGoals));

    ReadRecord(records, SaveDataKeyPvPTeam, [this](const std::string& text) {
        const Json team = Json::Parse(text);
        if (const Json* heroes = team.IsObject() ? team.Find("Heroes") : nullptr) {
            DefensivePlayerTeam->Parse(*heroes);
        }
    });
}

void SaveData::ReadMailAndGifts(const Records& records)
{
    const std::string_view box = MailSystem::MailSaveHandler::MailSaveKey;
    std::vector<MailSystem::MailManager::MailPtr> mail;
    JsonKeptEntries& keptMail = KeptOf(box);
    bool held = false;
    // Mail by mail, each with its rewards made: one that the game cannot give, as an earlier game took in from the
    // server, is kept as it stood.
    ReadRecord(records, box, [&](const std::string& text) {
        const Json record = Json::Parse(text);
        const Json none = Json::Array();
        std::size_t index = 0;
        for (const Json& item : (record.IsNull() ? none : record).Items()) {
            try {
                auto read = FromJson<MailSystem::MailManager::MailPtr>(item);
                if (read) {
                    read->MakeRewards();
                    mail.push_back(std::move(read));
                }
            } catch (const std::exception& error) {
                JsonDetail::KeepOrThrow(&keptMail, {{}, std::nullopt, item, {}}, std::to_string(index), error);
            }
            ++index;
        }
        SaveData::TellUnreadable(box, keptMail);
        held = true;
    });
    if (held) {
        MailSystem::MailManager::Instance().OnMailLoaded(std::move(mail));
    }

    for (const std::string_view key : {"FreeGifts", "PremiumGifts"}) {
        ReadRecord(records, key, [&](const std::string& text) {
            JsonKeptEntries& kept = KeptOf(key);
            Social::FriendsGiftingManager::Instance().LoadTimedGiftsRecord(key, text, kept);
            SaveData::TellUnreadable(key, kept);
        });
    }
    ReadRecord(records, Social::FriendsGiftingManager::ClaimsSaveKey,
               [](const std::string& text) { Social::FriendsGiftingManager::Instance().LoadClaimsRecord(text); });
}

Records SaveData::GenerateMailAndGifts()
{
    Records records = MailSystem::MailManager::Instance().SaveHandler.GenerateRecords();
    Social::FriendsGiftingManager::Instance().WriteRecords(records);
    Instance().WriteBackUnreadable(records);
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
    WriteBackUnreadable(records);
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
    Unreadable->clear();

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
