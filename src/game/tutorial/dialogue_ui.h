// Shows a scene's story dialogues.
#pragma once

#include "engine/scene/component.h"

namespace Qel::UI {

// TODO(dialogue): only what the back key asks is here so far.
class DialogueUI : public Component {
public:
    bool IsOnScreen() const { return false; }
};

} // namespace Qel::UI
