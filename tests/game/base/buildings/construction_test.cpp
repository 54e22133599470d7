/*
 * Takes the building manager through placing, upgrading, collecting, cancelling, moving and buying
 * levels, and checks what that does to the purse, the save, the scene, the goals and the events.
 * The tests start from the fixture's estate, with council_1 standing, 1000 materials and 100 gems.
 * Normally a site is paid for first, runs down its 60 seconds, and takes effect when it is
 * collected. Stand skips that path and puts down a finished building for nothing.
 */
#include "game/base/buildings/estate_fixture.h"
#include "game/base/map/building_construction.h"
#include "game/base/map/building_view.h"
#include "game/base/ui/building_queue_full_popup.h"
#include "game/gamedata/game_data_holder.h"
#include "game/ui/popups/popup_root.h"
#include "support/frames.h"

namespace Qel::Testing {
namespace {

using namespace Base;
using Construction = EstateFixture;

TEST_F(Construction, PlacingPaysAndCollectingCounts)
{
    const auto built = WatchGoal(GoalConditionType::BuildingsBuilt);
    const auto upgraded = WatchGoal(GoalConditionType::BuildingsUpgraded);
    Place("farm_0", "plot");
    EXPECT_EQ(Materials(), 900);
    EXPECT_EQ(Manager().GetBuildingCountOfType(BuildingType::FoodProduction), 1);

    Pass(10s);
    // The 50 seconds left cost half a gem each, so 25. The half second that remains after the skip
    // below would come to 0.25 and still costs 1.
    EXPECT_EQ(Manager().GetBuildingInstantFinishCost(*At("plot")), 25);
    At("plot")->AddSecondsToBuildTime(49.5f, BaseBuilding::SkipType::Ad);
    EXPECT_FALSE(At("plot")->IsContructionTimeDone());
    EXPECT_EQ(Manager().GetBuildingInstantFinishCost(*At("plot")), 1);
    EXPECT_EQ(LastEvent("building_upgrade_speed_up"),
              R"({"building":"FoodProduction","building_lvl":0,"missions_finished":0,"speed_up_type":"Ad"})");
    Pass(1s);
    EXPECT_EQ(At("plot")->GetBuildTimeRemaining(), 0);

    // What a collect counts is counted with it, before the building's view has come to announce it.
    Manager().CollectConstruction(At("plot"));
    EXPECT_EQ(built->CurrentValue, 1);
    EXPECT_EQ(upgraded->CurrentValue, 0);
    // The building count of 2 takes in the council that the fixture put down, and the amount is
    // what farm_0 cost.
    EXPECT_EQ(LastEvent("building_finished"),
              R"({"type":"building_new","building_name":"FoodProduction","building_lvl":0,"missions_finished":0,)"
              R"("currency":"Materials","amount":100,"speed_up":1,"building_count":2})");

    Upgrade("council_1");
    Pass(60s);
    Manager().CollectConstruction(At("council_1"));
    EXPECT_EQ(built->CurrentValue, 1);
    EXPECT_EQ(upgraded->CurrentValue, 1);
}

TEST_F(Construction, PlacingIsRefusedBySizePriceCouncilAndQueue)
{
    // A refusal must leave the slot empty and the purse untouched. A placement that succeeds stays
    // on the spare slot, so the one row that is accepted has to come last.
    const auto isRefused = [&](std::string_view row) {
        const int before = Materials();
        Place(row, "spare");
        return !At("spare") && Materials() == before;
    };
    EXPECT_TRUE(isRefused("yard_0")) << "too big";
    EXPECT_TRUE(isRefused("watchtower_2")) << "needs a higher council";
    Purse().SetCurrency(CurrencyType::Materials, 99);
    EXPECT_TRUE(isRefused("farm_0")) << "too dear";
    Purse().SetCurrency(CurrencyType::Materials, 1000);

    Place("farm_0", "one");
    Place("farm_0", "two");
    EXPECT_TRUE(isRefused("mill_0")) << "the queue is busy";
    Pass(60s);
    // The row itself allows three farms, but the fixture's limit for a level 1 council is two, and
    // the lower number wins. Both farms are finished but uncollected, and they still count.
    EXPECT_TRUE(isRefused("farm_0")) << "this council allows two";
    EXPECT_FALSE(isRefused("mill_0")) << "finished sites do not hold the queue";
}

TEST_F(Construction, UpgradeWaitsForTheQueueAndIsTriedAgainOnceItWasPaidFor)
{
    using UI::BuildingQueueFullPopup;
    Stand("farm_0");
    Place("mill_0", "one");
    Place("granary_0", "two");
    EXPECT_FALSE(Manager().TryToUpgradeBuilding(At("farm_0"), Slot("farm_0")));
    StepFrames(2, 0);
    auto* popup = UI::PopupRoot::Instance().TryGetActivePopupOfType<BuildingQueueFullPopup>();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(At("farm_0")->Data->Id, "farm_0");

    // Paying for one site frees the queue, and the upgrade that waited starts.
    At("one")->AddSecondsToBuildTime(60, BaseBuilding::SkipType::Premium);
    popup->OnPayToFinish();
    StepFrames(2, 0);
    // The row moves to the next level as soon as an upgrade starts, while Constructed stays false.
    // It takes both checks to tell a running farm_1 from a finished one.
    EXPECT_EQ(At("farm_0")->Data->Id, "farm_1");
    EXPECT_FALSE(At("farm_0")->Constructed.Get());
}

TEST_F(Construction, CouncilUnlocksItsLevelOnlyWhenCollected)
{
    const auto farm = Stand("farm_1");
    Upgrade("council_1");
    Pass(60s);
    EXPECT_EQ(Manager().GetUnlockedCouncilLevel(), 1);
    EXPECT_FALSE(farm->CanUpgrade.Get());

    Collect("council_1");
    EXPECT_EQ(Manager().GetUnlockedCouncilLevel(), 2);
    EXPECT_TRUE(farm->CanUpgrade.Get());
    // Farm_2 costs 300, so this leaves the purse one short. CanUpgrade has to turn false when the
    // purse changes, with no other call to refresh it.
    Purse().PayCurrency(CurrencyType::Materials, Materials() - 299, Currency::PurchaseType::NewBuilding, "");
    EXPECT_FALSE(farm->CanUpgrade.Get());
    EXPECT_FALSE(Upgrade("farm_1"));
}

TEST_F(Construction, PremiumUpgradeIsFinishedAtOnce)
{
    Stand("farm_0");
    const auto& finished = Record<Events::BuildingContstructionFinished>();
    const auto upgraded = WatchGoal(GoalConditionType::BuildingsUpgraded);
    ASSERT_TRUE(Upgrade("farm_0", CurrencyType::Premium));
    // Level 1 costs 10 * 2 = 20 gems. No Pass or Collect follows, because the premium upgrade also
    // does the collecting, and it must report the finish once.
    EXPECT_EQ(Purse().GetCurrency(CurrencyType::Premium), 80);
    EXPECT_TRUE(At("farm_0")->Constructed.Get());
    EXPECT_TRUE(Manager().GetBuildingViewByID("farm_1"));
    EXPECT_EQ(finished.size(), 1u);
    EXPECT_EQ(upgraded->CurrentValue, 1);
}

TEST_F(Construction, CancellingANewBuildingFreesItsSlot)
{
    const auto& destroyed = Record<Events::BuildingDestroyed>();
    Place("watchtower_0", "plot");
    const auto building = At("plot");
    Cancel("plot");
    // Cancelling the same building again must neither refund nor report a second time, so 1000 -
    // 100 + 50 stays 950. The pointer was kept because the slot no longer holds the building.
    Manager().CancelBuildingUpgrade(building, Slot("plot"));

    EXPECT_EQ(Materials(), 950);
    EXPECT_EQ(destroyed.size(), 1u);
    EXPECT_FALSE(SaveData::Instance().ContainsBuilding("plot"));
    EXPECT_EQ(Manager().GetBuildingCountOfType(BuildingType::TeamSelection), 0);
    EXPECT_FALSE(Manager().GetSlotByBuildingType(BuildingType::TeamSelection));
    EXPECT_FALSE(Manager().GetTeamSelectionBuilding());
    EXPECT_TRUE(Manager().GetCurrentConstructions().empty());
}

TEST_F(Construction, CancellingAnUpgradeEarnsNothing)
{
    const auto& finished = Record<Events::BuildingContstructionFinished>();
    const auto built = WatchGoal(GoalConditionType::BuildingBuilt);
    const auto upgraded = WatchGoal(GoalConditionType::BuildingsUpgraded);
    Upgrade("council_1");
    Cancel("council_1");

    EXPECT_EQ(At("council_1")->Data->Id, "council_1");
    EXPECT_EQ(Manager().GetUnlockedCouncilLevel(), 1);
    EXPECT_TRUE(Manager().GetBuildingView(*At("council_1")));
    EXPECT_TRUE(Manager().GetCurrentConstructions().empty());
    EXPECT_TRUE(finished.empty());
    EXPECT_EQ(built->CurrentValue + upgraded->CurrentValue, 0);
}

TEST_F(Construction, CancelTakesAwayTheSiteAndNotTheSinkingOldLevel)
{
    Stand("farm_0");
    Upgrade("farm_0");
    Cancel("farm_0");
    // Two seconds let whatever the upgrade and the cancel set going in the scene run out, so the
    // counts below show what stays: one view, bound to the building now on the slot.
    Pass(2s);
    const SceneObject& slot = Slot("farm_0").GetObject();
    EXPECT_TRUE(slot.GetComponentsInChildren<BuildingConstruction>(true).empty());
    ASSERT_EQ(slot.GetComponentsInChildren<BuildingView>(true).size(), 1u);
    EXPECT_EQ(slot.GetComponentInChildren<BuildingView>(true)->Building, At("farm_0"));
}

TEST_F(Construction, CancelNeverRefundsMoreThanWasPaid)
{
    // Level 1 costs 200 and refunds half of 100 + 200. Level 3 costs 400, and half of all four levels is 500.
    for (const auto& [id, loss] : {std::pair{"farm_0", 50}, {"watchtower_2", 0}}) {
        Stand(id);
        const int before = Materials();
        ASSERT_TRUE(Upgrade(id));
        Cancel(id);
        EXPECT_EQ(before - Materials(), loss) << id;
    }
}

TEST_F(Construction, BoughtLevelReplacesARunningUpgrade)
{
    Upgrade("council_1");
    Manager().ForceUpgradeBuildingToLevel(At("council_1"), 3);
    EXPECT_EQ(Manager().GetUnlockedCouncilLevel(), 3);
    EXPECT_TRUE(Manager().GetCurrentConstructions().empty());
    // A target below the present level is ignored, so council_3 stays.
    Manager().ForceUpgradeBuildingToLevel(At("council_1"), 2);
    EXPECT_EQ(At("council_1")->Data->Id, "council_3");

    // Here the site has not even loaded yet.
    Stand("granary_0");
    // Called directly, because the fixture's Upgrade would step frames until the site is there. A
    // site that loads late must not bring the replaced construction back. Granary_1 adds 600 to
    // the base of 1000, which gives the 1600 below.
    Manager().TryToUpgradeBuilding(At("granary_0"), Slot("granary_0"));
    Manager().ForceUpgradeBuildingToLevel(At("granary_0"), 1);
    Pass(2s);
    EXPECT_TRUE(Manager().GetCurrentConstructions().empty());
    EXPECT_EQ(Purse().GetCurrencyStorage(CurrencyType::Food), 1600);
}

TEST_F(Construction, CollectingTheLastTypeCompletesTheGoal)
{
    const auto goal = WatchGoal(GoalConditionType::AllBuildingTypesBuilt);
    for (const auto& [id, row] : GameData::Tables().BuildingData.Data) {
        // Council_0 is left out because council_1 already stands for its type. Farm and mill are
        // held back so that the farm alone leaves the goal at 0.
        if (row->BaseVersion && id != "council_0" && id != "farm_0" && id != "mill_0") {
            Stand(id);
        }
    }
    Place("farm_0", "one");
    Collect("one");
    EXPECT_EQ(goal->CurrentValue, 0);
    Place("mill_0", "two");
    Collect("two");
    EXPECT_EQ(goal->CurrentValue, 1);
}

TEST_F(Construction, CleanUpForgetsTheScene)
{
    Place("farm_0", "one");
    Place("farm_0", "two");
    ASSERT_TRUE(Manager().IsBuildingQueueBusy());
    Manager().CleanUp();
    EXPECT_FALSE(Manager().IsBuildingQueueBusy());
    EXPECT_FALSE(Manager().GetBuildingViewByID("council_1"));
}

TEST_F(Construction, PausedConstructionEndsOnlyByAPremiumSkip)
{
    Stand("watchtower_0");
    Upgrade("watchtower_0");
    Pass(2min);
    // A watchtower's upgrade does not count down here: two minutes, twice its build time, leave
    // all 60 seconds. The premium skip ends it for this session, but after a restart the full time
    // is back.
    EXPECT_EQ(At("watchtower_0")->GetBuildTimeRemaining(), 60);
    At("watchtower_0")->AddSecondsToBuildTime(60, BaseBuilding::SkipType::Premium);
    EXPECT_TRUE(At("watchtower_0")->IsContructionTimeDone());
    Restart();
    EXPECT_EQ(At("watchtower_0")->GetBuildTimeRemaining(), 60);
}

TEST_F(Construction, MovingChangesTheSlotAndCanBeTakenBack)
{
    const auto farm = Stand("farm_0");
    // The cancelled move comes first and leaves the farm at home, where the second round starts.
    for (const bool cancel : {true, false}) {
        Manager().RequestMove(*Manager().GetBuildingView(*farm));
        // The farm's row asks for a small slot, and a big one is refused too: the sizes must
        // match, not merely fit.
        Manager().SlotSelected(Slot("big"));
        EXPECT_FALSE(At("big"));
        Manager().SlotSelected(Slot("plot"));
        Manager().StopMovingBuilding(cancel);

        const std::string home = cancel ? "farm_0" : "plot";
        EXPECT_THAT(SaveData::Instance().DataBuilding.Keys(), testing::ElementsAre("council_1", home));
        EXPECT_EQ(Manager().GetSlotByBuildingType(BuildingType::FoodProduction).Get(), &Slot(home));
        EXPECT_FALSE(Manager().IsMoveModeActive);
    }
}

TEST_F(Construction, SuggestionsFollowLimitsPricesAndTheCouncil)
{
    // First levels all cost 100, so the order of the table decides. The council has used up its
    // limit of one, and the farm comes next.
    EXPECT_EQ(Manager().GetCheapestBuildingToBuild(), "farm_0");
    Stand("lodge_0");
    Stand("farm_0");
    Stand("farm_1");
    Stand("vault_0");
    EXPECT_EQ(Manager().GetCheapestBuildingToBuild(), "mill_0");
    EXPECT_EQ(Manager().GetCheapestBuildingToUpgrade(), "lodge_1");
    EXPECT_EQ(Manager().GetUpgradableBuilding()->Building, At("farm_0"));
    // The limit for farms grows from 1 to 2 at council level 1, so that level brings another farm.
    // Level 2 has no entry in the limits.
    EXPECT_THAT(Manager().GetAnotherBuildingForCouncilLevel(1), testing::ElementsAre(Row("farm_0")));
    EXPECT_TRUE(Manager().GetAnotherBuildingForCouncilLevel(2).empty());

    const BuildingImprovementsHelper& helper = Manager().ImprovementsHelper;
    EXPECT_TRUE(helper.HasImprovementsForType(BuildingType::StorageFood));
    EXPECT_TRUE(helper.HasImprovementsForType(BuildingType::HeroStorage));
    EXPECT_FALSE(helper.HasImprovementsForType(BuildingType::ItemStorage));
}

TEST_F(Construction, StorageKeepsTheLevelBelowDuringAnUpgrade)
{
    const auto cap = [] { return Purse().GetCurrencyStorage(CurrencyType::Food); };
    Place("granary_0", "plot");
    // Capacity is the base of 1000 plus the level's value cut to a whole number, so 250.7 adds
    // 250, and a new site adds nothing until it is collected. An upgrade keeps the 250 until level
    // 1 puts 600 in its place. Falling back to 1000 meanwhile would leave the 1250 food above the
    // cap.
    EXPECT_EQ(cap(), 1000);
    Collect("plot");
    EXPECT_EQ(cap(), 1250);
    Purse().SetCurrency(CurrencyType::Food, 1250);
    Upgrade("plot");
    EXPECT_EQ(cap(), 1250);
    Cancel("plot");
    EXPECT_EQ(cap(), 1250);
    Upgrade("plot");
    Collect("plot");
    EXPECT_EQ(cap(), 1600);
    EXPECT_EQ(Purse().GetCurrency(CurrencyType::Food), 1250);
}

} // namespace
} // namespace Qel::Testing
