// A rectangle that can be tapped, and shows whether it can.
#pragma once

#include "engine/render/sprite.h"
#include "engine/ui/pointer_handlers.h"
#include "engine/ui/ui_component.h"
#include "foundation/signal.h"

namespace Qel {

class Image;

/// A button that is not interactable still takes the pointer and hears the tap, but tells no listener.
class PushButton : public UiComponent, public ClickHandler {
public:
    /// Selected is the button that was pressed last, until something else is.
    enum class State { Normal, Highlighted, Pressed, Selected, Disabled };

    Signal<> OnClick;
    /// With a listener here, a long press is not also a click.
    Signal<> OnHold;
    /// After each transition, whoever carries that out: the state, and whether it should show at once.
    Signal<State, bool> StateChanged;

    /// False also while a canvas group above forbids it.
    bool IsInteractable() const;
    void SetInteractable(bool interactable);
    State GetState() const;
    /// Runs the transition to the current state.
    void RefreshState(bool instant = false);

    /// The standard transition: the image shows `disabled` while the button is, or turns grey when that is empty.
    void SetTargetImage(Image& image, Sprite disabled = {});

    void OnEnabled() override;
    void OnDisabled() override;

    void OnPointerClick(const PointerEvent& event) override;
    bool OnPointerHold(const PointerEvent& event) override;
    void OnPressChanged(bool pressed) override;
    void OnHoverChanged(bool hovered) override;

protected:
    virtual void DoStateTransition(State state, bool instant);

private:
    void Deselect();

    bool Interactable = true;
    bool IsPressed = false;
    bool IsHovered = false;
    Subscription Selection;
    Ref<Image> Target;
    Sprite EnabledSprite;
    Sprite DisabledSprite;
};

/// Makes its object a part of a button that lies elsewhere in the tree, such as the name under it: the pointer here
/// hovers, presses and taps that button as the pointer on the button itself does.
class ButtonPart : public UiComponent, public ClickHandler {
public:
    Ref<PushButton> Button;

    void OnPointerClick(const PointerEvent& event) override;
    bool OnPointerHold(const PointerEvent& event) override;
    void OnPressChanged(bool pressed) override;
    void OnHoverChanged(bool hovered) override;
};

} // namespace Qel
