/*
 * Runs the planning steps for local notifications directly on lists: spacing them out, ordering
 * them and appending reminders. Each step changes the list it is given, and the results are
 * compared as offsets from one fixed moment. The delays in the configuration are minutes.
 */
#include "game/gamedata/configuration_data.h"
#include "game/social/notifications/local_notification_manager.h"
#include "support/rules_test.h"

namespace Qel::Testing {

using namespace std::chrono_literals;
namespace {

using Manager = LocalNotifications::LocalNotificationManager;
using GameData::NotificationType;

class LocalNotificationPlanTest : public RulesTest {
protected:
    LocalNotificationPlanTest()
    {
        Table("local_notif", R"({
            "a": {"Type": "HeroHealingDone", "Description": "healed"},
            "b": {"Type": "Default", "Description": "come back"}})");
    }

    static Manager::LocalNotification At(TimeSpan fromNow, int priority = 0, bool ignoreDelay = false)
    {
        auto data = std::make_shared<GameData::LocalNotificationData>();
        data->Type = NotificationType::HeroHealingDone;
        data->Priority = priority;
        data->IgnoreDelay = ignoreDelay;
        return {data, Now + fromNow, {}};
    }

    static std::vector<TimeSpan> Offsets(const std::vector<Manager::LocalNotification>& list)
    {
        std::vector<TimeSpan> offsets;
        for (const auto& notification : list) {
            offsets.push_back(notification.Time - Now);
        }
        return offsets;
    }

    // A fixed moment keeps the expected offsets exact, whatever the clock of the machine says.
    static inline const DateTime Now = DateTime::FromTicks(TimeSpan::FromDays(700'000).Ticks());
};

TEST_F(LocalNotificationPlanTest, DelaysGrowFromOneNotificationToTheNextAndNeverMoveOneEarlier)
{
    // Each gap adds the next delay to the one before: 30, then 30 + 60 = 90, then 90 + 120 = 210.
    // Three notifications due at once therefore land at 30, 120 and 330 minutes. An exempt
    // notification uses up no gap, so the one after it still gets the first, 30.
    Configure(R"({"LocalNotificationFirstDelay": 30, "LocalNotificationSecondDelay": 60,
                  "LocalNotificationDefaultDelay": 120})");
    const GameData::ConfigurationData& config = GameData::Configuration();
    struct Case {
        std::vector<Manager::LocalNotification> Plan;
        std::vector<TimeSpan> Expected;
    };
    const Case cases[] = {
        // Gaps of 30, 90 and 210 minutes.
        {{At(0h), At(0h), At(0h)}, {30min, 2h, 5h + 30min}},
        // One that is late enough keeps its time, and the next keeps the grown gap after it.
        {{At(0h), At(10h), At(0h)}, {30min, 10h, 13h + 30min}},
        // An exempt one keeps its time, and the next is placed one gap after it.
        {{At(1h, 0, true), At(0h)}, {1h, 1h + 30min}},
        // One already overdue is moved to the future.
        {{At(-5h)}, {30min}},
    };
    // The case is copied because the call rewrites the times in the plan.
    for (Case test : cases) {
        Manager::DelayNotifications(test.Plan, Now, config);
        EXPECT_EQ(Offsets(test.Plan), test.Expected);
    }
}

TEST_F(LocalNotificationPlanTest, PriorityOnlyOrdersAndKeepsTiesInTheirOrder)
{
    // The higher priority value goes last, although its time is the earliest. Equal priorities are
    // sorted by time, and the marked 3h entry shows that ties are not swapped.
    std::vector plan = {At(3h), At(1h, 5), At(2h), At(3h)};
    plan[0].CustomStringParams = {"first"};
    Manager::PrioritizeNotifications(plan);
    EXPECT_EQ(Offsets(plan), (std::vector<TimeSpan>{2h, 3h, 3h, 1h}));
    EXPECT_EQ(plan[1].CustomStringParams, std::vector<std::string>{"first"});
}

TEST_F(LocalNotificationPlanTest, RemindersFollowTheLastNotificationOrNowUntilTheirSpanIsCovered)
{
    // That is a reminder every 8 hours over a span of 24. The span starts at the latest time in
    // the plan, 2h, even though that entry is not the last in the list, and its end at 26h still
    // gets a reminder.
    Configure(R"({"LocalNotificationDefaultDelay": 480, "LocalNotificationScheduleDefaultFor": 1440})");
    std::vector plan = {At(2h), At(1h)};
    Manager::AddDefaultNotifications(plan, Now, GameData::Configuration());
    EXPECT_EQ(Offsets(plan), (std::vector<TimeSpan>{2h, 1h, 10h, 18h, 26h}));
    EXPECT_EQ(plan.back().Data->Type, NotificationType::Default);

    // With nothing pending they count from now.
    std::vector<Manager::LocalNotification> empty;
    Manager::AddDefaultNotifications(empty, Now, GameData::Configuration());
    EXPECT_EQ(Offsets(empty), (std::vector<TimeSpan>{8h, 16h, 24h}));
}

} // namespace
} // namespace Qel::Testing
