// The player's whole progress. It lives in memory, and is kept on the backend as a few records of JSON text.
#pragma once

#include "foundation/ordered_map.h"
#include "game/core/save/item_data_provider.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Qel {
class Json;
class JsonKeptEntries;
} // namespace Qel
namespace Qel::Base {
class BaseBuilding;
class ProductionBuilding;
enum class BuildingType : int;
} // namespace Qel::Base
namespace Qel::Hero {
class BaseHero;
}
namespace Qel::PvP {
class DefensivePvPParty;
}

namespace Qel::UserData {

/// Record key to the record's text.
using Records = OrderedMap<std::string, std::string>;
/// By the save id of the slot.
using BuildingMap = OrderedMap<std::string, std::shared_ptr<Base::BaseBuilding>>;
/// By hero id.
using HeroMap = OrderedMap<std::string, std::shared_ptr<Hero::BaseHero>>;
/// By instance id.
using ItemMap = OrderedMap<int, std::shared_ptr<Item::BaseItem>>;

/// A write changes memory only, and reaches the backend with PersistentGameState's next upload. A read of a missing
/// key gives the default, or null.
class SaveData : public IItemDataProvider {
public:
    static constexpr std::string_view SaveDataKeyInt = "Ints";
    static constexpr std::string_view SaveDataKeyFloat = "Floats";
    static constexpr std::string_view SaveDataKeyString = "Strings";
    static constexpr std::string_view SaveDataKeyBuilding = "Buildings";
    static constexpr std::string_view SaveDataKeyHero = "Heroes";
    static constexpr std::string_view SaveDataKeyItem = "Items";
    static constexpr std::string_view SaveDataKeyGoals = "GoalsData";
    static constexpr std::string_view SaveDataKeyPvPTeam = "PvPTeam";
    static constexpr std::string_view SaveDataKeyPublicProfile = "PublicProfile";
    static constexpr std::string_view SaveDataKeyPvPDefenseLog = "PvPDefenseLog";

    static SaveData& Instance();

    SaveData();
    ~SaveData() override;

    /// Takes the account's records in; one that is absent leaves its part as it was. Throws for one that cannot be
    /// read, and the half-loaded store must then not be uploaded. A record of entries (the items, the heroes, the box
    /// and the like) is read entry by entry: one that cannot be read, or that names nothing of the tables, is left
    /// out of the game, said once, and kept as it stood to go up again with its record.
    void Load(const Records& records);
    /// A save with no buildings that holds progress (heroes, items, a balance above zero or a mission won), unless a
    /// reset emptied it, has lost them: played as a new game, it would upload a new base over the rest.
    bool HasLostItsBuildings(const Records& records) const;
    /// The seven private records of progress, with the entries that could not be read as they stood.
    Records GenerateDataForUploading() const;
    /// The mailbox and the gifts, which the save reads with the progress and uploads with it. A feature that does not
    /// hold its whole record yet leaves it out.
    static Records GenerateMailAndGifts();
    /// Empties the store and the device's preferences, and makes the next Load start a new game.
    void ClearData();

    void WriteData(std::string_view key, int value);
    void WriteData(std::string_view key, bool value) { WriteData(key, value ? 1 : 0); }
    void WriteData(std::string_view key, float value);
    void WriteData(std::string_view key, std::string_view value);
    void WriteData(std::string_view key, const char* value) { WriteData(key, std::string_view(value)); }
    void WriteData(std::string_view key, std::shared_ptr<Base::BaseBuilding> building);
    void WriteData(std::string_view key, std::shared_ptr<Hero::BaseHero> hero);
    void WriteData(int key, std::shared_ptr<Item::BaseItem> item);
    /// A list as a JSON text; an empty one leaves no key.
    void WriteList(std::string_view key, const std::vector<Json>& entries);

    int ReadDataAsInt(std::string_view key, int defaultValue = 0) const;
    float ReadDataAsFloat(std::string_view key, float defaultValue = 0) const;
    /// Only a stored 1 is true.
    bool ReadDataAsBool(std::string_view key, bool defaultValue = false) const;
    std::string ReadDataAsString(std::string_view key, std::string_view defaultValue = {}) const;
    /// A stored list of ids; a text that is no such list is read as empty, with a warning, so that a bad value
    /// costs only itself.
    std::vector<std::string> ReadDataAsIdList(std::string_view key) const;
    std::shared_ptr<Base::BaseBuilding> ReadDataBuilding(std::string_view key) const;
    std::shared_ptr<Hero::BaseHero> ReadDataHero(std::string_view key) const;
    std::shared_ptr<Item::BaseItem> ReadDataItem(int key) const;

    /// Says once of each entry kept so where it stands in `record`, and why.
    static void TellUnreadable(std::string_view record, const JsonKeptEntries& kept);
    /// Whether the record keeps an entry of this key that could not be read, which a new entry must not take.
    bool KeepsUnreadable(std::string_view record, std::string_view key) const;

    bool ContainsBuilding(std::string_view key) const;
    bool ContainsHero(std::string_view key) const;
    void DeleteBuildingData(std::string_view key);
    void DeleteHero(std::string_view heroId);
    void DeleteItem(int itemId);

    std::shared_ptr<Item::BaseItem> GetItem(int id) const override { return ReadDataItem(id); }
    bool AllowItemEquip() const override { return true; }

    std::shared_ptr<Base::BaseBuilding> GetFirstBuildingOfType(Base::BuildingType type,
                                                               bool onlyConstructed = false) const;
    std::vector<std::shared_ptr<Base::ProductionBuilding>> GetAllProductionBuildings() const;

    /// The device's own preferences, which are never uploaded. Each setter saves them at once.
    static void SetLocalString(std::string_view key, std::string_view value);
    static std::string GetLocalString(std::string_view key);
    static void SetLocalBool(std::string_view key, bool value);
    static bool GetLocalBool(std::string_view key, bool defaultValue = false);
    static void SetLocalInt(std::string_view key, int value);
    static int GetLocalInt(std::string_view key, int defaultValue = 0);
    static void SetLocalFloat(std::string_view key, float value);
    static float GetLocalFloat(std::string_view key, float defaultValue = 0);
    /// All but UsedAnonLoginKey.
    static void DeleteLocalData();

    /// The preference that says that this device plays on its own account. Were a reset to lose it, the next login
    /// would start the new game on top of the games-service account's save.
    static constexpr std::string_view UsedAnonLoginKey = "PlyfabDeviceLinked";

    /// For anyone to read; only the store changes them.
    OrderedMap<std::string, int> DataInt;
    OrderedMap<std::string, float> DataFloat;
    OrderedMap<std::string, std::string> DataString;
    BuildingMap DataBuilding;
    HeroMap DataHero;
    ItemMap DataItem;
    /// Never null; published as the public team record.
    const std::shared_ptr<PvP::DefensivePvPParty> DefensivePlayerTeam;
    /// The running save is a new game.
    bool IsSaveDataFesh = false;

private:
    using KeptRecords = OrderedMap<std::string, JsonKeptEntries>;

    void ReadProgress(const Records& records);
    void ReadMailAndGifts(const Records& records);
    JsonKeptEntries& KeptOf(std::string_view record);
    void WriteBackUnreadable(Records& records) const;

    bool ForceFreshSave = false;
    /// By record.
    std::unique_ptr<KeptRecords> Unreadable;
};

} // namespace Qel::UserData

namespace Qel {
using UserData::SaveData;
}
