/*
 * Opens the daily calendar and the first-week popup and checks what their days, claim button and
 * label show as server time moves. The fixture writes both reward tables, gives the player the
 * hero that they offer and fixes the time before it starts the manager. Tests then move the time
 * on the backend object, and the manager and the popups follow it. With a popup already open, a
 * wait of just over a second lets it notice the change.
 */
#include "engine/ui/push_button.h"
#include "foundation/bus.h"
#include "game/core/backend/playfab_manager.h"
#include "game/events/store_events.h"
#include "game/heroes/hero/hero_manager.h"
#include "game/liveops/daily/daily_reward.h"
#include "game/liveops/daily/daily_rewards_manager.h"
#include "game/liveops/daily/daily_rewards_popup.h"
#include "game/store/iap/iap_manager.h"
#include "support/screen_test.h"

namespace Qel::UI {
namespace {

using namespace std::chrono_literals;
using DailyRewards::DailyRewardsManager;

/// Both tracks end on a day whose hero the player owns already, so that day has no reward line.
class DailyPopups : public Testing::ScreenTest {
protected:
    DailyPopups()
    {
        Table("daily_rewards", R"([
            {"Month": 1, "Day": 1, "Type": "Resources", "RewardId": "Food", "Count": 5},
            {"Month": 1, "Day": 2, "Type": "Hero", "RewardId": "kitt", "Count": 1, "RewardRarity": "Rare"},
            {"Month": 1, "Day": 3, "Type": "Resources", "RewardId": "Food", "Count": 7}])");
        Table("first_week_daily_rewards", R"([
            {"Day": 1, "Type": "Resources", "RewardId": "Premium", "Count": 5},
            {"Day": 2, "Type": "Hero", "RewardId": "kitt", "Count": 1, "Class": "Offence", "RewardRarity": "Rare"}])");
        // Both hero days name kitt, so owning kitt from the start is what leaves those days with
        // nothing to give.
        Hero::HeroManager::Instance().TryCreateAndAddHero("kitt", 0, "test", false, true);
        PlayfabManager::Instance().ServerTime = DateTime(2025, 3, 3, 10);
        Manager.Init(true);
    }

    // Moves the time but steps no frame, so a test with an open popup has to wait after it.
    static void SkipClock(TimeSpan span) { PlayfabManager::Instance().ServerTime += span; }

    // Set by its initializer before the constructor's body runs, which already uses it.
    DailyRewardsManager& Manager = DailyRewardsManager::Instance();
};

TEST_F(DailyPopups, ADayWithoutRewardsHasNoTileOrNoCardAndItsClaimStillCounts)
{
    struct Case {
        const char* Track;
        bool FirstWeek;
    };
    for (const Case& track : {Case{"calendar", false}, Case{"first week", true}}) {
        SCOPED_TRACE(track.Track);
        // Each track starts again from its first day. One claim and 25 hours then make the second
        // day due, the one without a reward.
        Manager.Init(true);
        if (track.FirstWeek) {
            ASSERT_TRUE(Manager.TryClaimingFirstWeekDayReward());
        } else {
            ASSERT_TRUE(Manager.TryClaimimgCurrentDayReward());
        }
        SkipClock(25h);
        Ref<DailyRewardsPopup> popup;
        if (track.FirstWeek) {
            popup = Open<FirstWeekDailyRewardsPopup>();
        } else {
            popup = Open<DailyRewardsPopup>();
        }
        ASSERT_TRUE(popup);
        // The two popups treat the empty day differently. The first week leaves it out, so it has
        // one card and no current reward. The calendar keeps an entry for all three days and hides
        // only the tile, so the empty day can still be the current one.
        if (track.FirstWeek) {
            EXPECT_EQ(popup->Rewards.size(), 1U) << "the last day gets no card";
            // The cast holds because this branch runs only when the first-week popup was opened
            // above.
            EXPECT_TRUE(static_cast<FirstWeekDailyRewardsPopup&>(*popup).RewardSeparators.empty())
                << "nor a separator that leads to it";
            EXPECT_FALSE(popup->CurrentDayReward);
        } else {
            ASSERT_EQ(popup->Rewards.size(), 3U);
            EXPECT_FALSE(popup->Rewards[1]->TileRoot->IsActive()) << "no tile for the missing reward";
            EXPECT_EQ(popup->CurrentDayReward.Get(), popup->Rewards[1].Get());
        }
        // The claim hands out nothing but still has to move the day from 2 to 3. On the first
        // week, 3 is already past its two days.
        Tap("Claim");
        Wait(1);
        if (track.FirstWeek) {
            EXPECT_EQ(Manager.CurrentFirstWeekDay(), 3);
        } else {
            EXPECT_EQ(Manager.CurrentDay(), 3);
            EXPECT_TRUE(popup->Rewards[1]->ClaimedCheckMark->IsActive());
        }
        EXPECT_FALSE(popup->ClaimButton->IsInteractable());
        // The old popup has to be gone before the next round opens its own and taps Claim by name.
        popup->Close();
        Step(2);
    }
}

TEST_F(DailyPopups, TheButtonWaitsWithTheTimeLeftAndWakesWithinASecondOfTheDayFallingDue)
{
    Manager.TryClaimimgCurrentDayReward();
    // One hour short of the 24 between two calendar days, which is the "1h" on the label.
    SkipClock(23h);
    const Ref<DailyRewardsPopup> popup = Open<DailyRewardsPopup>();
    ASSERT_TRUE(popup);
    EXPECT_FALSE(popup->ClaimButton->IsInteractable());
    EXPECT_EQ(TextOf("Claim/Label"), "Next in 1h") << "hours and minutes, no seconds";
    EXPECT_FALSE(popup->CurrentDayReward);
    EXPECT_TRUE(popup->Rewards[1]->CurrentReward->IsActive()) << "the next day is marked before it is due";
    Shot("daily_calendar_waiting");

    SkipClock(1h);
    // The popup is neither reopened nor tapped, so it has to wake its own button.
    Wait(1.1f);
    EXPECT_TRUE(popup->ClaimButton->IsInteractable());
    EXPECT_EQ(TextOf("Claim/Label"), "Claim");
    EXPECT_EQ(popup->CurrentDayReward.Get(), popup->Rewards[1].Get());
}

TEST_F(DailyPopups, AFirstWeekLeftOpenPastTheBreakOfItsStreakStartsAgainWithTheFirstDayToClaim)
{
    ASSERT_TRUE(Manager.TryClaimingFirstWeekDayReward());
    // A streak holds for two days after a claim, so 47 hours are still in time. The two hours
    // added further down make 49 and break it.
    SkipClock(47h);
    const Ref<DailyRewardsPopup> popup = Open<FirstWeekDailyRewardsPopup>();
    ASSERT_TRUE(popup);
    EXPECT_TRUE(popup->ClaimButton->IsInteractable()) << "the second day, within two days of the first";
    EXPECT_TRUE(popup->Rewards[0]->ClaimedCheckMark->IsActive());

    SkipClock(2h);
    Wait(1.1f);
    EXPECT_EQ(Manager.CurrentFirstWeekDay(), 1) << "the streak has broken";
    EXPECT_TRUE(popup->ClaimButton->IsInteractable());
    EXPECT_EQ(TextOf("Claim/Label"), "Claim");
    EXPECT_FALSE(popup->Rewards[0]->ClaimedCheckMark->IsActive());
    EXPECT_EQ(popup->CurrentDayReward.Get(), popup->Rewards[0].Get());
    Tap("Claim");
    EXPECT_EQ(Manager.CurrentFirstWeekDay(), 2) << "the first day claimed again";
    EXPECT_FALSE(popup->ClaimButton->IsInteractable());
}

TEST_F(DailyPopups, OnlyAPopupThatTheLoginCheckOpenedHandsTheLoginOn)
{
    // The list fills as events arrive. It has to be empty after the popup that was opened
    // directly, so the single entry at the end can only come from the one opened at login.
    const auto& handOvers = Record<Events::LoginPopupsShown>();
    DailyRewardsPopup::Open();
    Step();
    Popups->PopCurrent();
    Step(2);
    EXPECT_TRUE(handOvers.empty());

    bool opened = false;
    // Declared after the flag, so it is destroyed first, while the flag that the callback writes
    // to still exists.
    Owner owner;
    FirstWeekDailyRewardsPopup::OpenAtLogin({owner, [&opened] { opened = true; }});
    Step();
    EXPECT_TRUE(opened);
    ASSERT_TRUE(Popups->IsShown<FirstWeekDailyRewardsPopup>());
    Shot("daily_first_week");
    Popups->PopCurrent();
    Step(2);
    EXPECT_EQ(handOvers.size(), 1U) << "the reminder has no offer to show, so the login goes on at once";
}

} // namespace
} // namespace Qel::UI
