// Notices when the screen changes its size or is turned over, and says so once things have settled.
#pragma once

#include "engine/render/display.h"
#include "engine/scene/component.h"

namespace Qel {
class SafeAreaPadding;
}

namespace Qel::NotchHandling {

/// The first scene holds one, and it outlives that scene. It runs on real time.
class DeviceChange : public Component {
public:
    static constexpr float CheckDelay = 0.5f;
    static constexpr float DelayToUpdatePadding = 0.5f;

    /// With the new size in pixels.
    static Signal<Vec2>& OnResolutionChange();
    /// Only turning to the other landscape side counts.
    static Signal<DeviceOrientation>& OnOrientationChange();

    void OnCreated() override;
    void Start() override;

private:
    void Check();
    void OnDisplayChanged();
    void ScheduleResolutionEvent();
    void ScheduleOrientationEvent();

    Vec2 Resolution{0, 0};
    DeviceOrientation Orientation = DeviceOrientation::Unknown;
    SafeInsets Insets;
};

/// Beside a SafeAreaPadding: applies it again after every change of the device.
class UpdateSafePaddingOnDeviceChange : public Component {
public:
    void UpdateSafePadding();

    void OnEnabled() override;
    void OnDisabled() override { Listeners.Clear(); }

private:
    Ref<SafeAreaPadding> SafePadding;
    DisposableGroup Listeners{*this};
};

} // namespace Qel::NotchHandling
