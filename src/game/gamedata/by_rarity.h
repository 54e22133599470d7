// Picks the one of four values that belongs to a rarity.
#pragma once

#include "game/gamedata/enums/rarity_type.h"

#include <array>

namespace Qel::GameData {

/// `values` run from Common to Legendary; any other rarity gives `otherwise`.
template <class T>
T ByRarity(RarityType rarity, const std::array<T, 4>& values, const T& otherwise)
{
    const auto index = static_cast<std::size_t>(rarity);
    return index < values.size() ? values[index] : otherwise;
}

} // namespace Qel::GameData
