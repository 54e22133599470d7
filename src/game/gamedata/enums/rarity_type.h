// How rare a hero, an item, a reward or an offer is.
#pragma once

#include "foundation/enum_names.h"

namespace Qel::GameData {

QEL_ENUM(RarityType, Common, Rare, Epic, Legendary, None = 99);

/// The rarities that a thing can have, from the commonest.
inline constexpr RarityType Rarities[] = {RarityType::Common, RarityType::Rare, RarityType::Epic,
                                          RarityType::Legendary};

} // namespace Qel::GameData
