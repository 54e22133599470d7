// What the player pays for, and what the payment bought, outlive a game killed a moment later: each goes up at once, in
// the one upload that holds both.
#include "game/base/buildings/building_manager.h"
#include "game/base/buildings/item_crafting_building.h"
#include "game/base/ui/item_crafting_ui.h"
#include "game/core/save/persistent_game_state.h"
#include "game/core/save/save_data.h"
#include "game/economy/currency/currency_manager.h"
#include "game/heroes/hero/base_hero.h"
#include "game/heroes/hero/hero_manager.h"
#include "game/heroes/item/base_item.h"
#include "game/store/shops/shop_building.h"
#include "game/ui/popups/popup_root.h"
#include "support/journey.h"

#include <functional>

namespace Qel {
namespace {

using Currency::CurrencyType;

class SpendsJourney : public Journey {
protected:
    static std::vector<int> Balances()
    {
        std::vector<int> balances;
        const CurrencyManager& currencies = CurrencyManager::Instance();
        for (const CurrencyType type : currencies.CurrencySaveKeys.Keys()) {
            balances.push_back(currencies.GetCurrency(type));
        }
        return balances;
    }

    static std::vector<std::string> TavernOffers()
    {
        std::vector<std::string> ids;
        for (const auto& offer : Base::BuildingManager::GetHeroShopBuilding()->SelectedItems) {
            ids.push_back(offer.Id + "@" + std::to_string(offer.Level));
        }
        return ids;
    }

    static const Hero::BaseHero* Owned(std::string_view id)
    {
        return Hero::HeroManager::Instance().GetHeroInstance(id).get();
    }

    static int LevelOfItem(int instanceId) { return SaveData::Instance().ReadDataItem(instanceId)->GetLevel(); }

    void AtTheBase()
    {
        Until("BuildButton");
        Wait(2);
    }
};

TEST_F(SpendsJourney, WhatIsPaidForAndWhatItBoughtOutliveAKillAMomentLater)
{
    StartFrom("established", R"({"Heroes": {"pim": {"CurrentHealth": 0}}})");
    // Whatever a case expects to find after the restart, as it stood once the payment was made.
    std::function<void()> expectBought;
    struct Spend {
        const char* Name;
        std::function<void()> Pay;
    };
    const Spend spends[] = {
        {"a heal for gems in the infirmary",
         [&] {
             Tap("meadow_2_1/Hospital");
             Tap("HealingButton");
             Until("HospitalBuildingPopup/Bed1/FinishNow");
             Wait(1);
             Tap("Bed1/FinishNow");
             expectBought = [] {
                 EXPECT_FALSE(Owned("pim")->IsInHospital);
                 EXPECT_FALSE(Owned("pim")->IsDamaged());
             };
         }},
        {"the tavern refreshed for gems",
         [&] {
             Tap("meadow_2_0/HeroShop");
             Until("BaseShopPopupUI/PremiumRefresh");
             Wait(1);
             Tap("PremiumRefresh");
             expectBought = [offers = TavernOffers()] { EXPECT_EQ(TavernOffers(), offers); };
         }},
        {"a hero sold",
         [&] {
             Tap("HeroButton");
             Until("HeroGalleryUI");
             Tap("HeroList/maelis");
             Tap("HeroPopup/Sell");
             Tap("SellHeroPopup/Sell");
             expectBought = [] { EXPECT_FALSE(Hero::HeroManager::Instance().HasHero("maelis")); };
         }},
        {"an improvement finished for gems",
         [&] {
             const auto workshop = Base::BuildingManager::GetItemCraftingBuilding();
             ASSERT_TRUE(workshop->AddItemToImprove(SaveData::Instance().ReadDataItem(1)));
             PersistentGameState::Instance().TriggerSync();
             Wait(1);
             const int level = LevelOfItem(1);
             UI::PopupRoot::Instance().Open<UI::ItemCraftingUI>({&UI::ItemCraftingUI::Setup, workshop}, true);
             Until("ItemCraftingUI/Place1/FinishNow");
             Wait(1);
             Tap("Place1/FinishNow");
             expectBought = [level] {
                 EXPECT_EQ(LevelOfItem(1), level + 1);
                 EXPECT_TRUE(Base::BuildingManager::GetItemCraftingBuilding()->Slots.empty());
             };
         }},
    };
    for (const Spend& spend : spends) {
        SCOPED_TRACE(spend.Name);
        AtTheBase();
        const std::vector<int> before = Balances();
        spend.Pay();
        const std::vector<int> paid = Balances();
        EXPECT_NE(paid, before) << "nothing was paid";
        Wait(1);
        Kill();
        Start();
        AtTheBase();
        EXPECT_EQ(Balances(), paid);
        expectBought();
    }
}

} // namespace
} // namespace Qel
