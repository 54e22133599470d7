/*
 * Shows a countdown to the end of a timed event and checks its wording and when it is locked. The
 * fixture sets the server clock by hand, parses an event into the game tables and publishes
 * EventDataUpdated so that the manager and the timer can take it up. The label's visibility stands
 * for the lock: shown while an event runs, hidden otherwise.
 */
#include "engine/scene/scenes.h"
#include "engine/ui/nodes.h"
#include "foundation/bus.h"
#include "game/core/backend/playfab_manager.h"
#include "game/events/core_events.h"
#include "game/gamedata/event_data.h"
#include "game/gamedata/game_data_holder.h"
#include "game/liveops/timed_events/timed_event_timer.h"
#include "game/liveops/timed_events/timed_events_manager.h"
#include "game/ui/kit/kit.h"
#include "game/ui/widgets/lockable.h"
#include "support/screen_test.h"

namespace Qel::TimedEvents {
namespace {

using namespace std::chrono_literals;

const DateTime EventStart(2025, 3, 1);

/// The timer's label shows while the group is unlocked.
class EventTimer : public Testing::ScreenTest {
protected:
    EventTimer()
    {
        // The clock is set and any earlier event replaced before Init, so the manager starts from
        // a known state.
        PlayfabManager::Instance().ServerTime = EventStart;
        Announce({});
        TimedEventsManager::Instance().Init();
    }

    ~EventTimer() override { TimedEventsManager::Instance().CleanUp(); }

    /// An event of a week; no id means none.
    static void Announce(const std::string& id, DateTime start = EventStart)
    {
        const std::string record =
            id.empty()
                ? std::string()
                : Json::Object(
                      {{"EventId", id}, {"ChapterId", "Starfall"}, {"StartDate", start.ToIsoString()}, {"Duration", 7}})
                      .Write();
        // Parsed before the news goes out, so that whoever reacts to it already finds the new
        // event in the table.
        GameData::Tables().TimedEventData.Parse(record);
        Bus::Publish(Events::EventDataUpdated{});
    }

    // Builds a small tree in place of the real widget: a lockable group with the label inside it.
    // The reference is bound by As.
    Ref<TimedEventTimer> ShowTimer()
    {
        Ref<TimedEventTimer> made;
        const Node timer = Embed<TimedEventTimer>([](TimedEventTimer& timer) {
                               Node label = Kit::Label("event.start.time_left").Name("Label").As(timer.timerText);
                               Node group = Box("Timer").Child(label).With<UI::LockableUIGroup>().As(timer.TimerLock);
                               label.With<UI::SwitchOnLockUIItem>(
                                   [&](UI::SwitchOnLockUIItem& lock) { lock.Target = label.Get<SceneObject>(); });
                               // Joins the label's switch to the group, so that locking the group
                               // hides the label. It needs TimerLock, which the line building the
                               // group has bound.
                               timer.TimerLock->Children.push_back(label.Get<UI::SwitchOnLockUIItem>());
                               return group;
                           }).As(made);
        Show(timer);
        return made;
    }

    static void SetClock(DateTime now) { PlayfabManager::Instance().ServerTime = now; }
};

TEST_F(EventTimer, ShowsAtMostTwoUnitsWithoutSeconds)
{
    Announce("first");
    const DateTime end = GameData::Tables().TimedEventData.Data->EndDate;
    struct Case {
        TimeSpan Left;
        const char* Shown;
    };
    // With 1 day, 3 hours and 20 minutes left the minutes are dropped as a third unit. With 45
    // minutes and 30 seconds the seconds are dropped, though only one unit remains.
    for (const Case& left : {Case{24h + 3h + 20min, "Ends in 1d 3h"}, Case{45min + 30s, "Ends in 45m"}}) {
        SetClock(end - left.Left);
        ShowTimer();
        EXPECT_EQ(TextOf("Label"), left.Shown);
        Scenes::Instance().DestroyAll();
        // DestroyAll clears the scenes for the next case, so a new popup root is made to replace
        // the old one.
        Popups = Template<UI::PopupRoot>::Own().Instantiate();
    }
}

TEST_F(EventTimer, IsLockedWithoutAnEventCountsWhenOneArrivesAndLocksAgainAtItsEnd)
{
    const Ref<TimedEventTimer> timer = ShowTimer();
    EXPECT_FALSE(IsShown("Timer/Label")) << "no event, so locked at once";

    // 27 hours into a week of 168 leave 141, which is 5 days and 21 hours.
    SetClock(EventStart + 27h);
    Announce("first");
    Step();
    EXPECT_TRUE(IsShown("Timer/Label"));
    EXPECT_EQ(TextOf("Timer/Label"), "Ends in 5d 21h");

    // Still unlocked with less than two seconds to go. At the end date itself the event already
    // counts as over.
    SetClock(GameData::Tables().TimedEventData.Data->EndDate - 1.5s);
    Wait(0.1f);
    EXPECT_TRUE(IsShown("Timer/Label"));
    SetClock(GameData::Tables().TimedEventData.Data->EndDate);
    Wait(0.1f);
    EXPECT_FALSE(IsShown("Timer/Label")) << "the event is over";

    // The second event starts at the moment the first one ends, and the clock stands one hour into
    // it.
    SetClock(EventStart + 7 * 24h + 1h);
    Announce("second", EventStart + 7 * 24h);
    Step();
    EXPECT_TRUE(IsShown("Timer/Label")) << "the next event counts again";
}

} // namespace
} // namespace Qel::TimedEvents
