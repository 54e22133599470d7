// The backend's time is its own: a hand on the device's clock, however far and however often, moves none of its
// periods, and time that passes moves them all.
#include "services/backend_fixture.h"
#include "services/service_clock.h"
#include "support/hands_on_the_clock.h"

namespace Qel::Services {
namespace {

using enum BackendErrorCode;
using namespace std::chrono_literals;
using Testing::HandOnTheClock;

class BackendClock : public BackendTest, public testing::WithParamInterface<HandOnTheClock> {
protected:
    static DateTime Time(Client& client) { return client.Ask<DateTime>(&IBackend::GetTime).Value; }

    static std::string Events(Client& client) { return client.Cloud("GetCurrentEvents").Value.Write(); }

    static Failure GiveFood(Client& from, Client& to)
    {
        return from.Cloud("AddGiftToFriend", {{"friendId", to.Id}, {"gift", Gift(from.Id, "free", 5)}}).Error;
    }
};

// The clock is moved and put right, with a little time passing after each: no season ends, so that no season's reward
// is owed again; the events, and so the offers that they bring, stay as they were; a gift sent a moment ago keeps its
// day's limit; and the sign-in, used a moment ago, has not lapsed.
TEST_P(BackendClock, AHandOnTheDevicesClockMovesNoneOfItsPeriods)
{
    Settings.SignInHours = 24;
    Client& ada = Player("ada");
    Client& bo = Player("bo");
    Befriend(ada, bo);
    ada.Submit("PvP", 8);
    ASSERT_EQ(GiveFood(ada, bo), Succeeded);
    int signedInAgain = 0;
    ada.Backend.CallSent.Subscribe(ada, [&](const std::string& call) { signedInAgain += call == "LoginWithDeviceId"; });
    const std::string events = Events(ada);
    const DateTime start = Time(ada);
    TimeSpan passed;

    for (const TimeSpan hand : {GetParam().By, -GetParam().By}) {
        SCOPED_TRACE(hand == GetParam().By ? "moved" : "put right");
        Clock::MoveByHand(hand);
        Clock::Advance(1h);
        passed += 1h;
        EXPECT_NEAR((Time(ada) - start).TotalHours(), passed.TotalHours(), 0.01);
        EXPECT_EQ(Events(ada), events);
        EXPECT_EQ(ada.Score("PvP"), 8) << "the season ended";
        EXPECT_FALSE(ada.ReadOnly().Find("PvPSeasonEnded")) << "the season ended";
        EXPECT_EQ(GiveFood(ada, bo), InvalidParams) << "a second gift within the day";
        EXPECT_EQ(signedInAgain, 0) << "the sign-in lapsed";
    }

    // Time that passes is the backend's all the same. The sign-in has lapsed: the refusal, the sign-in made anew and
    // the call sent again take three frames.
    Clock::Advance(std::chrono::days(10));
    ada.Backend.GetUserData({}, {}, {});
    for (int frame = 0; frame < 3; ++frame) {
        NextFrame();
    }
    EXPECT_EQ(signedInAgain, 1);
    EXPECT_EQ(ada.Score("PvP"), 0);
    EXPECT_TRUE(ada.ReadOnly().Find("PvPSeasonEnded"));
    EXPECT_EQ(GiveFood(ada, bo), Succeeded);
}

INSTANTIATE_TEST_SUITE_P(, BackendClock, testing::ValuesIn(Testing::HandsOnTheClock),
                         [](const auto& move) { return std::string(move.param.Name); });

using BackendDeviceStart = BackendTest;

// A device started anew counts its running time afresh, so the backend takes the date that it reads then, where that
// is later than its own; never an earlier one.
TEST_F(BackendDeviceStart, MovesTheBackendsClockOnlyOnAndOnlyOnce)
{
    Client& ada = Player("ada");
    const auto time = [&] { return ada.Ask<DateTime>(&IBackend::GetTime).Value; };
    const DateTime start = time();
    Clock::MoveByHand(-48h);
    Clock::Reboot();
    EXPECT_EQ(time(), start);
    Clock::MoveByHand(72h);
    EXPECT_EQ(time(), start);
    Clock::Reboot();
    EXPECT_EQ(time(), start + 24h);
    Clock::MoveByHand(-24h);
    Clock::Reboot();
    EXPECT_EQ(time(), start + 24h);
}

// Where the system names no run of the device, each start of the game counts as one: within it the running time carries
// the backend's clock on past a hand that sets the device's back, and the running time of another start is never
// compared with it.
TEST(ServiceClockBoot, AStartOfTheGameCountsAsARunWhereTheSystemNamesNone)
{
    const std::string boot = Clock::NameOfBoot("", 100s);
    EXPECT_FALSE(boot.empty());
    EXPECT_EQ(Clock::NameOfBoot("", 100s), boot);
    EXPECT_EQ(Clock::NameOfBoot("8d1c", 100s), "8d1c");

    const DateTime start(2030, 1, 7, 9, 0, 0);
    ServiceClock clock;
    clock.MoveOnTo({start, 100s, boot});
    for (int hour = 1; hour <= 3; ++hour) {
        const DeviceMoment handBack{start - 24h + std::chrono::hours(hour), 100s + std::chrono::hours(hour), boot};
        EXPECT_EQ(clock.At(handBack), start + std::chrono::hours(hour)) << "hour " << hour;
        clock.MoveOnTo(handBack);
    }
    // The next start of the game counts its running time from elsewhere: it takes only a later date of the device.
    const std::string nextStart = "start-another#0";
    EXPECT_EQ(clock.At({start - 24h, 5s, nextStart}), start + 3h);
    EXPECT_EQ(clock.At({start + 5h, 5s, nextStart}), start + 5h);
}

// A tool that fakes the device's clocks may give the faked date's seconds since 1970 as the running time, even for a
// clock set back a day, and the device's own uptime again at the next start without it, in the same boot. The leap is
// no time that passed and the return takes nothing back: the clock goes on by the time that passes, and what it kept
// from a faked start of an older game stands in its way no longer.
TEST(ServiceClockBoot, ARunningTimeThatLeapsOrGoesBackIsNoTimeThatPassed)
{
    const DateTime start(2030, 1, 7, 9, 0, 0);
    const std::string boot = "82789156";
    const TimeSpan faked = 1798673158s;
    EXPECT_NE(Clock::NameOfBoot(boot, faked), boot) << "a running time of 57 years counts in the device's boot";

    ServiceClock clock;
    clock.MoveOnTo({start, 11744s, boot});
    const DeviceMoment leap{start - 24h, faked, boot};
    EXPECT_EQ(clock.At(leap), start) << "the clock leapt to " << clock.At(leap).ToIsoString();
    clock.MoveOnTo(leap);
    EXPECT_EQ(clock.At({start + 1min, 11804s, boot}), start + 1min) << "the clock did not go on from where it was";

    ServiceClock keptFromAFakedStart{start + 57 * 8766h, faked, boot};
    keptFromAFakedStart.MoveOnTo({start, 11804s, boot});
    keptFromAFakedStart.MoveOnTo({start, 11804s + 1h, boot});
    EXPECT_EQ(keptFromAFakedStart.At({start, 11804s + 2h, boot}), start + 57 * 8766h + 2h)
        << "the clock stood still behind a running time kept from a faked start";

    // A request sent a moment before the one carried out last reads no earlier than that.
    ServiceClock queued;
    queued.MoveOnTo({start, 100s, boot});
    EXPECT_EQ(queued.At({start, 95s, boot}), start);
}

} // namespace
} // namespace Qel::Services
