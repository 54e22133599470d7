/*
 * Gives a push button its sounds, its signal for taps while disabled, and its own look for each
 * state. State changes come in through DoStateTransition, which either leaves them to PushButton
 * or passes them to the child images and texts. The Update methods change a child's stored style
 * and then refresh, so that the current state is drawn again with it.
 */
#include "game/ui/widgets/generic_button.h"

#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/core/audio/audio_manager.h"

#include <utility>

namespace Qel::UI {
namespace {

// States other than pressed and disabled share the normal look.
void ShowState(IGenericButtonComponent& part, PushButton::State state)
{
    switch (state) {
    case PushButton::State::Pressed:
        return part.SetPressed();
    case PushButton::State::Disabled:
        return part.SetDisabled();
    default:
        return part.SetNormal();
    }
}

} // namespace

void GenericButtonImage::Show(const Sprite& sprite, Color color) const
{
    if (ImageComponent && sprite) {
        ImageComponent->SetSprite(sprite);
        ImageComponent->SetColor(color);
    }
}

void GenericButtonText::Show(Color color) const
{
    if (TextComponent) {
        TextComponent->SetColor(color);
    }
}

void GenericButton::Init()
{
    // The flag is already true when the refresh runs, so a transition it causes passes the
    // RequiresInit test below. Later calls do nothing.
    if (!std::exchange(IsInitialized, true)) {
        RefreshState(true);
    }
}

void GenericButtonText::SetTextFontMaterial(std::string_view material) const
{
    TextComponent->SetFontMaterial(material);
}

void GenericButton::UpdateImageStyle(const GenericButtonImageData& imageData, std::size_t imageIndex)
{
    if (imageIndex < ChildImages.size()) {
        ChildImages[imageIndex].SetImageData(imageData);
        RefreshState(true);
    }
}

void GenericButton::UpdateTextColors(const GenericButtonColors& colors, std::size_t textIndex)
{
    if (textIndex < ChildTexts.size()) {
        ChildTexts[textIndex].SetTextColors(colors);
        RefreshState(true);
    }
}

void GenericButton::UpdateTextFontMaterial(std::string_view fontMaterial, std::size_t textIndex)
{
    if (textIndex < ChildTexts.size()) {
        ChildTexts[textIndex].SetTextFontMaterial(fontMaterial);
        RefreshState(true);
    }
}

void GenericButton::OnDisabled()
{
    PushButton::OnDisabled();
    // A button switched off while its state is still normal or pressed takes the disabled look as
    // well.
    if (GetState() != State::Disabled) {
        DoStateTransition(State::Disabled, true);
    }
}

void GenericButton::OnPointerClick(const PointerEvent& event)
{
    // Read once, before the signal: a listener that enables the button does not change which sound
    // this tap makes.
    const bool interactable = IsInteractable();
    if (!interactable) {
        OnDisabledClick.Emit();
    }
    AudioManager::Instance().PlaySfx(interactable ? EnabledClickSfx : DisabledClickSfx);
    PushButton::OnPointerClick(event);
}

void GenericButton::DoStateTransition(State state, bool instant)
{
    // Until Init, a button with RequiresInit keeps the standard transition. The custom one ignores
    // `instant` and switches at once.
    if (!UseCustomTransition || (RequiresInit && !IsInitialized)) {
        PushButton::DoStateTransition(state, instant);
        return;
    }
    for (GenericButtonImage& image : ChildImages) {
        ShowState(image, state);
    }
    for (GenericButtonText& text : ChildTexts) {
        ShowState(text, state);
    }
}

} // namespace Qel::UI
