/*
 * Adds a building's capacity to the cap on a currency, on heroes or on items, and takes it back
 * when the building goes. CountCapacityOf keeps the books in CountedCapacity, the share of the cap
 * that this building holds now. Init counts the level below while construction runs, OnConsutrcted
 * swaps in the building's own row, and Destroy gives the share back.
 */
#include "game/base/buildings/storage_building.h"

#include "foundation/numbers.h"
#include "game/base/buildings/building_manager.h"
#include "game/core/audio/loop_types.h"
#include "game/economy/currency/currency_manager.h"
#include "game/gamedata/building_data.h"
#include "game/heroes/hero/hero_manager.h"
#include "game/heroes/item/item_manager.h"

#include <utility>

namespace Qel::Base {

void StorageBuilding::Init(Origin /*origin*/)
{
    HandleStorageIncrease();
}

void StorageBuilding::HandleStorageIncrease()
{
    // While an upgrade runs, the level below holds its capacity until the upgrade is collected.
    if (!Constructed.Get()) {
        // A level 3 building under construction counts the row of level 2. A null row adds
        // nothing.
        CountCapacityOf(BuildingManager::GetBuildingOfLevel(*Data, Data->Level - 1).get());
    }
    Constructed.Subscribe(*this, &StorageBuilding::OnConsutrcted);
}

void StorageBuilding::OnConsutrcted(bool constructed)
{
    if (constructed) {
        CountCapacityOf(Data.get());
    }
}

void StorageBuilding::Destroy(bool forUpgrade)
{
    BaseBuilding::Destroy(forUpgrade);
    // The share must go back before ExtraDestroyLogic, so that overflow is measured against the
    // lowered cap.
    CountCapacityOf(nullptr);
    ExtraDestroyLogic(forUpgrade);
}

void StorageBuilding::CountCapacityOf(const BuildingData* data)
{
    if (CountedCapacity != 0) {
        // Zeroing the field as it is read keeps a share from being taken back twice.
        AddToStorage(-std::exchange(CountedCapacity, 0));
    }
    if (data) {
        // The truncated number is kept, so exactly what was added is later subtracted: 99.9 adds
        // 99 and takes back 99.
        CountedCapacity = TruncateToInt(GetCapacity(*data));
        AddToStorage(CountedCapacity);
    }
}

Audio::AmbientType StorageBuilding::GetAmbientType() const
{
    return AmbientType::GeneralBuilding;
}

float StorageBuilding::GetCapacity(const BuildingData& data)
{
    return data.Value0;
}

void StorageBuilding::AddToStorage(int amount)
{
    CurrencyManager::Instance().AddToCurrencyStorage(GetCurrency(), amount);
}

void StorageBuilding::ExtraDestroyLogic(bool forUpgrade)
{
    // In an upgrade the cap drops only until the next building counts its share, so the surplus is
    // left alone.
    if (!forUpgrade) {
        CurrencyManager::Instance().RemoveOverflowCurrency(GetCurrency());
    }
}

Audio::AmbientType HeroStorageBuilding::GetAmbientType() const
{
    return AmbientType::LivingQuarters;
}

void HeroStorageBuilding::AddToStorage(int amount)
{
    Hero::HeroManager::Instance().ChangeStorageCap(amount);
}

void ItemStorageBuilding::AddToStorage(int amount)
{
    Item::ItemManager::Instance().ChangeStorageCap(amount);
}

} // namespace Qel::Base
