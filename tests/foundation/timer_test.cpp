/*
 * Drives the timers by hand, one frame at a time, and checks when they fire.
 */
#include "foundation/timer.h"

#include "support/expected_errors.h"

#include <gmock/gmock.h>

namespace Qel {
namespace {

using testing::ElementsAre;

void RunFrames(int count, float seconds)
{
    for (int i = 0; i < count; ++i) {
        // Time must advance before the tick, since the timers go by the frame that has begun.
        Time::BeginFrame(seconds);
        Timer::Tick();
    }
}

TEST(Timer, NeverFiresInTheFrameThatMadeIt)
{
    Owner owner;
    std::vector<int> order;
    Time::BeginFrame(1);
    Timer::After(owner, 0, [&] {
        order.push_back(1);
        // Made while the second frame is ticking, this one waits for the third.
        Timer::NextFrame(owner, [&] { order.push_back(3); });
    });
    Timer::NextFrame(owner, [&] { order.push_back(2); });
    Timer::Tick();
    EXPECT_THAT(order, ElementsAre());
    RunFrames(1, 1);
    EXPECT_THAT(order, ElementsAre(1, 2));
    RunFrames(1, 1);
    EXPECT_THAT(order, ElementsAre(1, 2, 3));
    EXPECT_EQ(Timer::Count(), 0);
}

TEST(Timer, FollowsTheTimeScaleAndFiresOnceInALongFrame)
{
    Owner owner;
    int scaled = 0;
    int unscaled = 0;
    Timer::Every(owner, 1, [&] { ++scaled; });
    Timer::Every(owner, 1, [&] { ++unscaled; }, TimeMode::Unscaled);
    Time::SetScale(2);
    // Ten seconds pass, or twenty at double scale.
    RunFrames(300, 1 / 30.0f);
    EXPECT_EQ(scaled, 20);
    EXPECT_EQ(unscaled, 10);

    Time::SetScale(0);
    RunFrames(1, 3600);
    // The hour-long frame fired the unscaled timer once, and these short frames must not make up
    // for the periods it missed.
    RunFrames(5, 1 / 30.0f);
    EXPECT_EQ(scaled, 20);
    EXPECT_EQ(unscaled, 11);
}

TEST(Timer, AThrowingHandlerIsLoggedWithItsPlaceAndOthersRun)
{
    const Testing::ExpectedErrors errors("timer_test.cpp");
    Owner owner;
    bool ran = false;
    Timer::While(owner, []() -> bool { throw std::runtime_error("broken"); });
    Timer::NextFrame(owner, [&] { ran = true; });
    RunFrames(3, 1);
    EXPECT_TRUE(ran);
    // Three frames give one error, so a timer that throws isn't run again.
    EXPECT_EQ(errors.Seen().size(), 1u);
}

TEST(Timer, ARoutineEndsOnExactlyOne)
{
    Owner owner;
    std::vector<float> seen;
    Timer::During(owner, 1, [&](float share) { seen.push_back(share); }, {owner, [&] { seen.push_back(-1); }});
    // The shares are 0.75 and then 1.5 held to 1, after which the ending runs. The two frames left
    // add nothing.
    RunFrames(4, 0.75f);
    EXPECT_THAT(seen, ElementsAre(0.75f, 1, -1));
}

} // namespace
} // namespace Qel
