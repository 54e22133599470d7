/*
 * Flips between two looks on a click and reports the new value to its owner.
 */
#include "game/ui/widgets/toggle_switch.h"

#include "game/ui/kit/buttons.h"

namespace Qel::UI {

void ToggleSwitch::Init(bool on, Callback<bool> toggleAction)
{
    OnToggle = std::move(toggleAction);
    // Set does not call OnToggle, so the owner isn't told of the value it has just given.
    Set(on);
}

void ToggleSwitch::OnPointerClick(const PointerEvent&)
{
    // Set first, so that IsOn already gives the new value inside the callback.
    Set(!Value);
    OnToggle(Value);
}

void ToggleSwitch::Set(bool on)
{
    Value = on;
    On->SetActive(on);
    Off->SetActive(!on);
}

Node BuildTemplate(ToggleSwitch& toggle)
{
    return Kit::Tappable(Kit::Toggle("Toggle")).As("On", toggle.On).As("Off", toggle.Off).AlignSelf(Align::Center);
}

} // namespace Qel::UI
