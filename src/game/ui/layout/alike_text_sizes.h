// Gives the like texts of a list one size, such as the names of its cards.
#pragma once

#include "engine/scene/component.h"

#include <string>

namespace Qel {

/// Every text named `TextName` below it, on every card that comes and goes, shows at the size of the one that has to
/// shrink most to fit its room: a long name in a narrow card then does not read far smaller than its neighbours'.
/// They follow as the words, the language or the room change, a frame later.
class AlikeTextSizes : public Component {
public:
    std::string TextName;

    void LateUpdate() override;
};

} // namespace Qel
