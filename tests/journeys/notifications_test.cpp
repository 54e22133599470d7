#include "engine/input/input.h"
#include "services/local/local_services.h"
#include "support/journey.h"

#include <algorithm>

namespace Qel {
namespace {

class NotificationsJourney : public Journey {
protected:
    static std::vector<Services::PostedNotification> Scheduled()
    {
        return Services::LocalServices::Instance().Notifications.GetScheduled();
    }

    void PressP()
    {
        Input::Instance().Push(Key::P);
        Step();
    }
};

TEST_F(NotificationsJourney, PausingPlansThePendingTimersAndResumingCancelsThem)
{
    Start();
    // While the game is still loading there is nothing to plan from: neither the key nor a pause plans anything.
    PressP();
    Pause();
    EXPECT_TRUE(Scheduled().empty());
    Resume();

    UntilBase();
    SkipTutorial();
    Pause();
    const auto plan = Scheduled();
    ASSERT_FALSE(plan.empty());
    EXPECT_TRUE(std::ranges::any_of(plan, [](const auto& n) { return n.Text == "Ready to collect: food."; }));
    for (const auto& notification : plan) {
        EXPECT_EQ(notification.Title, "Qel");
        EXPECT_EQ(notification.Channel.Id, "QelNotifications");
        EXPECT_EQ(notification.SmallIcon, "icon_small");
        EXPECT_EQ(notification.LargeIcon, "icon_large");
    }
    EXPECT_TRUE(std::ranges::is_sorted(plan, {}, &Services::PostedNotification::FireTime));

    Resume();
    EXPECT_TRUE(Scheduled().empty());
    EXPECT_TRUE(Services::LocalServices::Instance().Notifications.GetDisplayed().empty());

    PressP();
    EXPECT_EQ(Scheduled().size(), plan.size());
}

} // namespace
} // namespace Qel
