/*
 * Checks what happens to callbacks when handlers, owners or signals go away, also in the middle of
 * a delivery. A subscription lives as long as its owner unless it is disposed sooner, and handlers
 * record what they hear so that order can be compared.
 */
#include "foundation/bus.h"
#include "foundation/observable.h"

#include <gmock/gmock.h>

namespace Qel {
namespace {

using testing::ElementsAre;

struct Rang {
    int Times = 0;
};

TEST(Bus, HandlersMayPublishSubscribeAndDisposeDuringADelivery)
{
    Owner owner;
    std::vector<std::string> heard;
    Subscription first;
    Subscription third;
    first = Bus::Subscribe<Rang>(owner, [&, name = std::string("first, with a name too long to be stored inline")] {
        // From here the handler runs on after its own removal, so its captures must last until it
        // returns. The long name makes a freed capture show when it is read below.
        first.Dispose();
        third.Dispose();
        Bus::Subscribe<Rang>(owner, [&](const Rang& rang) { heard.push_back(fmt::format("late {}", rang.Times)); });
        Bus::Publish(Rang{2});
        heard.push_back(name.substr(0, 5));
    });
    Bus::Subscribe<Rang>(owner, [&](const Rang& rang) { heard.push_back(fmt::format("second {}", rang.Times)); });
    third = Bus::Subscribe<Rang>(owner, [&] { heard.push_back("third"); });

    Bus::Publish(Rang{1});
    // The inner delivery of 2 reaches "late", which was added before it began. The outer delivery
    // of 1 doesn't, and it also leaves out the disposed third.
    EXPECT_THAT(heard, ElementsAre("second 2", "late 2", "first", "second 1"));
}

TEST(Owner, TakesItsCallbacksAndTheirCapturesWithIt)
{
    const auto calls = std::make_shared<int>(0);
    auto owner = std::make_unique<Owner>();
    Bus::Subscribe<Rang>(*owner, [calls] { ++*calls; });
    const Callback<> reply(*owner, [&] { ++*calls; });
    // A copy of an owner must not keep the callbacks of the original alive.
    const Owner copy = *owner;

    owner.reset();
    // Only the test's own pointer is left, so the handler and its capture were destroyed with the
    // owner.
    EXPECT_EQ(calls.use_count(), 1);
    EXPECT_EQ(Bus::SubscriptionCount(), 0);
    Bus::Publish(Rang{});
    reply();
    EXPECT_EQ(*calls, 0);
}

TEST(DisposableGroup, ClearingIsReusableAndDisposingIsFinal)
{
    DisposableGroup group;
    const Subscription before = Bus::Subscribe<Rang>(group, [] {});
    group.Clear();
    const Subscription after = Bus::Subscribe<Rang>(group, [] {});
    EXPECT_FALSE(before.IsActive());
    EXPECT_TRUE(after.IsActive());

    group.Dispose();
    EXPECT_FALSE(after.IsActive());
    // A disposed group accepts no more, so the subscription is inactive from the start.
    EXPECT_FALSE(Bus::Subscribe<Rang>(group, [] {}).IsActive());
}

TEST(Signal, MayBeDestroyedByItsOwnHandler)
{
    Owner owner;
    int calls = 0;
    auto signal = std::make_unique<Signal<>>();
    // The signal goes away during its own Emit, and the second handler must still run.
    signal->Subscribe(owner, [&] { signal.reset(); });
    signal->Subscribe(owner, [&] { ++calls; });
    signal->Emit();
    EXPECT_EQ(calls, 1);
}

TEST(Observable, GivesThePresentValueAndThenOnlyChanges)
{
    Owner owner;
    Observable<int> gems(5);
    std::vector<int> seen;
    gems.Subscribe(owner, [&](int value) { seen.push_back(value); });
    gems.Set(5);
    gems.Set(7);
    EXPECT_THAT(seen, ElementsAre(5, 7));
}

} // namespace
} // namespace Qel
