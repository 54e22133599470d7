// The training yard: a hero is chosen, paid for after a shortage offer, trained, levelled up and evolved; another's
// training is cancelled for its refund.
#include "game/base/buildings/building_manager.h"
#include "game/base/buildings/hero_training_building.h"
#include "game/core/save/save_data.h"
#include "game/economy/currency/currency_manager.h"
#include "game/heroes/hero/base_hero.h"
#include "support/journey.h"

namespace Qel {
namespace {

using Currency::CurrencyType;

class TrainingJourney : public Journey {
protected:
    void OpenYard()
    {
        Until("BuildButton");
        Wait(2);
        Tap("meadow_3/HeroTraining");
        Tap("TrainingButton");
        Until("HeroTrainingUI");
        Wait(1);
    }

    static Hero::BaseHero& HeroOf(std::string_view id) { return *SaveData::Instance().ReadDataHero(std::string(id)); }
    static int Held(CurrencyType type) { return CurrencyManager::Instance().GetCurrency(type); }
    static std::shared_ptr<Base::HeroTrainingBuilding> Yard() { return Base::BuildingManager::GetTrainingBuilding(); }
};

TEST_F(TrainingJourney, AHeroIsTrainedAfterAShortageLevelsUpAndEvolvesAndAnotherIsCancelledForItsRefund)
{
    // Maelis stands at the level at which only an evolved hero trains further.
    StartFrom("established", R"({"Heroes": {"maelis": {"Level": 7}}, "Ints": {"HLC": 0}})");
    OpenYard();
    Tap("Place1/Empty");
    Until("HeroGalleryUI");
    Wait(1);
    Shot("training_choice");

    // Too few supplies: the shortage offer sells what is missing for gems, and the choice stays open.
    const int level = HeroOf("pim").GetLevel();
    Tap("HeroList/pim/Train");
    Until("ContextualOfferPopup");
    Tap("ContextualOfferPopup/Buy");
    UntilGone("ContextualOfferPopup");
    EXPECT_TRUE(IsShown("HeroGalleryUI"));
    const int food = Held(CurrencyType::Food);
    const int supplies = Held(CurrencyType::TrainingSupplies);
    Tap("HeroList/pim/Train");
    Until("HeroTrainingUI");
    Wait(1);
    EXPECT_LT(Held(CurrencyType::Food), food);
    EXPECT_LT(Held(CurrencyType::TrainingSupplies), supplies);
    ASSERT_TRUE(Yard()->IsObjectInSlot("pim"));
    Shot("training_in_progress");

    // Finished at once for gems: the level-up shows, and the hero is a level higher.
    const int gems = Held(CurrencyType::Premium);
    const int price = std::stoi(TextOf("Place1/FinishNow/Price"));
    Tap("Place1/FinishNow");
    Until("HeroLeveledUpPopup");
    EXPECT_EQ(Held(CurrencyType::Premium), gems - price);
    EXPECT_EQ(HeroOf("pim").GetLevel(), level + 1);
    while (IsShown("HeroLeveledUpPopup")) {
        Tap(IsShown("SkipAnimation") ? "SkipAnimation" : "Continue");
        Wait(1);
    }

    // Maelis must evolve first; the card leads to the hero's page, where she does.
    Until("HeroTrainingUI");
    Tap("Place1/Empty");
    Until("HeroList/maelis/RankTooLow");
    Tap("HeroList/maelis/Blocker");
    Until("HeroPopup");
    const int rank = HeroOf("maelis").GetRank();
    Tap("HeroPopup/Evolve");
    Wait(2);
    EXPECT_EQ(HeroOf("maelis").GetRank(), rank + 1);
    while (IsShown("HeroPopup")) {
        Back();
        Wait(1);
    }
    EXPECT_TRUE(CanTap("HeroList/maelis/Train")) << "evolved, she may train on";
}

TEST_F(TrainingJourney, ACancelledTrainingGivesBackWhatItCost)
{
    StartFrom("established", R"({"Ints": {"HLC": 500}})");
    OpenYard();
    Tap("Place1/Empty");
    Until("HeroList/pim/Train");
    const int food = Held(CurrencyType::Food);
    const int supplies = Held(CurrencyType::TrainingSupplies);
    Tap("HeroList/pim/Train");
    Until("HeroTrainingUI");
    Wait(1);
    ASSERT_LT(Held(CurrencyType::Food), food);

    Tap("Place1/Cancel");
    Until("CancelTrainingPopup");
    Shot("training_cancel");
    Tap("CancelTraining");
    UntilGone("CancelTrainingPopup");
    EXPECT_EQ(Held(CurrencyType::Food), food);
    EXPECT_EQ(Held(CurrencyType::TrainingSupplies), supplies);
    EXPECT_FALSE(Yard()->IsObjectInSlot("pim"));
    EXPECT_FALSE(HeroOf("pim").IsInTraining);
    Wait(1);
    EXPECT_TRUE(IsShown("Place1/Empty"));
}

} // namespace
} // namespace Qel
