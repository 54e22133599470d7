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

    static bool Plans(std::string_view text)
    {
        return std::ranges::any_of(Scheduled(), [&](const auto& n) { return n.Text == text; });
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

TEST_F(NotificationsJourney, TheShopsAnnounceTheirNewStockAndTypingPIntoAFieldPlansNothing)
{
    StartFrom("established");
    Until("BuildButton");
    Pause();
    EXPECT_TRUE(Plans("There is new gear at the market."));
    EXPECT_TRUE(Plans("Heroes have arrived at the tavern."));
    Resume();
    ASSERT_TRUE(Scheduled().empty());

    // A player who searches for a name with a P in it is typing, not asking for the plan.
    Tap("SocialButton");
    Tap("SocialPopup/Invite");
    Tap("SearchInput");
    PressP();
    Type("p");
    EXPECT_TRUE(Scheduled().empty());
    EXPECT_EQ(TextOf("SearchInput"), "p");
}

} // namespace
} // namespace Qel
