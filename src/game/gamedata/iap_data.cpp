/*
 * Loads the store's offers, sorts them into kinds, and keeps the number of purchases of each in
 * the player's save, under a key made from the offer's ID.
 */
#include "game/gamedata/iap_data.h"

#include "foundation/bus.h"
#include "game/core/save/save_data.h"
#include "game/events/game_data_events.h"
#include "game/gamedata/table_reading.h"
#include "game/store/iap/iap_manager.h"
#include "game/store/iap/iap_store_manager.h"

namespace Qel::GameData {
namespace {

// Part of the save keys: with another suffix, counts already saved would read as 0.
constexpr const char* PurchaseCountSuffix = ".purchased";

} // namespace

bool IAPData::IsLootbox() const
{
    return Type == IAPType::Lootbox || Type == IAPType::AdLootbox || Type == IAPType::EventLootbox ||
           Type == IAPType::SocialLootbox;
}

bool IAPData::IsResourceBundle() const
{
    return Type == IAPType::PremiumBundle || Type == IAPType::FoodBundle || Type == IAPType::MaterialBundle ||
           Type == IAPType::TrainingBundle || Type == IAPType::CraftingBundle;
}

bool IAPData::ShouldTrackPurchasesAmount() const
{
    // An offer with a limit needs the count, because PurchasesMaxedOut compares the two.
    return IsStarterPack() || IsTimedOffer() || Type == IAPType::OfferBundle || MaxPurchaseCount > 0;
}

int IAPData::PurchaseCount() const
{
    return UserData::SaveData::Instance().ReadDataAsInt(ID + PurchaseCountSuffix, 0);
}

void IAPData::TrackPurchase() const
{
    UserData::SaveData::Instance().WriteData(ID + PurchaseCountSuffix, PurchaseCount() + 1);
    // Reads the count back after the write, so subscribers get the new total: 3 after a third
    // purchase.
    Bus::Publish(Events::OnIAPPurchasedCountChanged{.Count = PurchaseCount(), .IAPId = ID});
}

const Services::ProductMetadata* IAPData::GetProductMetadata() const
{
    auto& store = IAP::IAPStoreManager::Instance();
    return store.GetProductInfo(IAP::IAPManager::Instance().IsOnDiscount(ID) ? store.GetDiscountId(ID) : ID);
}

void IAPDataParser::Load(const Json& json)
{
    DataMap<IAPData> offers = ReadRecords<IAPData>(json);
    for (const auto& [id, offer] : offers) {
        // The ID comes from the key, not from the record's fields, and is filled in before SetData
        // hands the offers over.
        offer->ID = id;
    }
    SetData(std::move(offers));
}

} // namespace Qel::GameData
