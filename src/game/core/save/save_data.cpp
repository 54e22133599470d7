#include "game/core/save/save_data.h"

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

int SaveData::ReadDataAsInt(std::string_view key, int defaultValue) const
{
    return DataInt.GetOr(key, defaultValue);
}

bool SaveData::ContainsHero(std::string_view key) const
{
    return DataHero.contains(key);
}

} // namespace Qel::UserData
