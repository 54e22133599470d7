// An on/off switch. Its owner keeps what it means.
#pragma once

#include "engine/scene/node.h"
#include "engine/ui/pointer_handlers.h"

namespace Qel::UI {

class ToggleSwitch : public Component, public ClickHandler {
public:
    Ref<SceneObject> On;
    Ref<SceneObject> Off;

    void Init(bool on, Callback<bool> toggleAction);
    bool IsOn() const { return Value; }

    void OnPointerClick(const PointerEvent&) override;

private:
    void Set(bool on);

    bool Value = false;
    Callback<bool> OnToggle;
};

Node BuildTemplate(ToggleSwitch& toggle);

} // namespace Qel::UI
