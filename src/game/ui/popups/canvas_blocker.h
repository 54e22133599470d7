// Keeps the pointer from the whole screen until a message lifts it.
#pragma once

#include "engine/scene/node.h"

namespace Qel {
class Image;
}

namespace Qel::UI {

/// It starts out blocking, and then follows UpdataCanvasBlocker.
class CanvasBlocker : public Component {
public:
    Ref<Image> Blocker;

    void OnCreated() override;
};

/// A canvas of its own, for the top of a scene.
Node BuildTemplate(CanvasBlocker& blocker);

} // namespace Qel::UI
