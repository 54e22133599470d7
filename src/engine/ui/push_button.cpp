/*
 * Turns pointer events into button states and signals. The press and hover handlers record what
 * happened and call RefreshState, which derives one state, runs the transition and emits
 * StateChanged. The state itself is not stored, so anything that alters one of its inputs has to
 * refresh afterwards. ButtonPart passes the same events on to a button elsewhere.
 */
#include "engine/ui/push_button.h"

#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/pointer_router.h"

namespace Qel {

bool PushButton::IsInteractable() const
{
    for (RectTransform* rect = &GetRectTransform(); rect; rect = rect->GetParentRect()) {
        const CanvasGroup* group = rect->GetParts().Group;
        if (group && group->IsEnabled() && !group->IsInteractable()) {
            return false;
        }
    }
    return Interactable;
}

void PushButton::SetInteractable(bool interactable)
{
    if (std::exchange(Interactable, interactable) != interactable) {
        RefreshState();
    }
}

PushButton::State PushButton::GetState() const
{
    // The order ranks the states: a button held down while disabled is Disabled, and is Pressed
    // again if it becomes interactable before the release.
    if (!IsInteractable()) {
        return State::Disabled;
    }
    if (IsPressed) {
        return State::Pressed;
    }
    if (IsHovered) {
        return State::Highlighted;
    }
    return Selection.IsActive() ? State::Selected : State::Normal;
}

void PushButton::RefreshState(bool instant)
{
    const State state = GetState();
    // The transition comes first, so that listeners find the image already changed.
    DoStateTransition(state, instant);
    StateChanged.Emit(state, instant);
}

void PushButton::SetTargetImage(Image& image, Sprite disabled)
{
    Target = image;
    DisabledSprite = std::move(disabled);
}

void PushButton::OnEnabled()
{
    RefreshState(true);
}

void PushButton::OnDisabled()
{
    IsPressed = IsHovered = false;
    Selection.Dispose();
    RefreshState(true);
}

void PushButton::OnPointerClick(const PointerEvent&)
{
    if (IsActiveAndEnabled() && IsInteractable()) {
        OnClick.Emit();
    }
}

bool PushButton::OnPointerHold(const PointerEvent&)
{
    if (OnHold.Count() == 0 || !IsInteractable()) {
        return false;
    }
    OnHold.Emit();
    return true;
}

void PushButton::OnPressChanged(bool pressed)
{
    IsPressed = pressed;
    // The subscription itself marks the button as selected. It outlives the release, and the
    // router's next Pressed signal ends it through Deselect.
    if (pressed && !Selection.IsActive()) {
        Selection = PointerRouter::Instance().Pressed.Subscribe(*this, &PushButton::Deselect);
    }
    RefreshState();
}

void PushButton::OnHoverChanged(bool hovered)
{
    IsHovered = hovered;
    RefreshState();
}

void PushButton::Deselect()
{
    Selection.Dispose();
    RefreshState();
}

void PushButton::DoStateTransition(State state, bool)
{
    if (!Target) {
        return;
    }
    const bool disabled = state == State::Disabled;
    if (!DisabledSprite) {
        Target->Effect = disabled ? SpriteEffect::Grey : SpriteEffect::None;
        return;
    }
    // The enabled sprite is whatever the image was last given, so that a screen can restyle its button.
    if (Target->GetSprite() != DisabledSprite) {
        // With sprite A showing, Disabled stores A and shows the disabled sprite. Back at Normal
        // the image still holds the disabled one, so A is kept and restored.
        EnabledSprite = Target->GetSprite();
    }
    if (EnabledSprite) {
        Target->SetSprite(disabled ? DisabledSprite : EnabledSprite);
    }
}

void ButtonPart::OnPointerClick(const PointerEvent& event)
{
    if (Button) {
        Button->OnPointerClick(event);
    }
}

bool ButtonPart::OnPointerHold(const PointerEvent& event)
{
    return Button && Button->OnPointerHold(event);
}

void ButtonPart::OnPressChanged(bool pressed)
{
    if (Button) {
        Button->OnPressChanged(pressed);
    }
}

void ButtonPart::OnHoverChanged(bool hovered)
{
    if (Button) {
        Button->OnHoverChanged(hovered);
    }
}

} // namespace Qel
