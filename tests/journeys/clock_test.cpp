// The device's clock moved by hand while the game runs: back an hour, a day or a year, and on to the last date that a
// clock can hold. Nothing that is under way may seem to take longer than it does, and nothing may pay twice for the
// same stretch of time once the clock comes back.
#include "foundation/bus.h"
#include "foundation/clock.h"
#include "foundation/files.h"
#include "foundation/numbers.h"
#include "game/base/buildings/base_building.h"
#include "game/base/buildings/building_manager.h"
#include "game/base/buildings/hero_training_building.h"
#include "game/base/buildings/production_building.h"
#include "game/core/backend/playfab_manager.h"
#include "game/core/save/save_data.h"
#include "game/economy/ads/ad_manager.h"
#include "game/events/core_events.h"
#include "game/gamedata/ad_settings_data.h"
#include "game/gamedata/building_data.h"
#include "game/gamedata/configuration_data.h"
#include "game/gamedata/event_data.h"
#include "game/gamedata/game_data_holder.h"
#include "game/gamedata/iap_data.h"
#include "game/liveops/daily/daily_rewards_manager.h"
#include "game/liveops/goals/goals_manager.h"
#include "game/social/friends/friends_manager.h"
#include "game/social/gifts/friends_gifting_manager.h"
#include "game/social/mail/mail.h"
#include "game/social/mail/mail_manager.h"
#include "game/store/iap/iap_manager.h"
#include "game/store/iap/timed_offer_reminder.h"
#include "game/store/shops/shop_building.h"
#include "services/local/local_services.h"
#include "support/journey.h"

#include <algorithm>
#include <cctype>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Qel {
namespace {

using namespace std::chrono_literals;

constexpr double SecondsInADay = 24 * 60 * 60;

/// The seconds that a time on a screen reads, such as "3h 59m 49s"; none when it reads no time at all.
std::optional<double> SecondsIn(std::string_view text)
{
    std::optional<double> seconds;
    double number = 0;
    bool inNumber = false;
    for (const char each : text) {
        if (std::isdigit(static_cast<unsigned char>(each))) {
            number = number * 10 + (each - '0');
            inNumber = true;
            continue;
        }
        if (inNumber) {
            const double unit = each == 'd'   ? SecondsInADay
                                : each == 'h' ? 3600
                                : each == 'm' ? 60
                                : each == 's' ? 1
                                              : 0;
            seconds = seconds.value_or(0) + number * unit;
        }
        number = 0;
        inNumber = false;
    }
    return seconds;
}

struct ClockMove {
    const char* Name;
    const char* Profile;
    TimeSpan By;
};

/// Far enough to take any clock to the last date that it can hold.
const TimeSpan ToTheLastDate = TimeSpan::FromTicks(DateTime::MaxValue().Ticks());

const ClockMove Moves[] = {
    {"back an hour", "clock_back_an_hour", -1h},
    {"back a day", "clock_back_a_day", -24h},
    {"back a year", "clock_back_a_year", -TimeSpan(std::chrono::days(365))},
    {"to the last date", "clock_at_the_last_date", ToTheLastDate},
};

class ClockJourney : public Journey {
protected:
    void UntilMap()
    {
        Until("BuildButton");
        Wait(2);
        if (IsShown("PlayerLevelUpPopup")) {
            Tap("PlayerLevelUpPopup/Continue");
        }
        PutOffLoginReward();
    }

    static std::shared_ptr<Base::BaseBuilding> At(std::string_view slot)
    {
        return SaveData::Instance().ReadDataBuilding(slot);
    }

    static int Stock(std::string_view slot)
    {
        return std::dynamic_pointer_cast<Base::ProductionBuilding>(At(slot))->GeneratedValue.Get();
    }

    /// On a device of its own, at the morning the journeys start on, from the estate of the tests here: the yard
    /// emptied, and a farm begun.
    void BeginAFarm(std::string profile, std::string_view changes = R"({"Buildings": {"meadow_0": "council_lvl_2"}})")
    {
        Quit();
        Clock::SetStopped(FirstMorning);
        Launch.Profile = std::move(profile);
        StartFrom("after_tutorial", changes);
        UntilMap();
        Tap("meadow_1_1/MaterialProduction");
        Wait(1);
        Tap("BuildButton");
        Tap("BuildingCard#1/Build");
        Tap("meadow_1_3");
        Until("meadow_1_3/Construction");
    }

    /// Opens each screen that shows a time left of the farm, the tavern or the timed offer, and holds what it reads to
    /// that work's own length.
    void ExpectNoScreenReadsMoreThanItsWork(const char* when)
    {
        SCOPED_TRACE(when);
        const auto expectWithin = [this](std::string_view path, double length) {
            const std::optional<double> shown = SecondsIn(TextOf(path));
            ASSERT_TRUE(shown) << path << " shows no time: \"" << TextOf(path) << '"';
            EXPECT_LE(*shown, length) << path << " reads \"" << TextOf(path) << '"';
        };
        if (!At("meadow_1_3")->IsContructionTimeDone()) {
            const double build = At("meadow_1_3")->Data->BuildDuration;
            if (IsShown("BuildingSelectedFloatingUI")) {
                Tap("Map");
            }
            Until("FillBarUI/Value");
            expectWithin("FillBarUI/Value", build);
            Tap("meadow_1_3");
            Until("BuildingSelectedFloatingUI/Time");
            expectWithin("BuildingSelectedFloatingUI/Time", build);
            Tap("Map");
        }
        if (const auto& offer = IAP::IAPManager::Instance().CurrentTimedOffer;
            offer && IsShown("TimedOfferButton/Timer")) {
            expectWithin("TimedOfferButton/Timer", IAP::IAPManager::Instance().IAPItems.at(offer->OfferId)->Duration);
        }
        Tap("meadow_2_0/HeroShop");
        Until("BaseShopPopupUI/ResetTime");
        expectWithin("BaseShopPopupUI/ResetTime", Base::BuildingManager::GetHeroShopBuilding()->ShopRefreshTime);
        Tap("BaseShopPopupUI/CloseButton");
        UntilGone("BaseShopPopupUI");
    }

    const DateTime FirstMorning = Clock::UtcNow();
};

TEST_F(ClockJourney, AClockMovedBackOrToItsLastDateStretchesNoTimerAndPaysNothingTwice)
{
    const struct {
        const char* Move;
        const char* Picture;
        TimeSpan By;
    } moves[] = {
        {"back an hour", "clock_back_an_hour", -1h},
        {"back a day", "clock_back_a_day", -24h},
        {"back a year", "clock_back_a_year", -TimeSpan(std::chrono::days(365))},
        {"to the last date", "clock_at_the_last_date", ToTheLastDate},
    };
    for (const auto& [move, picture, by] : moves) {
        SCOPED_TRACE(move);
        BeginAFarm(picture);
        const auto farm = At("meadow_1_3");
        const float length = static_cast<float>(farm->Data->BuildDuration);
        const int fullPrice = Base::BuildingManager::GetBuildingInstantFinishCost(*farm);
        const int stocked = Stock("meadow_1_1");

        Skip(by);
        Wait(1);
        EXPECT_LE(farm->GetBuildTimeRemaining(), length);
        EXPECT_LE(Base::BuildingManager::GetBuildingInstantFinishCost(*farm), fullPrice);
        EXPECT_LE(DailyRewards::DailyRewardsManager::Instance().DailyRewardsTimeLeft(), SecondsInADay);
        EXPECT_LE(Goals::GoalsManager::Instance().GetDailiesTimeLeft(), SecondsInADay);
        Shot(picture);
        if (by < TimeSpan::Zero()) {
            EXPECT_FALSE(TextOf("BuildingSelectedFloatingUI/Time").empty()) << "the site shows its time";
            // The yard makes a unit at each of its ticks. Once the clock has come back to where it was, it has made
            // only what the seconds between have made.
            const auto yard = std::dynamic_pointer_cast<Base::ProductionBuilding>(At("meadow_1_1"));
            const float interval = 1 / yard->GetGeneratedPerSecond();
            const float waited = interval + 1;
            Wait(waited);
            MoveTheClock(-by);
            Wait(waited);
            EXPECT_LE(Stock("meadow_1_1"), stocked + 1 + TruncateToInt(2 * (waited + 1) / interval))
                << "the stretch that the clock went back over was paid twice";
        }
    }
}

// The screens opened before a move and after it, with the clock moved while the game runs and while it is closed. The
// farm's work also goes on from where it was, rather than waiting for the clock to come back to where it began.
TEST_F(ClockJourney, ScreensShowNoTimeBeyondItsWorkAndWorkEndsInItsOwnTimeHoweverTheClockMoved)
{
    for (const bool closed : {false, true}) {
        for (const auto& [move, profile, by] : Moves) {
            SCOPED_TRACE(fmt::format("{} while the game {}", move, closed ? "is closed" : "runs"));
            BeginAFarm(fmt::format("{}{}", profile, closed ? "_closed" : ""));
            ExpectNoScreenReadsMoreThanItsWork("before the move");
            ASSERT_FALSE(At("meadow_1_3")->IsContructionTimeDone()) << "the farm was built before the clock moved";
            if (closed) {
                Restart({.after = by});
                UntilMap();
            } else {
                Skip(by);
            }
            ExpectNoScreenReadsMoreThanItsWork("after the move");
            Wait(static_cast<float>(At("meadow_1_3")->Data->BuildDuration) + 1);
            EXPECT_TRUE(At("meadow_1_3")->IsContructionTimeDone()) << "the farm waits for the clock to come back";
        }
    }
}

/// The adverts whose wait the journey begins: the longest.
constexpr Ads::AdCategory WaitedAdvert = Ads::AdCategory::Goals;

/// A wait that the player has begun, apart from the base's work, and what is left of it.
struct PlayersWait {
    const char* Name;
    double Length;
    std::function<double()> Left;
};

std::vector<PlayersWait> PlayersWaits()
{
    using Ads::AdManager;
    const auto& daily = DailyRewards::DailyRewardsManager::Instance();
    return {
        {"the next login reward", SecondsInADay, [&daily] { return daily.FirstWeekRewardTimeLeft(); }},
        {"the dailies' day", SecondsInADay, [] { return Goals::GoalsManager::Instance().GetDailiesTimeLeft(); }},
        {"the wait for an advert",
         static_cast<double>(GameData::Tables().AdSettingsData.Data.at(WaitedAdvert).RefreshTime),
         [] { return AdManager::Instance().GetTimeUntilAdCanBeShown(WaitedAdvert).TotalSeconds(); }},
        {"the timed offer's turn",
         IAP::IAPManager::Instance().IAPItems.at(IAP::IAPManager::Instance().CurrentTimedOffer->OfferId)->Duration,
         [] { return static_cast<double>(IAP::IAPManager::Instance().CurrentTimedOffer->GetTimeRemaining()); }},
        {"a read mail's days", GameData::Configuration().MailExpirationDays * SecondsInADay,
         [] {
             // Once expired, it has left the box.
             const auto& box = MailSystem::MailManager::Instance().CurrentMail;
             const auto read = std::ranges::find_if(box, [](const auto& mail) { return mail->IsRead; });
             return read == box.end() ? 0 : (*read)->ExpirationTimeRemaining().TotalSeconds();
         }},
    };
}

// The login reward, the dailies, the adverts, the timed offer and read mail count the player's own time, as the base's
// work does: a clock moved back neither holds them until it comes back nor, once it has, pays for the stretch twice.
TEST_F(ClockJourney, RewardsOffersAndMailWaitThePlayersOwnTimeHoweverTheClockMoved)
{
    // As much of each wait as has passed before the clock moves: what a wait held back to its full length gives away.
    constexpr TimeSpan Begun = 1h;
    // A wait moved with the clock shows as much as before, give or take the frames of a start and the minute that the
    // offer's badge shows last.
    constexpr double Slack = 60;
    for (const bool closed : {false, true}) {
        for (const auto& [move, profile, by] : Moves) {
            SCOPED_TRACE(fmt::format("{} while the game {}", move, closed ? "is closed" : "runs"));
            Quit();
            Clock::SetStopped(FirstMorning);
            Launch.Profile = fmt::format("{}_w{}", profile, closed ? "c" : "");
            // The estate has claimed the first login reward.
            StartFrom("after_tutorial");
            UntilMap();
            const int adverts = GameData::Tables().AdSettingsData.Data.at(WaitedAdvert).MaxAds;
            for (int shown = 0; shown < adverts; ++shown) {
                Ads::AdManager::Instance().AdShown(WaitedAdvert);
            }
            MailSystem::MailManager::Instance().SendMail({.HeaderKey = "mail.patchheader"});
            MailSystem::MailManager::Instance().CurrentMail.back()->MarkAsRead();
            ASSERT_TRUE(IAP::IAPManager::Instance().CurrentTimedOffer);
            Restart({.after = Begun});
            UntilMap();

            std::vector<double> before;
            for (const PlayersWait& wait : PlayersWaits()) {
                before.push_back(wait.Left());
                ASSERT_LT(before.back(), wait.Length - Begun.TotalSeconds() + Slack) << wait.Name << " has not begun";
            }
            const double badge = SecondsIn(TextOf("TimedOfferButton/Timer")).value_or(0);
            if (closed) {
                Restart({.after = by});
                UntilMap();
            } else {
                Skip(by);
            }
            // The badge counts at each second.
            Wait(1);
            const std::vector<PlayersWait> waits = PlayersWaits();
            for (std::size_t each = 0; each < waits.size(); ++each) {
                const double left = waits[each].Left();
                EXPECT_LE(left, waits[each].Length) << waits[each].Name;
                // A clock moved on counts as time that has passed, in which a wait may end and the next begin.
                EXPECT_TRUE(by > TimeSpan::Zero() || left <= before[each] + Slack)
                    << waits[each].Name << " waits for the clock to come back: " << left << " s left, " << before[each]
                    << " s before the move";
            }
            const std::optional<double> shown = SecondsIn(TextOf("TimedOfferButton/Timer"));
            ASSERT_TRUE(shown) << "TimedOfferButton/Timer shows no time";
            EXPECT_TRUE(by > TimeSpan::Zero() || *shown <= badge + Slack)
                << "TimedOfferButton/Timer reads \"" << TextOf("TimedOfferButton/Timer") << "\" after the move, \""
                << badge << " s\" before";
            if (!closed && by < TimeSpan::Zero()) {
                MoveTheClock(-by);
                Wait(1);
                for (std::size_t each = 0; each < waits.size(); ++each) {
                    EXPECT_GE(waits[each].Left(), before[each] - Slack)
                        << "the stretch that the clock went back over was paid twice: " << waits[each].Name;
                }
            }
        }
    }
}

// A read mail keeps the day it was read and the days it was given. Content served with fewer days for mail, between two
// starts, moves neither: the start sees no clock set back, and pays nothing for time that did not pass. A mail read
// before the box kept its day loads as it was and says nothing of the clock.
TEST_F(ClockJourney, FewerDaysForMailBetweenStartsMoveNoTimeTheGameHasSeen)
{
    std::string configuration = Files::Read(ShippedContent / "tables/configuration.json");
    const std::string days = "\"MailExpirationDays\": 14";
    ASSERT_NE(configuration.find(days), std::string::npos);
    configuration.replace(configuration.find(days), days.size(), "\"MailExpirationDays\": 7");
    for (const bool kept : {true, false}) {
        SCOPED_TRACE(kept ? "a mail read now" : "a mail read before its day was kept");
        Launch.ContentDir.clear();
        BeginAFarm(kept ? "fewer_mail_days" : "fewer_mail_days_old");
        MailSystem::MailManager::Instance().SendMail({.HeaderKey = "mail.patchheader"});
        const std::shared_ptr<MailSystem::Mail> read = MailSystem::MailManager::Instance().CurrentMail.back();
        read->MarkAsRead();
        if (!kept) {
            read->ReadDate = DateTime();
        }
        Wait(1);
        const int stocked = Stock("meadow_1_1");
        const double login = DailyRewards::DailyRewardsManager::Instance().FirstWeekRewardTimeLeft();
        const double mailLeft = read->ExpirationTimeRemaining().TotalSeconds();
        const TimeSpan ran = Clock::Running();
        Quit();
        ReplaceTable("configuration.json", configuration);
        Start();
        UntilMap();
        ASSERT_EQ(GameData::Configuration().MailExpirationDays, 7);
        const double passed = (Clock::Running() - ran).TotalSeconds();
        EXPECT_LE(Stock("meadow_1_1") - stocked, 1) << "the yard was paid for time that did not pass";
        EXPECT_LE(login - DailyRewards::DailyRewardsManager::Instance().FirstWeekRewardTimeLeft(), passed + 2)
            << "the login reward came early";
        const auto& box = MailSystem::MailManager::Instance().CurrentMail;
        const auto stillRead = std::ranges::find_if(box, [](const auto& mail) { return mail->IsRead; });
        ASSERT_NE(stillRead, box.end()) << "the read mail went";
        if (kept) {
            EXPECT_NEAR((*stillRead)->ExpirationTimeRemaining().TotalSeconds(), mailLeft - passed, 2)
                << "the mail lost the days it was given";
        }
    }
}

// The device's clock set by hand and put right again, in one run or across a close, with time away between or none:
// the work gets the player's own time that passed (the device's running time), no more, and while the game runs no
// less. A hand on the clock while the game is closed cannot be told from time away, so there the work gets at most the
// time that passed.
TEST_F(ClockJourney, WorkGetsThePlayersOwnTimeWhereverTheClockWasSetAndPutRight)
{
    // A mail comes into the box: one sent by the game, one from the backend, or one read at once.
    enum class Where { Running, Loading, Away, Closed, Killed, Mail, ServerMail, ReadMail };
    struct Step {
        Where When;
        TimeSpan By;
    };
    const struct {
        const char* Name;
        std::vector<Step> Steps;
    } rows[] = {
        {"back a day while it runs, put right while it is closed", {{Where::Running, -24h}, {Where::Closed, 24h}}},
        {"back a day and put right, both while it is closed", {{Where::Closed, -24h}, {Where::Closed, 24h}}},
        {"on a day and back again while it runs", {{Where::Running, 24h}, {Where::Running, -24h}}},
        {"two hours away after a day back", {{Where::Running, -24h}, {Where::Away, 2h}}},
        {"closed and opened with the clock untouched while a farm goes up", {{Where::Closed, {}}}},
        // A mail's day stays on the calendar when the clock moves, so it must not read as a clock set back at a start.
        {"a mail in the box, back a day while it runs, closed and opened untouched",
         {{Where::Mail, {}}, {Where::Running, -24h}, {Where::Closed, {}}}},
        {"a mail in the box, and twice back a day while it runs, closed and opened untouched",
         {{Where::Mail, {}}, {Where::Running, -24h}, {Where::Closed, {}}, {Where::Running, -24h}, {Where::Closed, {}}}},
        {"a server mail, back a day while it runs, closed and opened untouched",
         {{Where::ServerMail, {}}, {Where::Closed, {}}, {Where::Running, -24h}, {Where::Closed, {}}}},
        {"a mail read, back a day while it runs, closed and opened untouched",
         {{Where::ReadMail, {}}, {Where::Running, -24h}, {Where::Closed, {}}}},
        // Killed before the next upload: what went up before the move must still agree with itself.
        {"a mail read, back a day while it runs, killed at once, put right while it is closed",
         {{Where::ReadMail, {}}, {Where::Running, -24h}, {Where::Killed, 24h}}},
        {"a mail read, on a day while it runs, killed at once, put back while it is closed",
         {{Where::ReadMail, {}}, {Where::Running, 24h}, {Where::Killed, -24h}}},
        // A move seen while the game loads is a hand on the clock as much as one seen while it runs.
        {"back a day while it loads, put right while it runs", {{Where::Loading, -24h}, {Where::Running, 24h}}},
        {"on a day while it loads, back while it runs", {{Where::Loading, 24h}, {Where::Running, -24h}}},
        // Where the clock stands, at the last date it can hold, the time that passes is the player's all the same.
        {"on to the last date while it runs, ten minutes away there, put right while it runs",
         {{Where::Running, ToTheLastDate}, {Where::Away, 10min}, {Where::Running, -ToTheLastDate}}},
    };
    for (std::size_t row = 0; row < std::size(rows); ++row) {
        const auto& [name, steps] = rows[row];
        SCOPED_TRACE(name);
        BeginAFarm(fmt::format("own_time_{}", row));
        // How long two pieces of work have gone on: the farm's construction and the hero shop's wait for a refresh.
        const auto goneOn = [] {
            const DateTime now = PlayfabManager::Instance().ServerTime;
            return std::pair(now - At("meadow_1_3")->BuildTime(),
                             now - Base::BuildingManager::GetHeroShopBuilding()->LastRefreshTime);
        };
        const auto loginWait = [] { return DailyRewards::DailyRewardsManager::Instance().FirstWeekRewardTimeLeft(); };
        const int stocked = Stock("meadow_1_1");
        const auto [farmBefore, shopBefore] = goneOn();
        const double loginBefore = loginWait();
        const TimeSpan ranBefore = Clock::Running();
        bool closed = false;
        for (const auto& [when, by] : steps) {
            switch (when) {
            case Where::Running:
                MoveTheClock(by);
                Wait(1);
                break;
            case Where::Loading: {
                Quit();
                Owner watch;
                bool loaded = false;
                Bus::Subscribe<Events::LoadingActionsComplete>(watch, [&loaded] { loaded = true; });
                Start();
                Wait(0.5f);
                ASSERT_FALSE(loaded) << "the game has loaded before the clock moves";
                MoveTheClock(by);
                UntilMap();
                break;
            }
            case Where::Away:
                Skip(by);
                // The yard credits what it made at its next tick.
                Wait(
                    1 / std::dynamic_pointer_cast<Base::ProductionBuilding>(At("meadow_1_1"))->GetGeneratedPerSecond() +
                    1);
                break;
            case Where::Closed:
                closed = true;
                Restart({.byHand = by});
                UntilMap();
                break;
            case Where::Killed:
                closed = true;
                Kill();
                Restart({.byHand = by});
                UntilMap();
                break;
            case Where::Mail:
                MailSystem::MailManager::Instance().SendMail({.HeaderKey = "mail.patchheader"});
                Wait(1);
                break;
            case Where::ServerMail:
                SendServerMail(Json::Parse(R"({"HK": "mail.patchheader", "HA": [2], "DK": "mail.goalbody", "T": 1})"));
                Wait(1);
                break;
            case Where::ReadMail:
                MailSystem::MailManager::Instance().SendMail({.HeaderKey = "mail.patchheader"});
                MailSystem::MailManager::Instance().CurrentMail.back()->MarkAsRead();
                Wait(1);
                break;
            }
        }
        const double passed = (Clock::Running() - ranBefore).TotalSeconds();
        const auto yard = std::dynamic_pointer_cast<Base::ProductionBuilding>(At("meadow_1_1"));
        const double interval = 1 / yard->GetGeneratedPerSecond();
        const int made = Stock("meadow_1_1") - stocked;
        const int madeInTime = TruncateToInt(passed / interval);
        const auto [farmAfter, shopAfter] = goneOn();
        const std::pair<const char*, double> works[] = {
            {"the farm's construction", (farmAfter - farmBefore).TotalSeconds()},
            {"the hero shop's wait", (shopAfter - shopBefore).TotalSeconds()},
        };
        EXPECT_LE(made, std::min<double>(madeInTime + 1, yard->GetCapacity()))
            << "the yard was paid for time that did not pass: " << passed << " s passed";
        EXPECT_LE(loginBefore - loginWait(), passed + 1)
            << "the login reward's wait was shortened by more than the " << passed << " s that passed";
        for (const auto& [work, went] : works) {
            EXPECT_LE(went, passed + 1) << work << " went on by more than the " << passed << " s that passed";
        }
        if (!closed) {
            EXPECT_GE(made, std::min<double>(madeInTime - 1, yard->GetCapacity() - stocked))
                << "the yard made less than the time that passed: " << passed << " s passed";
            for (const auto& [work, went] : works) {
                EXPECT_GE(went, passed - 1) << work << " went on by less than the " << passed << " s that passed";
            }
        }
    }
}

// A clock set on while the game is closed, on a device that has run on since in the same boot, is a hand on the clock
// as much as one seen while the game runs: the running time tells it from time away. It pays nothing, and set back and
// on again, round after round, while the game is closed or as it runs, nothing more: neither the yard, nor the farm's
// construction, nor the day's login reward.
TEST_F(ClockJourney, AClockSetOnAndBackRoundAfterRoundPaysOnlyTheTimeThatPassed)
{
    const struct {
        const char* Name;
        TimeSpan Lead;
        bool BackWhileItRuns;
    } rows[] = {
        {"on twenty minutes while closed, back while closed", 20min, false},
        {"on twenty minutes while closed, back while it runs", 20min, true},
        {"on a day while closed, back while closed", 24h + 1min, false},
        {"on a day while closed, back while it runs", 24h + 1min, true},
    };
    int profile = 0;
    for (const auto& [name, lead, backWhileItRuns] : rows) {
        SCOPED_TRACE(name);
        BeginAFarm(fmt::format("set_on_and_back_{}", profile++));
        // The manager is made anew at each start.
        const auto claimToday = [] {
            return DailyRewards::DailyRewardsManager::Instance().TryClaimimgCurrentDayReward();
        };
        claimToday();
        const double interval =
            1 / std::dynamic_pointer_cast<Base::ProductionBuilding>(At("meadow_1_1"))->GetGeneratedPerSecond();
        const auto farmGoneOn = [] { return PlayfabManager::Instance().ServerTime - At("meadow_1_3")->BuildTime(); };
        const TimeSpan farmBefore = farmGoneOn();
        const TimeSpan ranBefore = Clock::Running();
        int made = 0;
        int claimed = 0;
        for (int round = 1; round <= 3; ++round) {
            SCOPED_TRACE(fmt::format("round {}", round));
            if (Stock("meadow_1_1") > 0) {
                Tap("meadow_1_1/MaterialProduction");
                Wait(1);
            }
            const int before = Stock("meadow_1_1");
            Restart({.byHand = lead});
            UntilMap();
            made += Stock("meadow_1_1") - before;
            claimed += claimToday() ? 1 : 0;
            if (backWhileItRuns) {
                MoveTheClock(-lead);
                Wait(1);
            } else {
                Restart({.byHand = -lead});
                UntilMap();
            }
        }
        const double passed = (Clock::Running() - ranBefore).TotalSeconds();
        EXPECT_LE(made, TruncateToInt(passed / interval) + 3)
            << "the yard was paid for time that did not pass: " << passed << " s passed";
        EXPECT_LE((farmGoneOn() - farmBefore).TotalSeconds(), passed + 1)
            << "the farm's construction went on by more than the " << passed << " s that passed";
        EXPECT_EQ(claimed, 0) << "a day's login reward was paid for a clock set on";
    }
}

// A clock found ahead at a start after the device started anew cannot be told from time away, and its work is paid as
// such, as far as the work takes it. Put right, while the game runs or while it is closed, the clock is no lag to
// repay: later time away, after the device started anew again, counts in full, however far ahead it was, and the
// put-right pays nothing.
TEST_F(ClockJourney, AClockFoundAheadAtAStartAndPutRightTakesNoLaterTimeAway)
{
    constexpr TimeSpan Away = 2h;
    const struct {
        const char* Name;
        TimeSpan By;
    } aheads[] = {
        {"an hour", 1h},
        {"a day", 24h},
        {"a year", TimeSpan(std::chrono::days(365))},
        {"the last date", ToTheLastDate},
    };
    int profile = 0;
    for (const auto& [ahead, by] : aheads) {
        for (const bool atAStart : {false, true}) {
            SCOPED_TRACE(fmt::format("ahead {}, put right {}", ahead, atAStart ? "at a start" : "while it runs"));
            BeginAFarm(fmt::format("found_ahead_{}", profile++));
            // How far the hero shop's wait has gone on.
            const auto shopWait = [] {
                return (PlayfabManager::Instance().ServerTime -
                        Base::BuildingManager::GetHeroShopBuilding()->LastRefreshTime)
                    .TotalSeconds();
            };
            Restart({.byHand = by, .rebooted = true});
            // At the last date the clock stands, and the work gets the time that passes there at the next answer.
            const TimeSpan ranAhead = Clock::Running();
            UntilMap();
            const double shopAhead = shopWait();
            if (atAStart) {
                Restart({.byHand = -by, .rebooted = true});
                UntilMap();
            } else {
                MoveTheClock(-by);
                Wait(1);
            }
            ASSERT_LT(PlayfabManager::Instance().ServerTime, FirstMorning + 1h) << "the clock was not put right";
            EXPECT_LE(shopWait() - shopAhead, (Clock::Running() - ranAhead).TotalSeconds() + 1)
                << "the put-right paid the hero shop's wait";
            // The yard, emptied now.
            if (Stock("meadow_1_1") > 0) {
                Tap("meadow_1_1/MaterialProduction");
                Wait(1);
            }
            const auto yard = std::dynamic_pointer_cast<Base::ProductionBuilding>(At("meadow_1_1"));
            const double interval = 1 / yard->GetGeneratedPerSecond();
            const int stocked = Stock("meadow_1_1");
            const double shopBefore = shopWait();
            const TimeSpan ranBefore = Clock::Running();

            Restart({.after = Away, .rebooted = true});
            UntilMap();
            Wait(static_cast<float>(interval) + 1);
            const double passed = (Clock::Running() - ranBefore).TotalSeconds();
            // A refresh between begins the shop's next period, as long as the last.
            const double period = Base::BuildingManager::GetHeroShopBuilding()->ShopRefreshTime;
            const double went = shopWait() - shopBefore;
            EXPECT_NEAR(went < 0 ? went + period : went, passed, 60) << "the hero shop's wait, over " << passed << " s";
            const int made = Stock("meadow_1_1") - stocked;
            EXPECT_GE(made, std::min<double>(TruncateToInt(passed / interval) - 1, yard->GetCapacity() - stocked))
                << "the yard lost time away: " << passed << " s passed";
            EXPECT_LE(made, TruncateToInt(passed / interval) + 1)
                << "the yard was paid for time that did not pass: " << passed << " s passed";
        }
    }
}

/// Every time within a year of `near` that the backend's records of this device hold, by where it stands in them: a
/// text that reads as a date, or a count of ticks, in the records and in the records written within them.
std::map<std::string, DateTime> TimesInTheRecords(const Json& records, DateTime near)
{
    std::map<std::string, DateTime> times;
    const auto nearBy = [near](std::int64_t ticks) {
        return std::abs(ticks - near.Ticks()) < TimeSpan(std::chrono::days(365)).Ticks();
    };
    const std::function<void(const Json&, const std::string&)> walk = [&](const Json& value, const std::string& at) {
        if (value.IsObject()) {
            for (const auto& [name, member] : value.Members()) {
                walk(member, at + "/" + name);
            }
        } else if (value.IsArray()) {
            for (std::size_t each = 0; each < value.Items().size(); ++each) {
                walk(value.Items()[each], fmt::format("{}[{}]", at, each));
            }
        } else if (value.GetKind() == Json::Kind::Integer && nearBy(value.AsInt64())) {
            times[at] = DateTime::FromTicks(value.AsInt64());
        } else if (value.IsString()) {
            const std::string text = value.AsString();
            const bool digits =
                !text.empty() && text.size() < 20 &&
                std::ranges::all_of(text, [](char c) { return std::isdigit(static_cast<unsigned char>(c)); });
            if (const std::optional<DateTime> date = DateTime::TryParse(text); date && nearBy(date->Ticks())) {
                times[at] = *date;
            } else if (digits && nearBy(std::stoll(text))) {
                times[at] = DateTime::FromTicks(std::stoll(text));
            } else if (text.starts_with('{') || text.starts_with('[')) {
                try {
                    walk(Json::Parse(text), at);
                } catch (const JsonError&) {
                }
            }
        }
    };
    walk(records, "");
    return times;
}

// Every time of the player's own that the save keeps moves with the clock, as one list of holders moves them, while the
// game runs and at the start after the clock moved while it was closed; only the calendar's stay. A holder left off
// that list, or made too late for the start's catch-up, leaves its times in the save where they were.
TEST_F(ClockJourney, EveryTimeOfThePlayersOwnInTheSaveMovesWithTheClock)
{
    // Where the times that stay stand in the records: the calendar's (the day a mail came, and the days a goal counts,
    // days played), and the backend's own record of when the player last sent each friend a gift, by the backend's
    // clock, which a hand on the device's does not move.
    const std::vector<std::string> calendars = {"/RD", "/CVS[", "/ReadOnly/GiftsSentLast/"};
    constexpr TimeSpan By = -24h;
    for (const bool closed : {false, true}) {
        SCOPED_TRACE(closed ? "while the game is closed" : "while it runs");
        BeginAFarm(closed ? "every_time_closed" : "every_time",
                   R"({"Buildings": {"meadow_0": "council_lvl_2", "quarry_0": "arena_0"}, "Ints": {"quarry": 1}})");
        // Each holder holds a time: the base's work (a farm's, a shop's, the hospital's and the arena's) and its
        // building, the login reward's claim and the dailies' day from the estate; a hero in training, the cooldowns
        // of the gifts sent to a friend, an advert's wait, a read mail, the timed offer, a bought offer's cooldown and
        // the hospital's reminder here.
        ASSERT_TRUE(Base::BuildingManager::GetTrainingBuilding()->AssignHero("pim"));
        const std::string friendId = Others().AskToBeFriends(0);
        Social::FriendsManager::Instance().AcceptFriendRequest(friendId);
        Wait(1);
        Social::FriendsGiftingManager& gifts = Social::FriendsGiftingManager::Instance();
        ASSERT_TRUE(gifts.SendGift(friendId, Social::FriendsGift(gifts.FreeReward()), true));
        ASSERT_TRUE(gifts.SendGift(friendId, Social::FriendsGift(gifts.PaidReward()), false));
        Ads::AdManager::Instance().AdShown(WaitedAdvert);
        MailSystem::MailManager::Instance().SendMail({.HeaderKey = "mail.patchheader"});
        MailSystem::MailManager::Instance().CurrentMail.back()->MarkAsRead();
        ASSERT_TRUE(IAP::IAPManager::Instance().CurrentTimedOffer);
        IAP::IAPManager& offers = IAP::IAPManager::Instance();
        const auto catalogue = offers.IAPItems.Values();
        const auto cooled = std::ranges::find_if(catalogue, [](const auto& offer) {
            return offer->Duration > 0 && !offer->IsStarterPack() && !offer->IsTimedOffer();
        });
        ASSERT_NE(cooled, catalogue.end()) << "no offer waits between purchases";
        offers.GiveIAP((*cooled)->ID);
        SaveData::Instance().WriteData(IAP::TimedOfferReminder::LastHospitalReminderShownTimeSaveKey,
                                       PlayfabManager::Instance().ServerTime.ToString());
        const auto records = [this] {
            // A pause uploads the save.
            Pause();
            Resume();
            Wait(1);
            return TimesInTheRecords(Backend().ExportRecords(Services::LocalServices::Instance().Device),
                                     Clock::UtcNow());
        };
        const std::map<std::string, DateTime> before = records();
        if (closed) {
            Restart({.byHand = By});
            UntilMap();
        } else {
            MoveTheClock(By);
        }
        const std::map<std::string, DateTime> after = records();
        for (const char* held :
             {"/Buildings/", "/LastGenerateTickTime", "/LastTickTime", "/LastRefreshTime", "/LastBattleTime",
              "/Info[0]/Time", "lastClaimedOn", "DailiesStartTime", "Ad.Goal.Tm", "/Mail[0]/ED", "/Mail[0]/RO",
              "TimedOffer/", "TimedIAPs/", "HospitalReminder", "/FreeGifts[0]/T", "/PremiumGifts[0]/T"}) {
            EXPECT_TRUE(std::ranges::any_of(
                before, [held](const auto& time) { return time.first.find(held) != std::string::npos; }))
                << "the save holds no time at " << held;
        }
        for (const auto& [at, time] : before) {
            const bool calendar =
                std::ranges::any_of(calendars, [&at](const auto& name) { return at.find(name) != std::string::npos; });
            if (after.contains(at) && !calendar) {
                EXPECT_NEAR((after.at(at) - time - By).TotalSeconds(), 0, 60)
                    << at << " did not move with the clock: " << time.ToIsoString() << " before, "
                    << after.at(at).ToIsoString() << " after";
            }
        }
    }
}

// The dungeon's, the arena's and the timed event's periods are the backend's: after a clock set back, their countdowns
// read what is left of the periods of the moved clock, never more than a period. So too after the clock stood at the
// last date that it can hold, where every period has ended and none is due to be asked for again, and came back; and
// after a set-back while the periods of the clock before it were on their way.
TEST_F(ClockJourney, TheEventsCountdownsReadNoMoreThanTheirPeriodsAfterAClockSetBack)
{
    struct Row {
        std::string Name;
        std::string Profile;
        std::function<void()> Move;
    };
    std::vector<Row> rows;
    for (const auto& [move, profile, by] : Moves) {
        if (by < TimeSpan::Zero()) {
            rows.push_back({move, profile, [this, by] { Skip(by); }});
        }
    }
    rows.push_back({"to the last date for a while and back", "events_from_the_last_date", [this] {
                        const TimeSpan there = DateTime::MaxValue() - Clock::UtcNow();
                        Skip(there);
                        Wait(20);
                        MoveTheClock(-there);
                    }});
    rows.push_back({"back a year, and a year more while the events are on their way", "events_on_their_way", [this] {
                        const TimeSpan year = std::chrono::days(365);
                        Backend().SetFault("GetCurrentEvents",
                                           {.What = Services::BackendFault::Kind::Late, .Times = 1, .Delay = 5s});
                        MoveTheClock(-year);
                        Wait(1);
                        MoveTheClock(-year);
                        Wait(5);
                    }});
    for (const Row& row : rows) {
        SCOPED_TRACE(row.Name);
        Quit();
        Clock::SetStopped(FirstMorning);
        Launch.Profile = row.Profile;
        StartFrom("established");
        UntilMap();
        row.Move();
        Wait(3);
        if (IsShown("EventStartPopup")) {
            Tap("EventStartPopup/CloseButton");
            UntilGone("EventStartPopup");
        }
        Tap("EventsButton");
        const GameData::GameDataHolder& tables = GameData::Tables();
        const auto& event = *tables.TimedEventData.Data;
        const std::pair<std::string, TimeSpan> countdowns[] = {
            {"Chapter_Dungeon/ResetTime", tables.DungeonRunData.Data.EndTime - tables.DungeonRunData.Data.StartTime},
            {"Chapter_Arena/ResetTime", tables.PvPData.Data.EndTime - tables.PvPData.Data.StartTime},
            {fmt::format("Chapter_{}/ResetTime", event.ChapterId), event.EndDate - event.StartDate},
        };
        for (const auto& [path, period] : countdowns) {
            // The cards come in one after another.
            Until(path);
            const std::optional<double> shown = SecondsIn(TextOf(path));
            ASSERT_TRUE(shown) << path;
            EXPECT_LE(*shown, period.TotalSeconds()) << path << " reads \"" << TextOf(path) << '"';
        }
    }
}

// At the last date that the clock can hold every event has ended, and no later moment exists to look for new ones at:
// the game asks for them no more than once or twice, rather than at every frame as the backend answers.
TEST_F(ClockJourney, AtTheLastDateTheEventsAreNotAskedForOverAndOver)
{
    StartFrom("established");
    UntilMap();
    constexpr int Enough = 3;
    Owner watch;
    int asked = 0;
    Backend().CallSent.Subscribe(watch, [&](const std::string& call) {
        // Past a few the answers stop coming, so that a game that would ask for ever still ends its frames.
        if (call == "GetCurrentEvents" && ++asked == Enough) {
            Backend().SetFault("GetCurrentEvents", {.What = Services::BackendFault::Kind::Hang});
        }
    });
    Skip(TimeSpan::FromTicks(DateTime::MaxValue().Ticks()));
    Wait(20);
    Skip(1h);
    Wait(20);
    EXPECT_LT(asked, Enough);
}

// Two asks for the time out at once, the older answered last: its answer speaks of a time gone by, and the clock
// neither goes back nor takes it for a hand on the clock.
TEST_F(ClockJourney, AnAnswerToAnOlderAskForTheTimeMovesNothing)
{
    BeginAFarm("two_asks");
    std::vector<double> moves;
    Owner listener;
    Bus::Subscribe<Events::ServerClockMoved>(
        listener, [&moves](const Events::ServerClockMoved& moved) { moves.push_back(moved.WorkShift.TotalSeconds()); });
    Backend().SetFault("GetTime", {.What = Services::BackendFault::Kind::Late, .Times = 1, .Delay = 5s});
    Pause();
    Resume();
    Wait(1);
    Pause();
    Clock::Advance(2h);
    Resume();
    DateTime last = PlayfabManager::Instance().ServerTime;
    for (int second = 1; second <= 8; ++second) {
        Wait(1);
        const DateTime now = PlayfabManager::Instance().ServerTime;
        EXPECT_GE(now, last) << "the game's clock went back " << second << " s after the second ask";
        last = now;
    }
    EXPECT_GE(last - Clock::UtcNow(), TimeSpan::FromSeconds(-2)) << "the game's clock stands behind the device's";
    EXPECT_THAT(moves, testing::IsEmpty()) << "time that passed was taken for a hand on the clock";
}

// A device asleep with the game open runs no frames and tells the game nothing: no pause, no resume, no ask for the
// time. When it wakes, every wait shows the time that passed in its sleep at once, rather than where it stood when the
// lid closed until the next answer for the time.
TEST_F(ClockJourney, AfterASleepWithTheGameOpenEveryWaitShowsTheTimeThatPassedAtOnce)
{
    constexpr TimeSpan Slept = 1h;
    BeginAFarm("asleep_open");
    Tap("meadow_2_0/HeroShop");
    Until("BaseShopPopupUI/ResetTime");
    const auto shopShows = [this] { return SecondsIn(TextOf("BaseShopPopupUI/ResetTime")).value_or(0); };
    const auto loginWait = [] { return DailyRewards::DailyRewardsManager::Instance().FirstWeekRewardTimeLeft(); };
    const double shopBefore = shopShows();
    const double loginBefore = loginWait();
    const int stocked = Stock("meadow_1_1");
    ASSERT_GT(shopBefore, Slept.TotalSeconds()) << "the shop's wait ends within the sleep";
    Owner watch;
    int asked = 0;
    Backend().CallSent.Subscribe(watch, [&asked](const std::string& call) { asked += call == "GetTime"; });

    Clock::Advance(Slept);
    Wait(1);
    ASSERT_EQ(asked, 0) << "the game asked for the time, which a wake does not make it do";
    const double slept = Slept.TotalSeconds() + 1;
    EXPECT_NEAR(shopBefore - shopShows(), slept, 2) << "the hero shop reads \"" << TextOf("BaseShopPopupUI/ResetTime")
                                                    << "\", " << shopBefore << " s before the sleep";
    EXPECT_NEAR(loginBefore - loginWait(), slept, 2) << "the login reward's wait";
    // The yard credits what it made at its next tick.
    const auto yard = std::dynamic_pointer_cast<Base::ProductionBuilding>(At("meadow_1_1"));
    Wait(1 / yard->GetGeneratedPerSecond());
    ASSERT_EQ(asked, 0);
    EXPECT_GE(Stock("meadow_1_1"),
              std::min<int>(yard->GetCapacity(),
                            stocked + TruncateToInt(Slept.TotalSeconds() * yard->GetGeneratedPerSecond())))
        << "the yard made nothing in the sleep";
}

// A day's sleep with the game open lets its sign-in lapse, and the player closes the game as the device wakes: the
// quit's upload is the first call since, and no frame is left to hear it refused. The game signs in again within the
// quit's wait all the same, and saves what it had.
TEST_F(ClockJourney, AGameClosedAsTheDeviceWakesFromADaysSleepSavesWhatItHad)
{
    StartFrom("after_tutorial");
    Wait(1);
    // What the game holds and has not uploaded yet.
    SaveData::Instance().WriteData("held_through_the_sleep", 1);
    Clock::Advance(25h);
    Restart();
    UntilBase();
    EXPECT_EQ(SaveData::Instance().ReadDataAsInt("held_through_the_sleep"), 1) << "the quit's upload was lost";
}

} // namespace
} // namespace Qel
