/*
 * Runs LocalNotifications on a stopped clock, so that notifications fall due only when a test
 * advances it. One test inspects the scheduled and displayed lists with no notifier; the other
 * hands over a notifier and waits on futures for its calls.
 */
#include "foundation/clock.h"
#include "services/local/local_notifications.h"

#include <future>
#include <gmock/gmock.h>

namespace Qel::Services {
namespace {

using namespace std::chrono_literals;
using testing::ElementsAre;
using testing::Field;

class NotificationCentre : public testing::Test {
protected:
    NotificationCentre() { Clock::SetStopped(DateTime(2030, 1, 1), 2h); }
    // The clock is shared beyond the fixture, so it must run again before other tests use it.
    ~NotificationCentre() override { Clock::UseSystemTime(); }

    static auto Titled(const char* title) { return Field(&Notification::Title, title); }
};

TEST_F(NotificationCentre, ShowsByTheLocalClockAndCancelsByChannelOrState)
{
    LocalNotifications centre(nullptr);
    centre.RegisterChannel({"game"});
    centre.RegisterChannel({"news"});
    centre.Send({"soon", "", Clock::LocalNow() + 1h}, "game");
    centre.Send({"later", "", Clock::LocalNow() + 3h}, "game");
    centre.Send({"news", "", Clock::LocalNow()}, "news");
    EXPECT_THROW(centre.Send({}, "unknown"), std::out_of_range);

    // This one was due at once, and its absence from the displayed list below shows that
    // cancelling a channel removes it.
    centre.CancelChannel("news");
    // Reaches the time of "soon" exactly, which counts as due, while "later" has two hours left.
    Clock::Advance(1h);
    EXPECT_THAT(centre.GetScheduled(), ElementsAre(Titled("later")));
    centre.CancelAllScheduled();
    // Goes well past the time of "later", which would now be displayed had its cancelling failed.
    Clock::Advance(9h);
    EXPECT_THAT(centre.GetDisplayed(), ElementsAre(Titled("soon")));
    centre.CancelAllDisplayed();
    EXPECT_TRUE(centre.GetDisplayed().empty());
}

TEST_F(NotificationCentre, ReachesTheDesktopWhileNoFramesRun)
{
    // Each promise can be set only once, so a second Show or Withdraw would throw.
    struct Desktop : INotifier {
        void Show(int, const Notification& notification, NotificationImportance) override
        {
            Shown.set_value(notification.Title);
        }
        void Withdraw(int) override { Withdrawn.set_value(); }

        std::promise<std::string> Shown;
        std::promise<void> Withdrawn;
    };
    auto desktop = std::make_unique<Desktop>();
    // The futures are taken now because the notifier is moved into the centre below.
    std::future<std::string> shown = desktop->Shown.get_future();
    const std::future<void> withdrawn = desktop->Withdrawn.get_future();
    LocalNotifications centre(std::move(desktop));
    centre.RegisterChannel({"game"});
    // Sent first but due an hour after the other, so the title received shows that time decides,
    // not sending order.
    centre.Send({"not due", "", Clock::LocalNow() + 2h}, "game");
    centre.Send({"healed", "", Clock::LocalNow() + 1h}, "game");

    Clock::Advance(1h);
    // Waits in real time, since the stopped clock doesn't move and no frames are stepped here.
    ASSERT_EQ(shown.wait_for(60s), std::future_status::ready);
    EXPECT_EQ(shown.get(), "healed");
    centre.CancelAll();
    EXPECT_EQ(withdrawn.wait_for(60s), std::future_status::ready);
}

} // namespace
} // namespace Qel::Services
