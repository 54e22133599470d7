/*
 * Checks device preferences on a timer, and ends the step once none of them holds its waiting
 * value. The last check ends the wait itself, by writing the values that let the chain go on.
 */
#include "game/core/loading/wait_load_action.h"

#include "engine/platform/preferences.h"
#include "foundation/timer.h"

namespace Qel::Loading {

void WaitLoadAction::StartAction()
{
    PrefsToWait.push_back(WaitForABReset);
    Tick();
}

void WaitLoadAction::Tick()
{
    constexpr int MostChecks = 5;
    // Counted before it is compared: checks 1 to 4 may wait, and the fifth, after four intervals,
    // is the last.
    const bool hasTimedOut = ++Checks >= MostChecks;

    Preferences& preferences = Preferences::Instance();
    bool mustWait = false;
    for (const PrefsWaitKVP& entry : PrefsToWait) {
        if (hasTimedOut) {
            // Written before the read below, so the last check finds 0 instead of 1 and the next
            // start-up is not held by the same value.
            preferences.SetInt(entry.PrefsKey, entry.ValueContinue);
        }
        // A preference that was never set reads as the value to continue, so it holds nothing up.
        mustWait |= preferences.GetInt(entry.PrefsKey, entry.ValueContinue) == entry.ValueWait;
    }

    if (mustWait) {
        // Unscaled time keeps a paused or slowed game clock from stretching the wait.
        Timer::After(*this, CheckInterval, &WaitLoadAction::Tick, TimeMode::Unscaled);
    } else {
        SetDone();
    }
}

} // namespace Qel::Loading
