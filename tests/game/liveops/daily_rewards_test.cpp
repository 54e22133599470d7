/*
 * Drives the daily rewards manager directly, through claims on both tracks, restarts, damaged
 * saves, a clock that moves backwards and full storage. Skip moves the server time, Init(false)
 * stands for a restart that reads the saved progress, and the fixture's Init(true) starts from
 * nothing. Balances, the mail inbox and recorded events show what a claim really did. Many tests
 * claim, skip and claim again, since a day must be paid once however the time between was spent.
 */
#include "foundation/log.h"
#include "game/events/liveops_events.h"
#include "game/events/store_events.h"
#include "game/events/tutorial_events.h"
#include "game/gamedata/configuration_data.h"
#include "game/liveops/daily/daily_reward.h"
#include "game/liveops/daily/daily_rewards_manager.h"
#include "liveops_test.h"

#include <algorithm>
#include <optional>

namespace Qel::Testing {
namespace {

class DailyRewardsTest : public LiveOpsTest {
protected:
    DailyRewardsTest()
    {
        // The food counts are 1, 10 and 100, so a balance tells which days were paid: 11 is the
        // first two, 111 is all three, and 112 is the first day again after the wrap.
        Table("daily_rewards", R"([
            {"Month": 1, "Day": 1, "Type": "Resources", "RewardId": "Food", "Count": 1},
            {"Month": 1, "Day": 2, "Type": "Resources", "RewardId": "Food", "Count": 10},
            {"Month": 2, "Day": 1, "Type": "Resources", "RewardId": "Food", "Count": 100}])");
        Table("first_week_daily_rewards", R"([
            {"Day": 1, "Type": "Resources", "RewardId": "Premium", "Count": 5},
            {"Day": 2, "Type": "Hero", "RewardId": "kitt", "Count": 1, "Class": "Offence"}])");
        // Room for every reward in the tables, so a claim pays straight out. The tests about mail
        // lower it themselves.
        SetFoodStorage(1000);
        Manager.Init(true);
    }

    DailyRewardsManager& Manager = DailyRewardsManager::Instance();
};

TEST_F(DailyRewardsTest, TheCalendarGivesADayEvery24HoursAndWrapsAcrossRestarts)
{
    // Each total is the balance after one more claim. The skips in a round add up to 123 hours,
    // which shows that the calendar has no streak to lose: the next day in line is simply due.
    for (const int total : {1, 11, 111, 112}) {
        EXPECT_TRUE(Manager.TryClaimimgCurrentDayReward());
        Skip(23h);
        Manager.Init(false);
        EXPECT_FALSE(Manager.TryClaimimgCurrentDayReward());
        EXPECT_EQ(Manager.DailyRewardsTimeLeft(), 3600);
        EXPECT_EQ(Balance(CurrencyType::Food), total);
        Skip(100h);
    }
    EXPECT_TRUE(Manager.GetCurrentMonthRewards()[0]->IsCollected);
    EXPECT_TRUE(Manager.GetCurrentMonthRewards()[1]->IsReadyForClaiming());

    // The second day is due already. A stored time outside the clock's range must not hold it back
    // after a restart.
    SaveData::Instance().WriteData("dr_lastClaimedOn", "9223372036854775807");
    Manager.Init(false);
    EXPECT_TRUE(Manager.IsReadyForClaiming(1, 2));
}

TEST_F(DailyRewardsTest, AClockSetBackAndBroughtForwardGivesEachDayOnce)
{
    int paid = 0;
    // The steps back are shorter than the 24-hour wait, equal to it and far longer. If the wait
    // were counted afresh from the earlier clock, coming forward again would complete it in the
    // last two cases and pay the next day too soon.
    for (const TimeSpan back : {TimeSpan(1h), TimeSpan(24h), TimeSpan(std::chrono::days(365))}) {
        SCOPED_TRACE(back.TotalHours());
        ASSERT_TRUE(Manager.TryClaimimgCurrentDayReward());
        paid = Balance(CurrencyType::Food);
        Skip(-back);
        EXPECT_FALSE(Manager.TryClaimimgCurrentDayReward());
        // Never more than one full wait. With the clock a year back, the plain difference to the
        // due time would be 366 days.
        EXPECT_LE(Manager.DailyRewardsTimeLeft(), 24 * 3600);
        Skip(back);
        EXPECT_FALSE(Manager.TryClaimimgCurrentDayReward()) << "the day was claimed before the clock went back";
        EXPECT_EQ(Balance(CurrencyType::Food), paid);
        // A full day after the claim, so that the next round starts with a day due.
        Skip(24h);
    }
}

TEST_F(DailyRewardsTest, ADayThatBecomesDueIsAnnouncedOnce)
{
    const auto& refreshes = Record<Events::OnDailyRewardsRefresh>();
    Manager.TryClaimimgCurrentDayReward();
    Skip(23h);
    EXPECT_TRUE(refreshes.empty());
    // The first of these two hours completes the 24 and announces the day. The second finds it
    // still due and must not announce it again.
    Skip(1h);
    Skip(1h);
    EXPECT_EQ(refreshes.size(), 1U);
}

TEST_F(DailyRewardsTest, TheFirstWeekStartsAgainAfterAGapAndThenGivesWayToTheCalendar)
{
    Manager.GetFirstWeekRewardHeroes();
    EXPECT_THAT(Manager.GetUsedRewardHeroes(), ElementsAre("kitt"));
    EXPECT_TRUE(Manager.TryClaimingFirstWeekDayReward());
    EXPECT_FALSE(Manager.TryClaimingFirstWeekDayReward());

    // 49 hours are past the two days that keep the streak. The claim is refused until
    // FirstWeekRewardLimit has put the track back to its first day, whose 5 premium are then paid
    // a second time, which makes 10.
    Skip(49h);
    Manager.Init(false);
    EXPECT_FALSE(Manager.TryClaimingFirstWeekDayReward());
    Manager.FirstWeekRewardLimit();
    EXPECT_FALSE(Manager.GetFirstWeekRewards()[0]->IsCollected);
    EXPECT_TRUE(Manager.TryClaimingFirstWeekDayReward());
    EXPECT_EQ(Balance(CurrencyType::Premium), 10);

    // 30 hours keep the streak, so the second day is due. Its hero is owned by now and the reward
    // has no class, yet claiming it still ends the first week and leaves the calendar ready at its
    // first day.
    GiveHero("kitt");
    Skip(30h);
    Manager.Init(false);
    Manager.FirstWeekRewardLimit();
    EXPECT_EQ(Manager.GetFirstWeekRewards()[1]->GetFirstRewardClass(), GameData::ClassType::None);
    EXPECT_TRUE(Manager.TryClaimingFirstWeekDayReward());
    EXPECT_FALSE(Manager.FirstWeekRewardAvailability());
    EXPECT_TRUE(Manager.IsReadyForClaiming(1, 1));
}

// Only a time of the last claim that is there and cannot be read is said to have failed to load: a player who has not
// met the first week yet starts it as a new one does, at every start, with nothing to report.
TEST_F(DailyRewardsTest, TheFirstWeekSaysItFailedToLoadOnlyWhenItsTimeCannotBeRead)
{
    using DailyRewards::FirstWeekDailyRewardSaveData;
    // A row holds the stored time of the last claim, whether the restart reports a failed load,
    // and whether a reward can be claimed at once. A time that cannot be read counts as no claim.
    // The text "now" is never stored; it tells the loop to make a real claim.
    const struct {
        const char* Name;
        std::optional<std::string> Stored;
        bool Logged;
        bool DueAtOnce;
    } cases[] = {
        {"never claimed", std::nullopt, false, true},
        {"damaged", "not a time", true, true},
        {"out of the clock's range", "9223372036854775807", true, true},
        {"claimed just now", "now", false, false},
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(each.Name);
        SaveData& save = SaveData::Instance();
        // Clears what the row before left behind. A missing key, not an empty value, is what
        // "never claimed" means.
        save.DataString.erase(std::string(FirstWeekDailyRewardSaveData::LastClaimedOnKey));
        save.WriteData(FirstWeekDailyRewardSaveData::LastDayClaimedKey, 0);
        // An empty optional equals no string, so the first row passes both branches and writes
        // nothing.
        if (each.Stored == "now") {
            ASSERT_TRUE(Manager.TryClaimingFirstWeekDayReward());
        } else if (each.Stored) {
            save.WriteData(FirstWeekDailyRewardSaveData::LastClaimedOnKey, *each.Stored);
        }
        std::vector<std::string> said;
        {
            // The sink lives only in this block, so it collects just what the restart says. A
            // message at error level fails the test outright, even in the rows that expect a
            // report.
            const Log::ScopedSink sink([&](Log::Level level, std::string_view text) {
                if (level == Log::Level::Error) {
                    ADD_FAILURE() << text;
                }
                said.emplace_back(text);
            });
            Manager.Init(false);
        }
        EXPECT_EQ(std::ranges::count(said, "Failed to load last first week daily rewards. Initting new ones"),
                  each.Logged ? 1 : 0);
        EXPECT_EQ(Manager.CanClaimFirstWeekReward(), each.DueAtOnce);
    }
}

TEST_F(DailyRewardsTest, WithFullStorageTheDayCountsAndIsMailed)
{
    // There is no room for even the one food of the first day. The claim succeeds and moves the
    // calendar on, and the food waits in a mail until there is room.
    SetFoodStorage(0);
    EXPECT_TRUE(Manager.TryClaimimgCurrentDayReward());
    EXPECT_EQ(Manager.CurrentDay(), 2);
    EXPECT_EQ(Balance(CurrencyType::Food), 0);

    SetFoodStorage(1000);
    ClaimTheOnlyMail("mail.dailyheader");
    EXPECT_EQ(Balance(CurrencyType::Food), 1);
}

TEST_F(DailyRewardsTest, AMailedDayPaysOnceAndItsMailGoesOnceHoweverTheClockMoves)
{
    const auto& inbox = MailSystem::MailManager::Instance().CurrentMail;
    const TimeSpan lifetime = TimeSpan::FromDays(GameData::Configuration().MailExpirationDays);
    // 660 frames of 0.1 seconds make 66 seconds of frame time, in which the mail manager gets to
    // check its mails.
    const auto letTheMailLookAgain = [] { StepFrames(11 * 60, 0.1f); };
    for (const TimeSpan back : {TimeSpan(1h), TimeSpan(24h), TimeSpan(std::chrono::days(365))}) {
        SCOPED_TRACE(back.TotalHours());
        SetFoodStorage(0);
        ASSERT_TRUE(Manager.TryClaimimgCurrentDayReward());
        SetFoodStorage(1000);
        const int before = Balance(CurrencyType::Food);
        ClaimTheOnlyMail("mail.dailyheader");
        const int paid = Balance(CurrencyType::Food);
        EXPECT_GT(paid, before);

        Skip(-back);
        letTheMailLookAgain();
        // Asserted rather than expected, because the next line reads the first element.
        ASSERT_EQ(inbox.size(), 1U) << "a read mail stays its days";
        EXPECT_LE(inbox[0]->ExpirationTimeRemaining(), lifetime);
        Skip(back);
        letTheMailLookAgain();
        ASSERT_EQ(inbox.size(), 1U);
        // Reading a mail that has already paid must not pay again.
        inbox[0]->MarkAsRead();
        EXPECT_EQ(Balance(CurrencyType::Food), paid);

        // An hour past its lifetime, the mail has to be gone. The next round depends on that,
        // since it claims the only mail in the inbox.
        Skip(lifetime + 1h);
        letTheMailLookAgain();
        EXPECT_TRUE(inbox.empty());
        EXPECT_EQ(Balance(CurrencyType::Food), paid);
        Skip(24h);
    }
}

TEST_F(DailyRewardsTest, WithNothingDueTheLoginCheckFreesTheInputAndHandsOver)
{
    Manager.TryClaimimgCurrentDayReward();
    const auto& blocks = Record<Events::UpdataCanvasBlocker>();
    const auto& handOvers = Record<Events::LoginPopupsShown>();
    // The check blocks the input at once and settles the rest later. Skip(0s) moves no time but
    // lets that pending work run, after which the input is free and the login is handed over once.
    Bus::Publish(Events::TutorialInitialized{});
    EXPECT_TRUE(blocks.at(0).Block);
    EXPECT_TRUE(handOvers.empty());
    Skip(0s);
    EXPECT_FALSE(blocks.back().Block);
    EXPECT_EQ(handOvers.size(), 1U);
}

} // namespace
} // namespace Qel::Testing
