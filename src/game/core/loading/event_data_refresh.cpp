#include "game/core/loading/event_data_refresh.h"

#include "foundation/bus.h"
#include "foundation/timer.h"
#include "game/core/backend/playfab_manager.h"
#include "game/core/loading/error_popup.h"
#include "game/core/loading/table_reply.h"
#include "game/core/save/persistent_game_state.h"
#include "game/events/core_events.h"
#include "game/gamedata/event_data.h"
#include "game/gamedata/game_data_holder.h"
#include "services/backend.h"
#include "services/services.h"

#include <optional>
#include <utility>

namespace Qel::Loading {
namespace {

constexpr double CheckInterval = 1;
/// How long to leave a backend that still reports an event which has ended.
constexpr double StaleEventDelay = 10;
constexpr double FailedRefreshDelay = 60;

DateTime ServerTime()
{
    return PlayfabManager::Instance().ServerTime;
}

/// So many seconds on, or nothing where the clock cannot go so far: dates stop at the last one that it can hold, and a
/// time that stays due there would have every answer ask again at once.
std::optional<DateTime> After(double seconds)
{
    const DateTime later = ServerTime().AddSeconds(seconds);
    return later > ServerTime() ? std::optional(later) : std::nullopt;
}

} // namespace

void FetchEvents(Owner& owner, Callback<> onParsed, Callback<> onFailed)
{
    const auto parse = [onParsed, onFailed](const Json& reply) {
        (ParseTables(reply, GameData::Tables().GetEventParsers()) ? onParsed : onFailed)();
    };
    Services::Get().Backend.ExecuteCloudScript({.FunctionName = "GetCurrentEvents"}, {owner, parse},
                                               {owner, [onFailed] { onFailed(); }});
}

EventDataRefresh::EventDataRefresh()
{
    Bus::Subscribe<Events::ServerClockMoved>(*this, &EventDataRefresh::OnClockMoved);
}

void EventDataRefresh::OnClockMoved(const Events::ServerClockMoved&)
{
    // An answer on its way speaks of the clock before the move, so the periods are looked at again once it is in.
    if (IsRefreshing) {
        LookAgainWhenRefreshed = true;
        return;
    }
    // So also where no refresh is due, as at the last date that the clock can hold.
    const GameData::GameDataHolder& tables = GameData::Tables();
    const auto& event = tables.TimedEventData.Data;
    if (tables.DungeonRunData.Data.StartTime > ServerTime() || tables.PvPData.Data.StartTime > ServerTime() ||
        (event && event->StartDate > ServerTime())) {
        Refresh();
    }
}

void EventDataRefresh::AddRefreshTime(DateTime time)
{
    if (IsRefreshing && time <= ServerTime()) {
        const std::optional<DateTime> later = After(StaleEventDelay);
        if (!later) {
            return;
        }
        time = *later;
    }
    if (IsTimeSet && FirstRefreshTime <= time) {
        return;
    }
    IsTimeSet = true;
    FirstRefreshTime = time;
    // The clock is watched rather than a delay counted, because it jumps when it is set and after every pause.
    RefreshTimer.Dispose();
    RefreshTimer = Timer::Every(*this, CheckInterval, &EventDataRefresh::RefreshIfDue, TimeMode::Unscaled);
    RefreshIfDue();
}

void EventDataRefresh::Refresh()
{
    IsTimeSet = false;
    IsRefreshing = true;
    RefreshTimer.Dispose();
    FetchEvents(*this, {*this, &EventDataRefresh::OnRefreshed}, {*this, &EventDataRefresh::OnFailed});
}

void EventDataRefresh::RefreshIfDue()
{
    if (FirstRefreshTime <= ServerTime()) {
        Refresh();
    }
}

void EventDataRefresh::OnRefreshed()
{
    IsRefreshing = false;
    Bus::Publish(Events::EventDataUpdated{});
    if (std::exchange(LookAgainWhenRefreshed, false)) {
        OnClockMoved({});
    }
}

void EventDataRefresh::OnFailed()
{
    IsRefreshing = false;
    // The retry below asks with the clock as it is now.
    LookAgainWhenRefreshed = false;
    // It would be refused for ever: the way on is the reload that the word offers, which fetches the events anew.
    if (PersistentGameState::Instance().IsPlayedElsewhere()) {
        return;
    }
    // The back key may send the popup away, and the events that have ended would then stay on for good.
    if (const std::optional<DateTime> later = After(FailedRefreshDelay)) {
        AddRefreshTime(*later);
    }
    if (FailurePopup) {
        return;
    }
    UI::ErrorPopup::Open(
        "Failed to refresh event data",
        "An error occured when trying to refresh event data, check your internet connection and try again",
        {{*this, &EventDataRefresh::Refresh}, "Retry"}, {},
        {*this, [this](UI::ErrorPopup& popup) { FailurePopup = popup; }});
}

} // namespace Qel::Loading
