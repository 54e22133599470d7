// Shows a piece of a screen whole in less room than it wants, by laying it out smaller.
#pragma once

#include "engine/ui/layout_group.h"

namespace Qel {

/// Lays its children out at their own sizes, in its middle unless its alignment says otherwise, and scales down,
/// keeping their shape, those that are wider than the room it is given: a row of many tiles shows them all, smaller,
/// rather than run out of its panel. It never scales up. It gives way across to nothing, and is as tall as its children
/// are at the scale that their width leaves them. Each child's pivot is its middle.
class ShrinkToFit : public LayoutGroup {
public:
    ShrinkToFit() : LayoutGroup(Align::Center) {}

    Extent MeasureWidth() override;
    Extent MeasureHeight(float width) override;
    void Arrange() override;
};

} // namespace Qel
