// Freezes the base map into a still picture while a screen covers it.
#pragma once

#include "engine/scene/component.h"

namespace Qel {
class Camera;
class Image;
} // namespace Qel

namespace Qel::Base {

/// While frozen, the map is neither drawn nor picked: a still of its last frame stands behind the screen, and what
/// floats over the buildings is hidden. Two screens may cover it, each on its own: the popups, which call `Enable` and
/// `Disable`, and a building's upgrade sheet, which says so by `SetWorldCameraActive`. The map goes on once neither
/// covers it, so that the last popup closed over the sheet leaves the map frozen under the sheet.
class RenderAndDisableCamera : public Component {
public:
    Ref<Camera> TargetCamera;
    /// Over the whole screen, under the heads-up display.
    Ref<Image> BaseImage;

    /// For the popups: they no longer cover the map.
    void Enable();
    /// For the popups: one covers the map.
    void Disable();
    /// Some screen covers the map, from when it asked until it lets the map go on.
    bool IsFrozen() const { return CoveredByPopups || CoveredBySheet; }

    void OnCreated() override;
    void OnDestroyed() override;

private:
    /// Freezes the map anew where a screen covers it, else lets it go on.
    void Apply();

    Subscription PendingDisable;
    bool CoveredByPopups = false;
    bool CoveredBySheet = false;
};

Node BuildTemplate(RenderAndDisableCamera& freezer);

} // namespace Qel::Base
