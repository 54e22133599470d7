// Freezes the base map into a still picture while a screen covers it.
#pragma once

#include "engine/scene/component.h"

namespace Qel::Base {

// TODO(base-map): take the still, and set PopupRoot::WorldCamera in the base scene.
class RenderAndDisableCamera : public Component {
public:
    void Enable() {}
    void Disable() {}
};

} // namespace Qel::Base
