// The base scene's intro: the camera's flight into the base, after which the HUD comes up, taps reach the buildings
// and the tutorial starts (or, when it has started already, the base hears that the player is back).
//
// On an ordinary entry it begins by itself on the scene's first frame. Whoever takes the entry over instead, the
// first-start cinematic or the hand-back after a fight, skips or hides it in its own Start, and ends it with
// CompleteIntroSkip or OnDone when it is done.
#pragma once

#include "engine/scene/component.h"
#include "foundation/owner.h"

namespace Qel {
class CanvasGroup;
class PhysicsRaycaster;
} // namespace Qel

namespace Qel::Base {

class CameraControl;

/// Until it is done the HUD is clear, the map takes no taps and the camera does not answer the pointer: the camera
/// glides in from afar instead.
class IntroCamera : public Component {
public:
    static constexpr double ResourceClaimUlockDelay = 0.5;

    Ref<CameraControl> CameraControl;
    Ref<PhysicsRaycaster> PhysicsRaycaster;
    /// The heads-up display, which fades in at the end.
    Ref<CanvasGroup> RootUI;
    /// Seconds of the flight.
    float Duration = 1.6f;
    float CanvasFadeInDuration = 0.4f;

    void ShowIntroAnimation();
    /// For a story dialogue that follows a fight instead of the flight.
    void HideUI();
    /// Puts the camera where the flight ends, without ending the intro: a flight under way stops, with its sound
    /// and its end.
    void SkipIntroAnimation();
    void CompleteIntroSkip() { OnDone(); }
    void OnDone();

    bool IsDone() const { return Done; }

    void OnCreated() override;
    void Start() override;

private:
    void SetMapAwake(bool awake);

    /// Someone else has taken the entry over.
    bool TakenOver = false;
    bool Done = false;
    Subscription FlightSound;
    Subscription FlightEnd;
};

} // namespace Qel::Base
