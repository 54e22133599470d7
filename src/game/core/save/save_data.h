// The player's whole progress, held in memory.
#pragma once

#include "foundation/ordered_map.h"

namespace Qel::Hero {
class BaseHero;
}

namespace Qel::UserData {

// TODO(save): only what the tables ask for is here so far.
class SaveData {
public:
    static SaveData& Instance();

    void WriteData(std::string_view key, int value);
    int ReadDataAsInt(std::string_view key, int defaultValue = 0) const;
    bool ContainsHero(std::string_view key) const;

    OrderedMap<std::string, int> DataInt;
    OrderedMap<std::string, std::shared_ptr<Hero::BaseHero>> DataHero;
};

} // namespace Qel::UserData
