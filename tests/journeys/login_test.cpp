// Coming back the next day: the login rewards, the offer and a new event greet the player in turn.
#include "engine/ui/rect_transform.h"
#include "foundation/clock.h"
#include "game/economy/currency/currency_manager.h"
#include "game/gamedata/chapter_data.h"
#include "game/heroes/hero/base_hero.h"
#include "game/liveops/daily/daily_rewards_manager.h"
#include "game/liveops/goals/goals_manager.h"
#include "game/liveops/timed_events/timed_event_party.h"
#include "game/liveops/timed_events/timed_events_manager.h"
#include "game/missions/rules/chapter.h"
#include "support/journey.h"

namespace Qel {
namespace {

using DailyRewards::DailyRewardsManager;

class LoginJourney : public Journey {
protected:
    static int Balance(Currency::CurrencyType currency)
    {
        return Currency::CurrencyManager::Instance().GetCurrency(currency);
    }
};

// Each greeting is closed before the next one is awaited, and the checks in between assert that
// the later popups are not up yet, so the order of the steps is itself what is tested.
TEST_F(LoginJourney, ADayLaterTheFirstWeekTheOfferAndTheNewEventGreetInTurn)
{
    // The eve of the week's end, when the next event begins.
    Clock::SetStopped(DateTime::Parse("2030-01-13T12:00:00Z"));
    // With FirstWeek at 2 the claim after the restart is for day 3, which moves the current day on
    // to 4.
    StartFrom("established", R"({"LoginRewards": {"FirstWeek": 2, "Calendar": 0}})");
    Until("BuildButton");
    Wait(1);
    EXPECT_FALSE(IsShown("FirstWeekDailyRewardsPopup")) << "today's day is claimed";
    EXPECT_FALSE(IsShown("EventStartPopup"));
    // The id is copied into a string, so the comparison after the restart does not depend on the
    // chapter object of the first run.
    const std::string firstEvent = TimedEventsManager::GetCurrentEventChapter()->Data->Id;

    Restart({.after = 24h});
    Until("FirstWeekDailyRewardsPopup/Claim");
    EXPECT_FALSE(IsShown("IAPInfoPopup"));
    EXPECT_FALSE(IsShown("EventStartPopup")) << "the event waits for the login popups";
    // The dailies look at the clock once a second.
    Wait(1);
    // The bound is 84600 seconds, half an hour short of a full day, which leaves room for the time
    // the journey itself has used.
    EXPECT_GT(Goals::GoalsManager::Instance().GetDailiesTimeLeft(), 23.5 * 3600) << "a new set of dailies";
    Shot("login_first_week");
    // Read before the tap, so that the checks measure what the claim adds, whatever the save
    // started with.
    const int supplies = Balance(Currency::CurrencyType::TrainingSupplies);
    Tap("FirstWeekDailyRewardsPopup/Claim");
    EXPECT_EQ(Balance(Currency::CurrencyType::TrainingSupplies), supplies + 150) << "day 3 of the week";
    EXPECT_EQ(DailyRewardsManager::Instance().CurrentFirstWeekDay(), 4);
    Wait(1);
    // The claim and what it paid are on the backend at once, not with the next regular upload.
    const Json stored = Json::Parse(Record("Ints"));
    EXPECT_EQ(stored["fw_lastDayClaimed"].AsInt(), 3);
    EXPECT_EQ(stored["HLC"].AsInt(), supplies + 150);
    Tap("NavigationBackButton");

    Until("IAPInfoPopup/Buy");
    EXPECT_FALSE(IsShown("EventStartPopup"));
    Tap("IAPInfoPopup/CloseButton");

    Until("EventStartPopup/Enter");
    const auto chapter = TimedEventsManager::GetCurrentEventChapter();
    // The next line dereferences the chapter, so a missing one has to end the test here.
    ASSERT_TRUE(chapter);
    EXPECT_NE(chapter->Data->Id, firstEvent) << "the week's end brought the next event";
    Tap("EventStartPopup/Enter");
    Until("MissionsPopup/Map");
    // The number of dialogue screens is not assumed: skipping goes on until there is nothing left
    // to skip, with a pause before asking again.
    while (CanTap("DialogueScreen/Skip")) {
        Tap("DialogueScreen/Skip");
        Wait(0.5f);
    }
    Tap("MissionBriefing/Start");
    Until("PartySelectionPopup/Slot0/HeroLocked");
    const auto& party = TimedEventsManager::Instance().EventParty;
    ASSERT_TRUE(party && party->GetParty()[0]);
    EXPECT_TRUE(party->GetParty()[0]->IsTemporaryEventHero()) << "the event lends its own hero";
    std::string why;
    EXPECT_FALSE(party->CanEditSlot(0, why));
    Wait(0.5f);
    Shot("login_event_party");
}

TEST_F(LoginJourney, OnASquarerScreenTheFirstWeekStandsInTwoLinesOfLargerCards)
{
    // The size has to be set before StartFrom launches the game; the screen rectangle below
    // repeats it.
    Launch.Size = {1024, 768};
    StartFrom("established", R"({"LoginRewards": {"FirstWeek": 2, "Calendar": 0}})");
    Until("BuildButton");
    Restart({.after = 24h});
    Until("FirstWeekDailyRewardsPopup/Claim");
    Wait(1);
    Shot("first_week_square");
    const Rect screen{0, 0, 1024, 768};
    const auto rectOf = [&](std::string_view day) {
        const Rect rect = RectTransform::Of(Find(fmt::format("FirstWeekDailyRewardsPopup/{}", day)))->GetScreenRect();
        // A card reaching 20 units past the edge has an intersection 20 smaller than itself, well
        // over the tolerance of 1.
        EXPECT_NEAR(rect.Intersection(screen).Width, rect.Width, 1) << day << " is cut off";
        EXPECT_NEAR(rect.Intersection(screen).Height, rect.Height, 1) << day << " is cut off";
        return rect;
    };
    const Rect first = rectOf("Day1");
    // The week's hero is owned already, so the sixth day ends it.
    const Rect last = rectOf("Day6");
    // Two cards share a line when each begins above the other's lower edge. With the first at 100
    // to 300 and the last at 320 to 520, 320 < 300 fails, so they count as separate lines.
    EXPECT_FALSE(first.Y < last.Max().y && last.Y < first.Max().y) << "the week stands in one line of small cards";
}

} // namespace
} // namespace Qel
