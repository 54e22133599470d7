// The tavern and the market, which hold their changing offers.
#pragma once

#include "game/base/buildings/base_building.h"
#include "game/core/audio/loop_types.h"

namespace Qel::Base {

// TODO(shops): only what the buildings call is here so far.
class ShopBuilding : public BaseBuilding {};

class HeroShopBuilding : public ShopBuilding {
public:
    BuildingType GetBuildingType() const override { return BuildingType::HeroShop; }
    AmbientType GetAmbientType() const override { return AmbientType::Tavern; }
};

class ItemShopBuilding : public ShopBuilding {
public:
    BuildingType GetBuildingType() const override { return BuildingType::ItemShop; }
    AmbientType GetAmbientType() const override { return AmbientType::Market; }
};

} // namespace Qel::Base
