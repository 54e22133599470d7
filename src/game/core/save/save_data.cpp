/*
 * Keeps the player's progress in maps by kind of value, so that an int, a float and a text under
 * one key stand side by side and a read must ask for the kind that was written. Bools travel as
 * the ints 1 and 0, and lists as JSON text among the strings. Buildings, heroes and items are held
 * by shared pointer. The static local functions bypass these maps and go to the device's
 * preferences, where each change is followed by a save.
 */
#include "game/core/save/save_data.h"

#include "engine/platform/preferences.h"
#include "foundation/json_convert.h"
#include "foundation/log.h"
#include "foundation/singleton.h"

namespace Qel::UserData {

SaveData& SaveData::Instance()
{
    return Singleton<SaveData>();
}

void SaveData::WriteData(std::string_view key, int value)
{
    DataInt.Set(key, value);
}

void SaveData::WriteData(std::string_view key, float value)
{
    DataFloat.Set(key, value);
}

void SaveData::WriteData(std::string_view key, std::string_view value)
{
    DataString.Set(key, std::string(value));
}

void SaveData::WriteList(std::string_view key, const std::vector<Json>& entries)
{
    if (entries.empty()) {
        // With the key gone, ReadDataAsIdList gets an empty text and returns an empty list without
        // parsing.
        DataString.erase(std::string(key));
        return;
    }
    Json list = Json::Array();
    for (const Json& entry : entries) {
        list.Append(entry);
    }
    // The text lands in DataString, so a list and a plain string under the same key overwrite each
    // other.
    WriteData(key, list.Write());
}

void SaveData::WriteData(std::string_view key, std::shared_ptr<Base::BaseBuilding> building)
{
    DataBuilding.Set(key, std::move(building));
}

void SaveData::WriteData(std::string_view key, std::shared_ptr<Hero::BaseHero> hero)
{
    DataHero.Set(key, std::move(hero));
}

void SaveData::WriteData(int key, std::shared_ptr<Item::BaseItem> item)
{
    DataItem.Set(key, std::move(item));
}

int SaveData::ReadDataAsInt(std::string_view key, int defaultValue) const
{
    return DataInt.GetOr(key, defaultValue);
}

float SaveData::ReadDataAsFloat(std::string_view key, float defaultValue) const
{
    return DataFloat.GetOr(key, defaultValue);
}

bool SaveData::ReadDataAsBool(std::string_view key, bool defaultValue) const
{
    // The default takes the same road as a stored value: a missing key with default true gives 1,
    // hence true, while a stored 2 is false whatever the default.
    return ReadDataAsInt(key, defaultValue ? 1 : 0) == 1;
}

std::string SaveData::ReadDataAsString(std::string_view key, std::string_view defaultValue) const
{
    return DataString.GetOr(key, std::string(defaultValue));
}

std::vector<std::string> SaveData::ReadDataAsIdList(std::string_view key) const
{
    const std::string text = ReadDataAsString(key);
    // An empty text is no JSON, and would otherwise end in the warning below although a missing
    // key is the normal form of an empty list.
    if (text.empty()) {
        return {};
    }
    try {
        return ParseJson<std::vector<std::string>>(text);
    } catch (const std::exception& error) {
        Log::Warning("The saved \"{}\" is not a list of ids, and is read as empty: {}", key, error.what());
        return {};
    }
}

std::shared_ptr<Base::BaseBuilding> SaveData::ReadDataBuilding(std::string_view key) const
{
    // The caller shares the stored building, so what it changes through the pointer is changed in
    // the store too, with no further write.
    return DataBuilding.GetOr(key);
}

std::shared_ptr<Hero::BaseHero> SaveData::ReadDataHero(std::string_view key) const
{
    return DataHero.GetOr(key);
}

std::shared_ptr<Item::BaseItem> SaveData::ReadDataItem(int key) const
{
    return DataItem.GetOr(key);
}

bool SaveData::ContainsBuilding(std::string_view key) const
{
    return DataBuilding.contains(key);
}

bool SaveData::ContainsHero(std::string_view key) const
{
    return DataHero.contains(key);
}

void SaveData::DeleteBuildingData(std::string_view key)
{
    DataBuilding.erase(key);
}

void SaveData::DeleteHero(std::string_view heroId)
{
    DataHero.erase(heroId);
}

void SaveData::DeleteItem(int itemId)
{
    DataItem.erase(itemId);
}

void SaveData::SetLocalString(std::string_view key, std::string_view value)
{
    Preferences::Instance().SetString(key, value);
    Preferences::Instance().Save();
}

std::string SaveData::GetLocalString(std::string_view key)
{
    return Preferences::Instance().GetString(key);
}

void SaveData::SetLocalBool(std::string_view key, bool value)
{
    SetLocalInt(key, value ? 1 : 0);
}

bool SaveData::GetLocalBool(std::string_view key, bool defaultValue)
{
    return GetLocalInt(key, defaultValue ? 1 : 0) == 1;
}

void SaveData::SetLocalInt(std::string_view key, int value)
{
    Preferences::Instance().SetInt(key, value);
    Preferences::Instance().Save();
}

int SaveData::GetLocalInt(std::string_view key, int defaultValue)
{
    return Preferences::Instance().GetInt(key, defaultValue);
}

void SaveData::SetLocalFloat(std::string_view key, float value)
{
    Preferences::Instance().SetFloat(key, value);
    Preferences::Instance().Save();
}

float SaveData::GetLocalFloat(std::string_view key, float defaultValue)
{
    return Preferences::Instance().GetFloat(key, defaultValue);
}

void SaveData::DeleteLocalData()
{
    // Must be read before DeleteAll, which wipes this flag with the rest.
    const bool playsOnDeviceAccount = GetLocalBool(UsedAnonLoginKey);
    Preferences& preferences = Preferences::Instance();
    preferences.DeleteAll();
    if (playsOnDeviceAccount) {
        // Stored as the int 1, the form GetLocalBool reads as true. When the flag was not set the
        // key stays absent, which reads as false.
        preferences.SetInt(UsedAnonLoginKey, 1);
    }
    // One save after both steps, so that the wipe is not saved here without the flag.
    preferences.Save();
}

} // namespace Qel::UserData
