// Scales a world object to the width that the camera sees.
#pragma once

#include "engine/scene/component.h"

namespace Qel {

class Camera;

/// Acts once, when it is created.
class FitWidth : public Component {
public:
    /// The most that the camera's right edge counts for, in units.
    static constexpr float MaxWidth = 10.5f;

    Ref<Camera> MainCam;
    float WidthMultiplier = 2;

    void OnCreated() override;
};

} // namespace Qel
