// Decides whom the pointer is meant for, and turns its movements into presses, clicks, holds and drags.
#pragma once

#include "engine/scene/component.h"
#include "engine/ui/pointer_handlers.h"
#include "foundation/signal.h"

#include <span>
#include <vector>

namespace Qel {

struct PointerInput;
struct WheelInput;

/// On a control whose tap only brings more of what is there into sight, such as a list's paging arrow: as a look does
/// (`LookHandler`), its tap reaches it through a layer that lets looks through (`Graphic::LetsLooksThrough`), such as
/// the guide's tint, so that a player whom she holds to one tap still sees all that the screen offers.
class BringsIntoSight : public Component {};

/// A handler may destroy, hide or move anything. What it throws is logged.
class PointerRouter : public Owner {
public:
    /// Small controls take the pointer in a square of this many canvas units, where no other control is.
    static constexpr float MinTouchSize = 96;
    static constexpr float HoldSeconds = 0.5f;

    static PointerRouter& Instance();

    PointerRouter();

    /// The topmost interface object that takes the pointer at this point of the screen, or null.
    SceneObject* FindUiAt(Vec2 point) const { return FindUiAt(point, {}); }
    /// The same, or else what the world has there; behind a layer that lets looks through, a control that only brings
    /// more into sight (`BringsIntoSight`).
    SceneObject* FindTargetAt(Vec2 point) const;
    /// The object whose click handlers a tap at this point would reach, or null.
    SceneObject* FindClickTargetAt(Vec2 point) const;

    /// In screen pixels, the object's rectangle together with those of the active parts under it that take the
    /// pointer, such as the name under a button that reaches out of the button's own rectangle.
    static Rect GetPointerBounds(const SceneObject& object);

    /// For each screen point, what a player sees there to touch or to read, as though `leftOut` and all below it were
    /// not there: the nearest control that a press would reach (one that answers a tap, or a press without being
    /// dragged, on the interface or in the world), or words drawn over it; null where there is neither. What fills
    /// half the screen or more, such as a popup's backdrop or a stretch of land, is ground rather than a control, and
    /// a backdrop hides all behind it.
    /// Each comes with its bounds in screen pixels.
    struct Seen {
        const SceneObject* Object = nullptr;
        Rect Bounds;
        /// In the world rather than on the interface.
        bool InWorld = false;
    };
    std::vector<Seen> FindControlsAndWordsAt(std::span<const Vec2> points, const SceneObject* leftOut) const;

    bool IsPointerOverUi() const;
    /// Of the current press, or of the last one.
    bool DidPressStartOverUi() const { return StartedOverUi; }

    /// Every press, with the object that it landed on or null, before any handler hears of it.
    Signal<SceneObject*> Pressed;
    /// Every click, with the object whose click handlers hear it, before they do.
    Signal<SceneObject*> Clicked;

private:
    /// What the interface has at a point: the object that takes the pointer there, or else a hole that lets it
    /// through to one thing alone (`CutOutTint::ReachesOnly`), which that thing lacks on the interface there.
    struct UiHit {
        SceneObject* Object = nullptr;
        /// The tint whose hole it is, which takes the pointer unless the thing is in the world there.
        SceneObject* Spotlight = nullptr;
        const SceneObject* ReachesOnly = nullptr;
    };
    /// As though the objects left out and all below them were not there.
    UiHit HitUiAt(Vec2 point, std::span<const SceneObject* const> leftOut) const;
    /// The same, or the spotlight where its thing is not in the world at that point either.
    SceneObject* FindUiAt(Vec2 point, std::span<const SceneObject* const> leftOut) const;
    /// What a press at this point reaches behind the layers over it that let looks through; null where it lands on no
    /// such layer.
    SceneObject* FindLookedAtThrough(Vec2 point) const;
    void OnPointer(const PointerInput& input);
    void OnWheel(const WheelInput& input);
    void Press();
    void Move();
    void Release(bool mayClick);
    void Hold();
    void TryBeginDrag();
    void EndPress();
    void SetHovered(SceneObject* object);
    void SetClickArmed(bool armed);

    PointerEvent Event;
    bool IsDown = false;
    bool StartedOverUi = false;
    bool ClickArmed = false;
    /// The press has been held on what shows something while it lasts, which is being read: it no longer becomes a
    /// drag, however the finger wanders.
    bool Looking = false;
    Ref<SceneObject> PressTarget;
    Ref<SceneObject> ClickTarget;
    Ref<SceneObject> Hovered;
    std::vector<Ref<Component>> PressListeners;
    Ref<Component> Dragged;
    Subscription HoldTimer;
};

} // namespace Qel
