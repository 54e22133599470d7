// Grows a piece of a screen into the room that a squarer screen leaves about it.
#pragma once

#include "engine/ui/ui_component.h"

namespace Qel {

/// Scales its children, each anchored in it, up to the room that its own rectangle is given, keeping their shape:
/// the few large cards that fill a wide screen fill a squarer one too, rather than stand in bands of empty room. It
/// keeps a margin round them and never shrinks them.
///
/// A child laid out at its own size grows until it meets the room across or down. With a `Content`, such as the row
/// of cards in a list that scrolls across, the child stretches across the room instead, laid out that much smaller,
/// and grows until that content's height meets the room.
class GrowToRoom : public UiComponent {
public:
    /// Kept clear on each side, in the canvas's units.
    float Margin = 0;
    float MaxScale = 1.5f;
    Ref<RectTransform> Content;

    void LateUpdate() override;
};

} // namespace Qel
