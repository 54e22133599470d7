// Grows a piece of a screen into the room that a squarer screen leaves about it.
#pragma once

#include "engine/ui/layout_group.h"

namespace Qel {

/// Lays its children out in its middle and scales them up to the room that it is given, keeping their shape: the few
/// large cards that fill a wide screen fill a squarer one too, rather than stand in bands of empty room. It keeps a
/// margin round them and does not shrink them below `MinScale`: one wider or taller than the room at that scale gets
/// no more than the room. As a layout group it does so while the screen is laid out, so that what is placed or scrolled
/// to within them stays where it was put.
///
/// A child at its own size grows until it meets the room across or down. With a `Content`, such as the row of cards
/// in a list that scrolls across, the child spans the room instead, laid out that much smaller, and grows until that
/// content's height meets the room, or, if the content fits across the room at its own size, its width, and then stands
/// in the middle. A content that does not fit grows no further than leaves part of a card in sight at the end, which
/// tells that the list scrolls.
///
/// A list that scrolls down, such as a grid of cards, spans the room too, and grows as far as still shows all its rows,
/// its cards taking fewer to a row as they grow; one that scrolls at its own size keeps that size. A `Content` whose
/// cards run on into further lines (FlowLayout) is laid as narrow as lets the child grow largest: a squarer screen
/// shows two larger lines where a wide one shows one.
class GrowToRoom : public LayoutGroup {
public:
    /// Kept clear on each side, in the canvas's units.
    float Margin = 0;
    float MaxScale = 1.5f;
    /// A child without a `Content` that is taller than the room shrinks, as far as this, rather than be squeezed into
    /// it: its texts stay the size of the rest of it, and its cards whole.
    float MinScale = 1;
    Ref<RectTransform> Content;

    GrowToRoom() : LayoutGroup(Align::Center) {}

    Extent MeasureWidth() override { return MeasureWidestChild(); }
    Extent MeasureHeight(float width) override { return MeasureTallestChild(width); }
    void Arrange() override;
};

} // namespace Qel
