/*
 * Runs amounts through the currency ledger and time through the advert limits, then reads back
 * balances, events, reports, goal progress and waits. The ledger tests first set a known balance
 * and then let one gain or payment do the work, so a case does not lean on the one before it. The
 * advert tests move the server's clock by hand, and the manager under test reads its limits
 * against that clock. Both fixtures work on singletons, so what a test writes through one
 * reference is what the managers see.
 */
#include "game/core/backend/playfab_manager.h"
#include "game/core/save/save_data.h"
#include "game/economy/ads/ad_manager.h"
#include "game/economy/currency/currency_manager.h"
#include "game/events/economy_events.h"
#include "game/gamedata/goal_data.h"
#include "game/liveops/goals/goal.h"
#include "game/liveops/goals/goals_manager.h"
#include "support/rules_test.h"

#include <climits>

namespace Qel::Currency {
namespace {

using enum CurrencyType;

class Ledger : public Testing::RulesTest {
protected:
    CurrencyManager& Money = CurrencyManager::Instance();
};

// The table implies a cap of 1000. 900 + 300 stops at 1000 unless overflow is allowed, and a
// balance already over the cap is neither raised nor cut: 1200 + 50 stays 1200. Paying 500 out of
// 200 ends at 0, and INT_MAX - 1 + 5 stops at INT_MAX instead of wrapping round.
TEST_F(Ledger, BalanceStaysBetweenZeroAndTheCap)
{
    const struct {
        int Before;
        int Change;
        bool CanOverflow;
        int After;
    } cases[] = {
        {900, 300, false, 1000},   {900, 300, true, 1200}, {1200, 50, false, 1200},
        {1200, -100, false, 1100}, {200, -500, false, 0},  {INT_MAX - 1, 5, true, INT_MAX},
    };
    const auto& updates = Record<Events::CurrencyUpdated>();
    for (const auto& [before, change, canOverflow, after] : cases) {
        Money.SetCurrency(Food, before);
        if (change > 0) {
            Money.AddCurrency(Food, change, GainType::Collect, canOverflow);
        } else {
            // PayCurrency takes the price as a positive amount, so the sign of the change is
            // turned.
            Money.PayCurrency(Food, -change, PurchaseType::MissionStart, "id");
        }
        EXPECT_EQ(Money.GetCurrency(Food), after) << before << " by " << change;
    }
    // Six cases, six events: setting the balance up must add none, and the case that leaves 1200
    // as it was counts too.
    EXPECT_EQ(updates.size(), std::size(cases));
}

TEST_F(Ledger, LoweredCapCutsTheBalanceOnlyWhenAsked)
{
    Configure(R"({"BaseFoodStorage": 800})");
    // The reset follows the new setting so that the storage starts from 800. Lowered by 300 it is
    // 500, which leaves 500 - 700 = -200 of space: the overhang shows as a negative number, and
    // the balance stays at 700 until the overflow is removed.
    Money.Reset();
    Money.SetCurrency(Food, 700);
    Money.AddToCurrencyStorage(Food, -300);
    EXPECT_EQ(Money.GetRemainingSpace(Food), -200);
    Money.RemoveOverflowCurrency(Food);
    EXPECT_EQ(Money.GetCurrency(Food), 500);
}

TEST_F(Ledger, SpendSkipsZerosAndReportsWhatWasAsked)
{
    SaveData::Instance().WriteData("HLC", 4);
    Money.SetCurrency(CommonDust, 2);
    Money.SetCurrency(EpicDust, 3);
    // The supplies do not cover 9, yet the payment below still goes through and reports the 9 that
    // were asked. The zero of food must leave no report, hence the single one expected.
    const CurrencyAmounts price{{Food, 0}, {TrainingSupplies, 9}};
    EXPECT_FALSE(Money.CanAfford(price));
    Money.PayCurrency(price, PurchaseType::UpgradeHero, "ada");

    const auto reports = Local->Events.Find("currency_balance_spent");
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0]["currency"].AsString(), "TrainingSupplies");
    EXPECT_EQ(reports[0]["source"].AsString(), "levelup_hero");
    EXPECT_EQ(reports[0]["amount"].AsInt(), 9);
    // The two kinds of dust are added up: 2 common and 3 epic.
    EXPECT_EQ(reports[0]["balance_dust_all"].AsInt(), 5);
    EXPECT_EQ(SaveData::Instance().ReadDataAsInt("HLC"), 0);
}

TEST_F(Ledger, GoalsHearOfFoodAndOfMaterialsEarnedMadeWonAndSpent)
{
    using enum GameData::GoalConditionType;
    // The order here is the order of the columns in Progress.
    const GameData::GoalConditionType conditions[] = {FoodGained, MaterialsGained, MaterialsGenerated, MaterialsWon,
                                                      MaterialsSpent};
    struct Case {
        CurrencyType Currency;
        int Change;
        GainType Source;
        std::vector<int> Progress;
    };
    // A spend asks for more than there is: goals hear of what was asked.
    const Case cases[] = {
        {Food, 300, GainType::Collect, {300, 0, 0, 0, 0}},
        {Materials, 50, GainType::Collect, {0, 50, 50, 0, 0}},
        {Materials, 50, GainType::MissionFinished, {0, 50, 0, 50, 0}},
        {Materials, -500, {}, {0, 0, 0, 0, 500}},
        {Food, -10, {}, {0, 0, 0, 0, 0}},
        {Premium, 5, GainType::Goal, {0, 0, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(fmt::format("{} by {}", EnumName(c.Currency), c.Change));
        Money.SetCurrency(Materials, 200);
        std::vector<std::shared_ptr<Goals::Goal>> goals;
        Goals::GoalsManager::Instance().GoalsData.ActiveGoals.clear();
        for (const GameData::GoalConditionType condition : conditions) {
            goals.push_back(std::make_shared<Goals::Goal>());
            goals.back()->GoalData = std::make_shared<GameData::GoalData>();
            goals.back()->GoalData->ConditionType = condition;
            // Far above the largest progress of a case, 500, so that no goal is reached on the
            // way.
            goals.back()->GoalValue = 100000;
            Goals::GoalsManager::Instance().GoalsData.ActiveGoals.push_back(goals.back());
        }
        if (c.Change > 0) {
            Money.AddCurrency(c.Currency, c.Change, c.Source);
        } else {
            Money.PayCurrency(c.Currency, -c.Change, PurchaseType::NewBuilding, "id");
        }
        std::vector<int> progress;
        for (const auto& goal : goals) {
            progress.push_back(goal->CurrentValue);
        }
        EXPECT_EQ(progress, c.Progress);
    }
}

/// Two adverts of the tavern an hour.
class AdLimits : public Testing::RulesTest {
protected:
    static constexpr auto Tavern = Ads::AdCategory::Tavern;

    // The limits are two adverts and 3600 seconds. The members below are bound before this body
    // runs, so setting now already moves the server's clock.
    AdLimits()
    {
        Table("ad_settings", R"({"Tavern": {"MaxAds": 2, "RefreshTime": 3600}})");
        now = DateTime::Parse("2030-01-01T10:00:00Z");
    }

    Ads::AdManager& ads = Ads::AdManager::Instance();
    DateTime& now = PlayfabManager::Instance().ServerTime;
};

// The adverts run at 10:00 and 10:10, and the clock then stands at 10:20. An hour from the last
// one ends at 11:10, which leaves 50 minutes; counted from the first it would be 40.
TEST_F(AdLimits, WaitCountsFromTheLastAdvertAndSurvivesAReload)
{
    for (int shown = 0; shown < 2; ++shown) {
        EXPECT_TRUE(ads.CanShowAd(Tavern));
        ads.AdShown(Tavern);
        now = now.AddMinutes(10);
    }
    // After the clean-up the limit can only come from what was saved.
    ads.CleanUp();
    EXPECT_FALSE(ads.CanShowAd(Tavern));
    EXPECT_EQ(ads.GetTimeUntilAdCanBeShown(Tavern), TimeSpan::FromMinutes(50));
    now = now.AddMinutes(50);
    EXPECT_TRUE(ads.CanShowAd(Tavern));
    EXPECT_EQ(SaveData::Instance().ReadDataAsInt("Ad.Tvrn.Cnt"), 0);
}

TEST_F(AdLimits, AClockSetBackAndBroughtForwardNeitherStretchesTheWaitNorFreesAnotherAdvert)
{
    for (const TimeSpan back : {TimeSpan::FromHours(1), TimeSpan::FromDays(1), TimeSpan::FromDays(365)}) {
        SCOPED_TRACE(back.TotalHours());
        while (ads.CanShowAd(Tavern)) {
            ads.AdShown(Tavern);
        }
        now = now.AddMinutes(10);
        // With a day taken off, plain subtraction would ask for a wait of 24 hours and 50 minutes;
        // the wait must stay within the hour.
        now = now - back;
        EXPECT_FALSE(ads.CanShowAd(Tavern));
        EXPECT_LE(ads.GetTimeUntilAdCanBeShown(Tavern), TimeSpan::FromHours(1));
        now = now + back;
        EXPECT_FALSE(ads.CanShowAd(Tavern)) << "the way back and forth gave the adverts again";
        EXPECT_EQ(ads.GetTimeUntilAdCanBeShown(Tavern), TimeSpan::FromMinutes(50));
        // Ends the hour, so that the next, longer step back starts with adverts to show.
        now = now.AddMinutes(50);
        EXPECT_TRUE(ads.CanShowAd(Tavern));
    }
}

} // namespace
} // namespace Qel::Currency
