// Opens the link under a tap on the rich text beside it.
#pragma once

#include "engine/scene/component.h"
#include "engine/ui/pointer_handlers.h"

namespace Qel::UI {

/// Only http and https addresses are opened.
class LinkOpener : public Component, public ClickHandler {
public:
    void OnPointerClick(const PointerEvent& event) override;
};

} // namespace Qel::UI
