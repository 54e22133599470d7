/*
 * Compares the display with remembered values, by polling its size and orientation and by
 * listening for new insets, and turns a difference into a delayed signal. The signal carries what
 * the display reports when the delay ends, not what was first noticed. Padding components listen
 * while they are enabled and lay themselves out again.
 */
#include "engine/ui/device_change.h"

#include "engine/scene/scenes.h"
#include "engine/ui/canvas.h"
#include "foundation/singleton.h"
#include "foundation/timer.h"

#include <utility>

namespace Qel::NotchHandling {
namespace {

struct DeviceEvents {
    Signal<Vec2> Resolution;
    Signal<DeviceOrientation> Orientation;
};

} // namespace

Signal<Vec2>& DeviceChange::OnResolutionChange()
{
    // The signals live apart from the component, so listeners can subscribe without having an
    // instance of it.
    return Singleton<DeviceEvents>().Resolution;
}

Signal<DeviceOrientation>& DeviceChange::OnOrientationChange()
{
    return Singleton<DeviceEvents>().Orientation;
}

void DeviceChange::OnCreated()
{
    Scenes::Instance().KeepAcrossLoads(GetObject());
}

void DeviceChange::Start()
{
    Display& display = Display::Instance();
    // These are the starting points for comparison; without them the first check would take the
    // initial size for a change.
    Resolution = display.GetSize();
    Orientation = display.GetOrientation();
    Insets = display.GetSafeInsets();
    display.Changed.Subscribe(*this, &DeviceChange::OnDisplayChanged);
    Timer::Every(*this, CheckDelay, &DeviceChange::Check, TimeMode::Unscaled);
}

void DeviceChange::Check()
{
    const Vec2 size = Display::Instance().GetSize();
    // Stores the new size while comparing the old one, so each difference is noticed once.
    if (std::exchange(Resolution, size) != size) {
        ScheduleResolutionEvent();
    }
    const DeviceOrientation turn = Display::Instance().GetOrientation();
    const bool isLandscape = turn == DeviceOrientation::LandscapeLeft || turn == DeviceOrientation::LandscapeRight;
    // Portrait is ruled out before the exchange and so is never stored here: going from
    // LandscapeLeft through portrait back to LandscapeLeft schedules nothing.
    if (isLandscape && std::exchange(Orientation, turn) != turn) {
        ScheduleOrientationEvent();
    }
}

/// Other insets mean that another device is being simulated.
void DeviceChange::OnDisplayChanged()
{
    const SafeInsets insets = Display::Instance().GetSafeInsets();
    // Both signals are due even if size and orientation stayed the same, since the padding depends
    // on the insets.
    if (std::exchange(Insets, insets) != insets) {
        ScheduleResolutionEvent();
        ScheduleOrientationEvent();
    }
}

void DeviceChange::ScheduleResolutionEvent()
{
    const auto raise = [this] {
        // Read again, as the size may have moved on during the delay. Storing it also keeps the
        // next check from reporting the size just sent.
        Resolution = Display::Instance().GetSize();
        OnResolutionChange().Emit(Resolution);
    };
    Timer::After(*this, DelayToUpdatePadding, raise, TimeMode::Unscaled);
}

void DeviceChange::ScheduleOrientationEvent()
{
    const auto raise = [this] {
        Orientation = Display::Instance().GetOrientation();
        OnOrientationChange().Emit(Orientation);
    };
    Timer::After(*this, DelayToUpdatePadding, raise, TimeMode::Unscaled);
}

void UpdateSafePaddingOnDeviceChange::UpdateSafePadding()
{
    SafePadding->UpdateLayout();
}

void UpdateSafePaddingOnDeviceChange::OnEnabled()
{
    // Found before subscribing, because the handler uses it. OnDisabled clears the listeners, so
    // enabling again does not double them.
    SafePadding = GetObject().RequireComponent<SafeAreaPadding>();
    Listeners.Add(
        DeviceChange::OnResolutionChange().Subscribe(*this, &UpdateSafePaddingOnDeviceChange::UpdateSafePadding));
    Listeners.Add(
        DeviceChange::OnOrientationChange().Subscribe(*this, &UpdateSafePaddingOnDeviceChange::UpdateSafePadding));
}

} // namespace Qel::NotchHandling
