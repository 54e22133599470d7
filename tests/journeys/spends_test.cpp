// What the player pays for, and what the payment bought, outlive a game killed a moment later: each goes up at once, in
// the one upload that holds both. So does what an advert gave, which the advert network pays once and forgets.
#include "game/base/buildings/base_building.h"
#include "game/base/buildings/building_manager.h"
#include "game/base/buildings/hero_training_building.h"
#include "game/base/buildings/item_crafting_building.h"
#include "game/base/ui/item_crafting_ui.h"
#include "game/core/save/persistent_game_state.h"
#include "game/core/save/save_data.h"
#include "game/economy/currency/currency_manager.h"
#include "game/heroes/hero/base_hero.h"
#include "game/heroes/hero/hero_manager.h"
#include "game/heroes/item/base_item.h"
#include "game/missions/rules/mission_manager.h"
#include "game/store/shops/shop_building.h"
#include "game/ui/popups/popup_root.h"
#include "services/local/local_services.h"
#include "support/journey.h"

#include <functional>

namespace Qel {
namespace {

using Currency::CurrencyType;

// The helpers hold no state: each one asks the game's singletons when it is called. The same call
// made after Kill and Start therefore reads what the restarted game came back with, not something
// kept from before.
class SpendsJourney : public Journey {
protected:
    // Gives one figure per currency, in the order of CurrencySaveKeys.Keys(). The test compares
    // whole vectors, so a change in any one currency is noticed, whichever one a case pays with.
    static std::vector<int> Balances()
    {
        std::vector<int> balances;
        const CurrencyManager& currencies = CurrencyManager::Instance();
        for (const CurrencyType type : currencies.CurrencySaveKeys.Keys()) {
            balances.push_back(currencies.GetCurrency(type));
        }
        return balances;
    }

    // Writes each offer as its id and level, such as "maelis@3", in the order of SelectedItems.
    // The same hero at another level or in another place makes the lists differ.
    static std::vector<std::string> TavernOffers()
    {
        std::vector<std::string> ids;
        for (const auto& offer : Base::BuildingManager::GetHeroShopBuilding()->SelectedItems) {
            ids.push_back(offer.Id + "@" + std::to_string(offer.Level));
        }
        return ids;
    }

    // The pointer does not own the hero. Use it at once and look the hero up again after a
    // restart; callers dereference it unchecked, so the hero must be one the player has.
    static const Hero::BaseHero* Owned(std::string_view id)
    {
        return Hero::HeroManager::Instance().GetHeroInstance(id).get();
    }

    // Reads the item's record in SaveData rather than asking the workshop, and does not check for
    // null, so the id must exist in the save the test started from.
    static int LevelOfItem(int instanceId) { return SaveData::Instance().ReadDataItem(instanceId)->GetLevel(); }

    void AtTheBase()
    {
        Until("BuildButton");
        Wait(2);
    }

    /// When the first entry of a yard or the workshop began, as the save has it.
    template <class Building>
    static std::string StartOfFirst(const Building& building)
    {
        // An entry that goes away altogether turns the text from a time into "none", so it still
        // counts as a change.
        return building.Slots.empty() ? "none" : building.Slots[0]->StartTime.ToString();
    }
};

TEST_F(SpendsJourney, WhatIsPaidForAndWhatItBoughtOutliveAKillAMomentLater)
{
    // Zero health gives the infirmary a patient. This is the only StartFrom, so each later case
    // runs on the state the earlier ones left behind.
    StartFrom("established", R"({"Heroes": {"pim": {"CurrentHealth": 0}}})");
    // Whatever a case expects to find after the restart, as it stood once the payment was made.
    std::function<void()> expectBought;
    // Pay must also set expectBought before it returns, because the loop calls that check after
    // the restart.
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
             // The capture runs TavernOffers now and keeps a copy of the refreshed list; the call
             // inside the body runs only after the restart, against the reloaded tavern.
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
             // The item was queued directly on the building, not by a tap, so the test asks for
             // the sync itself. The wait then keeps this apart from the payment that follows.
             PersistentGameState::Instance().TriggerSync();
             Wait(1);
             // Read before the improvement is finished and captured by value, since this local is
             // gone when the check runs. An item at level 3 here must be at level 4 after the
             // restart.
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
        // Without this, a tap that did nothing would leave equal balances on both sides of the
        // restart and the balance check below would pass. A sale passes as well, as a change in
        // either direction counts.
        EXPECT_NE(paid, before) << "nothing was paid";
        Wait(1);
        Kill();
        Start();
        AtTheBase();
        EXPECT_EQ(Balances(), paid);
        expectBought();
    }
}

// An advert pays once, and the network keeps no record of what it paid: a game killed a moment after an advert's
// reward must come back with it, however the reward reached the save.
TEST_F(SpendsJourney, WhatAnAdvertGaveOutlivesAKillAMomentLater)
{
    StartFrom("established", R"({"Heroes": {"pim": {"CurrentHealth": 0}}, "Buildings": {"meadow_1_2": "granary_2"}})");
    struct Advert {
        const char* Name;
        /// Goes to where the advert is offered.
        std::function<void()> Open;
        // Several popups have a button called AdSkip, so the path names the popup too.
        const char* Button;
        /// What the advert changes, read again after the restart.
        std::function<std::string()> Given;
    };
    const Advert adverts[] = {
        {"a building's upgrade sped up",
         [&] {
             Tap("meadow_1_2/StorageFood");
             Tap("UpgradeButton");
             Tap("SelectedBuildingUI/Upgrade");
             Until("meadow_1_2/Construction");
             Wait(1);
         },
         "AdSkipButton", [] { return SaveData::Instance().ReadDataBuilding("meadow_1_2")->BuildTime().ToString(); }},
        {"a training sped up",
         [&] {
             const auto yard = Base::BuildingManager::GetTrainingBuilding();
             ASSERT_TRUE(yard->AssignHero("roadronin"));
             PersistentGameState::Instance().TriggerSync();
             Tap("meadow_3/HeroTraining");
             Tap("TrainingButton");
             Until("HeroTrainingUI");
             Wait(1);
         },
         "HeroTrainingUI/AdSkip", [] { return StartOfFirst(*Base::BuildingManager::GetTrainingBuilding()); }},
        {"an improvement sped up",
         [&] {
             const auto workshop = Base::BuildingManager::GetItemCraftingBuilding();
             ASSERT_TRUE(workshop->AddItemToImprove(SaveData::Instance().ReadDataItem(2)));
             PersistentGameState::Instance().TriggerSync();
             UI::PopupRoot::Instance().Open<UI::ItemCraftingUI>({&UI::ItemCraftingUI::Setup, workshop}, true);
             Until("ItemCraftingUI/AdSkip");
             Wait(1);
         },
         "ItemCraftingUI/AdSkip", [] { return StartOfFirst(*Base::BuildingManager::GetItemCraftingBuilding()); }},
        {"the fallen healed",
         [&] {
             Tap("meadow_2_1/Hospital");
             Tap("HealingButton");
             Until("HospitalBuildingPopup/AdSkip");
             Wait(1);
         },
         "HospitalBuildingPopup/AdSkip", [] { return std::string(Owned("pim")->IsDamaged() ? "hurt" : "well"); }},
        {"the tavern refreshed",
         [&] {
             Tap("meadow_2_0/HeroShop");
             Until("BaseShopPopupUI/AdRefresh");
             Wait(1);
         },
         "BaseShopPopupUI/AdRefresh", [] { return fmt::format("{}", fmt::join(TavernOffers(), " ")); }},
        {"a lost fight's food given back",
         [&] {
             // Giving up the fight and skipping the first part of the lose screen leads to the
             // button that offers the advert.
             Missions::MissionManager::Instance().StartMission("01_03");
             Until("CombatScene/Hud");
             Step(2);
             GiveUpTheFight();
             Tap("LoseScreen/Skip");
         },
         "LoseScreen/WatchAd",
         [] { return std::to_string(CurrencyManager::Instance().GetCurrency(CurrencyType::Food)); }},
    };
    for (const Advert& advert : adverts) {
        SCOPED_TRACE(advert.Name);
        AtTheBase();
        advert.Open();
        // Read after Open, so whatever Open itself changed, such as starting a training or
        // entering a fight, is already counted and is not mistaken for the reward.
        const std::string before = advert.Given();
        Tap(advert.Button);
        Wait(Services::LocalServices::Instance().Adverts.GetSecondsLeft());
        // Polls frame by frame and stops at the first change, so the kill follows the reward
        // closely: a reward seen after the fourth step ends the loop there. If nothing changes in
        // 30 frames, the check below reports it.
        for (int frame = 0; frame < 30 && advert.Given() == before; ++frame) {
            Step(1);
        }
        const std::string given = advert.Given();
        EXPECT_NE(given, before) << "the advert gave nothing";
        // Before the lost fight's way home has reached the base, which uploads too.
        Step(3);
        Kill();
        Start();
        AtTheBase();
        // Given runs afresh on the restarted game and must match exactly: if food went from 100 to
        // 120 with the advert, 120 is expected here.
        EXPECT_EQ(advert.Given(), given);
    }
}

} // namespace
} // namespace Qel
