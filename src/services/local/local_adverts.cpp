/*
 * Plays an advert as a countdown on a sheet. Request makes a placement showable, Show opens the
 * sheet and starts the timer, and Finish closes the sheet and requests the placement again. The
 * listener hears of each step on the next frame, after the method that caused it has returned.
 */
#include "services/local/local_adverts.h"

#include "foundation/json_convert.h"
#include "foundation/log.h"
#include "foundation/timer.h"

#include <algorithm>

namespace Qel::Services {

void AdvertSettings::CheckRanges() const
{
    // The countdown's bar is its share of the advert's length.
    RequireAbove("Seconds", Seconds, 0.0f);
}

void LocalAdverts::Request(const std::string& placementId)
{
    Timer::NextFrame(*this, [this, placementId] {
        // The placement is recorded only here, so IsAvailable stays false until the frame after
        // the request.
        Requested.insert(placementId);
        Listener.OnRequestStart(placementId);
        (Settings.Available ? Listener.OnAvailable : Listener.OnUnavailable)(placementId);
    });
}

bool LocalAdverts::IsAvailable(const std::string& placementId) const
{
    // An open sheet makes all placements unavailable, so a second Show meanwhile ends in
    // OnShowFailure.
    return Settings.Available && Requested.contains(placementId) && !AdvertSheet.IsOpen();
}

void LocalAdverts::Show(const std::string& placementId)
{
    if (!IsAvailable(placementId)) {
        TellNextFrame(Listener.OnShowFailure, placementId);
        return;
    }
    ShownPlacement = placementId;
    EndsAt = Time::Elapsed(TimeMode::Unscaled) + Settings.Seconds;
    TellNextFrame(Listener.OnShow, placementId);
    // This timer and EndsAt both use unscaled time, so the seconds displayed agree with the moment
    // the advert ends.
    Countdown = Timer::After(*this, Settings.Seconds, [this] { Finish(true); }, TimeMode::Unscaled);
    AdvertSheet.SetOpen(true);
}

void LocalAdverts::ShowTestSuite()
{
    std::string placements;
    for (const std::string& placementId : Requested) {
        placements += (placements.empty() ? "" : ", ") + placementId;
    }
    Log::Info("Adverts: a local countdown of {} s, {}; placements asked for: {}", Settings.Seconds,
              Settings.Available ? "available" : "switched off", placements.empty() ? "none" : placements);
}

float LocalAdverts::GetSecondsLeft() const
{
    // Time may pass EndsAt before the timer has closed the sheet, hence the floor at 0. With 5
    // seconds shown from 100, EndsAt is 105: at 102.5 this gives 2.5, and at 105.1 it gives 0.
    return AdvertSheet.IsOpen() ? static_cast<float>(std::max(0.0, EndsAt - Time::Elapsed(TimeMode::Unscaled))) : 0;
}

void LocalAdverts::Click()
{
    if (AdvertSheet.IsOpen()) {
        TellNextFrame(Listener.OnClick, ShownPlacement);
    }
}

// The next advert is ready before the game hears the result, since that is when its screens look for one.
void LocalAdverts::Finish(bool rewarded)
{
    // Once the sheet is closed a further call does nothing, so one showing yields one result.
    if (!AdvertSheet.IsOpen()) {
        return;
    }
    // After an early close, a timer left running could end a later advert too soon, and as
    // rewarded.
    Countdown.Dispose();
    Timer::NextFrame(*this,
                     [this, placementId = ShownPlacement, rewarded] { Listener.OnCompletion(placementId, rewarded); });
    TellNextFrame(Listener.OnHide, ShownPlacement);
    Request(ShownPlacement);
    AdvertSheet.SetOpen(false);
}

void LocalAdverts::TellNextFrame(const RewardedListener::OnPlacement& callback, const std::string& placementId)
{
    // Both are captured by copy, since the caller's references need not last until the next frame.
    Timer::NextFrame(*this, [callback, placementId] { callback(placementId); });
}

} // namespace Qel::Services
