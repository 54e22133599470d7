// Grows a piece of a screen into the room that a squarer screen leaves about it.
#pragma once

#include "engine/ui/ui_component.h"

namespace Qel {

/// Scales its children, each laid out at its own size and anchored in it, up to the room that its own rectangle is
/// given, keeping their shape: the few large cards that fill a wide screen fill a squarer one too, rather than stand
/// in bands of empty room. It keeps a margin round them and never shrinks them.
class GrowToRoom : public UiComponent {
public:
    /// Kept clear on each side, in the canvas's units.
    float Margin = 0;
    float MaxScale = 1.5f;

    void LateUpdate() override;
};

} // namespace Qel
