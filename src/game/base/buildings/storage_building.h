// The buildings that raise a cap: on food, materials, heroes or items.
#pragma once

#include "game/base/buildings/base_building.h"
#include "game/economy/currency_type.h"

namespace Qel::Base {

/// The food storage, and the base of the others. During an upgrade the level below stays in force.
class StorageBuilding : public BaseBuilding {
public:
    BuildingType GetBuildingType() const override { return BuildingType::StorageFood; }
    Audio::AmbientType GetAmbientType() const override;
    void Destroy(bool forUpgrade) override;

    virtual Currency::CurrencyType GetCurrency() const { return Currency::CurrencyType::Food; }
    float GetCapacity() const { return GetCapacity(*Data); }
    static float GetCapacity(const BuildingData& data);

protected:
    /// The amount is negative when the cap goes down.
    virtual void AddToStorage(int amount);
    virtual void ExtraDestroyLogic(bool forUpgrade);

private:
    void Init(Origin origin) override;
    void HandleStorageIncrease();
    void OnConsutrcted(bool constructed);
    /// Takes back what the building has added to the cap, and adds this row's capacity instead.
    void CountCapacityOf(const BuildingData* data);

    int CountedCapacity = 0;
};

class MaterialStorageBuilding : public StorageBuilding {
public:
    BuildingType GetBuildingType() const override { return BuildingType::StorageMaterial; }
    Currency::CurrencyType GetCurrency() const override { return Currency::CurrencyType::Materials; }
};

class HeroStorageBuilding : public StorageBuilding {
public:
    BuildingType GetBuildingType() const override { return BuildingType::HeroStorage; }
    Audio::AmbientType GetAmbientType() const override;

private:
    void AddToStorage(int amount) override;
    /// Heroes above a lowered cap stay.
    void ExtraDestroyLogic(bool) override {}
};

class ItemStorageBuilding : public StorageBuilding {
public:
    BuildingType GetBuildingType() const override { return BuildingType::ItemStorage; }

private:
    void AddToStorage(int amount) override;
    /// Items above a lowered cap stay.
    void ExtraDestroyLogic(bool) override {}
};

} // namespace Qel::Base
