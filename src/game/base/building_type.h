// The kinds of building, and the tabs of the build list.
#pragma once

#include "foundation/enum_names.h"

namespace Qel::Base {

QEL_ENUM(BuildingType, FoodProduction, Council, MaterialProduction, StorageFood, StorageMaterial, HeroTraining,
         Hospital, HeroStorage, HeroShop, ItemStorage, ItemShop, TeamSelection, ItemCrafting, Dungeon, Arena);

QEL_ENUM(BuildingCategory, Other, Resources, Heroes, Defence);

} // namespace Qel::Base
