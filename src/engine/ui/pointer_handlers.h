// What a component derives from, beside Component, to hear the pointer.
//
// An interface object with an enabled handler takes the pointer anywhere in its rectangle. Events start at the object
// under the pointer and travel up through its parents.
#pragma once

#include "foundation/geometry.h"

namespace Qel {

/// In screen pixels, y up.
struct PointerEvent {
    Vec2 Position{0, 0};
    Vec2 PressPosition{0, 0};
    /// Since the event before.
    Vec2 Delta{0, 0};
};

/// Every one from the pressed object up hears the press, and later its end, which a drag also brings about.
class PressHandler {
public:
    virtual void OnPointerDown(const PointerEvent&) {}
    virtual void OnPointerUp(const PointerEvent&) {}

protected:
    ~PressHandler() = default;
};

/// A press handler that only shows something for as long as the press lasts, such as a tooltip, and changes nothing.
/// It hears the press also through a layer that takes the taps but lets such looks through
/// (`Graphic::LetsLooksThrough`), as the guide's tint does.
class LookHandler : public PressHandler {
protected:
    ~LookHandler() = default;
};

/// Only those on the nearest object that has one are told.
class ClickHandler {
public:
    /// Pressed and released on this object, with no drag in between.
    virtual void OnPointerClick(const PointerEvent&) = 0;
    /// The press has lasted a while. Returning true uses it up, so that no click follows.
    virtual bool OnPointerHold(const PointerEvent&) { return false; }
    /// Whether a release would now be a click.
    virtual void OnPressChanged(bool /*pressed*/) {}
    virtual void OnHoverChanged(bool /*hovered*/) {}

protected:
    ~ClickHandler() = default;
};

/// The nearest one that wants the movement gets the whole drag.
class DragHandler {
public:
    virtual bool WantsDrag(Vec2 /*movement*/) { return true; }
    virtual void OnBeginDrag(const PointerEvent&) {}
    virtual void OnDrag(const PointerEvent&) = 0;
    virtual void OnEndDrag(const PointerEvent&) {}
    /// Returning false passes the turn of the wheel on to the next one up.
    virtual bool OnWheel(Vec2 /*notches*/) { return false; }

protected:
    ~DragHandler() = default;
};

} // namespace Qel
