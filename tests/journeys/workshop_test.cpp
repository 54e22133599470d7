// The workshop's screen: improvements claimed, sped up by an advert and finished for gems.
#include "game/base/buildings/building_manager.h"
#include "game/base/buildings/item_crafting_building.h"
#include "game/base/ui/item_crafting_ui.h"
#include "game/core/save/save_data.h"
#include "game/economy/currency/currency_manager.h"
#include "game/gamedata/configuration_data.h"
#include "game/heroes/item/base_item.h"
#include "game/ui/popups/popup_root.h"
#include "game/ui/widgets/generic_button.h"
#include "services/local/local_services.h"
#include "support/journey.h"

namespace Qel {
namespace {

using Currency::CurrencyType;

class WorkshopJourney : public Journey {
protected:
    static std::shared_ptr<Base::ItemCraftingBuilding> Workshop()
    {
        return Base::BuildingManager::GetItemCraftingBuilding();
    }

    /// The items of the estate, by their place in it, into the workshop; the first `finished` of them are done.
    static void Improve(std::initializer_list<int> instanceIds, int finished)
    {
        for (const int id : instanceIds) {
            ASSERT_TRUE(Workshop()->AddItemToImprove(SaveData::Instance().ReadDataItem(id)));
        }
        for (int i = 0; i < finished; ++i) {
            Workshop()->Slots[i]->StartTime -= TimeSpan::FromDays(1);
        }
    }

    /// As the building's controls do. A tap on the building itself would claim what is done.
    void OpenWorkshop()
    {
        UI::PopupRoot::Instance().Open<UI::ItemCraftingUI>({&UI::ItemCraftingUI::Setup, Workshop()}, true);
        Until("ItemCraftingUI");
        Wait(1);
    }

    bool IsInteractable(std::string_view name) const
    {
        return Find(name).RequireComponent<UI::GenericButton>().IsInteractable();
    }
    static int Gems() { return CurrencyManager::Instance().GetCurrency(CurrencyType::Premium); }
};

TEST_F(WorkshopJourney, OnlyImprovementsStillRunningAreDiscountedSoldOrSpedUp)
{
    StartFrom("established");
    Until("BuildButton");
    Wait(2);
    Improve({1, 2}, /*finished*/ 1);
    OpenWorkshop();
    Shot("workshop");
    EXPECT_TRUE(IsShown("Place1/Claim") && IsShown("Place2/FinishNow") && IsShown("Place3/Empty"));
    EXPECT_TRUE(IsShown("Discount"));
    EXPECT_EQ(TextOf("Discount"), "-0%") << "one runs, so there is nothing to share";
    EXPECT_FALSE(IsInteractable("FinishAll"));

    // The claim moves the other up. The card that showed it is empty now, so the advert speeds it up once.
    const Base::ItemEntry running = Workshop()->Slots[1];
    // Far from done, so that one advert cannot finish it and a second would show.
    running->StartTime += TimeSpan::FromHours(1);
    Tap("Place1/Claim");
    Until("ItemLeveledUp");
    Back();
    Until("ItemCraftingUI");
    Wait(1);
    EXPECT_TRUE(IsShown("Place1/FinishNow") && IsShown("Place2/Empty"));
    const DateTime before = running->StartTime;
    Tap("AdSkip");
    Wait(Services::LocalServices::Instance().Adverts.GetSecondsLeft() + 1);
    EXPECT_EQ((before - running->StartTime).TotalSeconds(), GameData::Configuration().ItemCraftingAdSkipTime);
}

TEST_F(WorkshopJourney, WithEveryImprovementDoneNeitherTheGemsNorTheAdvertAreOffered)
{
    StartFrom("established");
    Until("BuildButton");
    Wait(2);
    Improve({1, 2}, /*finished*/ 2);
    OpenWorkshop();
    EXPECT_EQ(TextOf("Discount"), "-0%");
    EXPECT_FALSE(IsInteractable("FinishAll"));
    EXPECT_FALSE(IsInteractable("AdSkip"));
    const int gems = Gems();
    Tap("FinishAll");
    EXPECT_EQ(Gems(), gems) << "a tap on the greyed button buys nothing";
}

TEST_F(WorkshopJourney, TwoImprovementsAreFinishedTogetherAtADiscount)
{
    StartFrom("established");
    Until("BuildButton");
    Wait(2);
    Improve({1, 2}, /*finished*/ 0);
    OpenWorkshop();
    EXPECT_EQ(TextOf("Discount"), "-10%");
    ASSERT_TRUE(IsInteractable("FinishAll"));
    const int gems = Gems();
    const int price = Workshop()->GetPremiumBulkFinishCost();
    Tap("FinishAll");
    EXPECT_EQ(Gems(), gems - price);
    Until("ItemLeveledUp");
    EXPECT_TRUE(Workshop()->Slots.empty()) << "both are claimed, and their results shown";
}

} // namespace
} // namespace Qel
