// Freezes the base map into a still picture while a screen covers it.
#pragma once

#include "engine/scene/component.h"

namespace Qel {
class Camera;
class Image;
} // namespace Qel

namespace Qel::Base {

/// While frozen, the map is neither drawn nor picked: a still of its last frame stands behind the screen, and what
/// floats over the buildings is hidden. The last call says what holds.
class RenderAndDisableCamera : public Component {
public:
    Ref<Camera> TargetCamera;
    /// Over the whole screen, under the heads-up display.
    Ref<Image> BaseImage;

    void Enable();
    void Disable();
    /// Asked to freeze, from then until asked to go on.
    bool IsFrozen() const { return Frozen; }

    void OnCreated() override;
    void OnDestroyed() override;

private:
    Subscription PendingDisable;
    bool Frozen = false;
};

Node BuildTemplate(RenderAndDisableCamera& freezer);

} // namespace Qel::Base
