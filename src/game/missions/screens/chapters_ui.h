// The gallery of chapters.
#pragma once

#include "game/ui/popups/base_popup_ui.h"

namespace Qel::UI {

// TODO(campaign): it has no template.
class ChaptersUI : public BasePopupUI {
public:
    static constexpr std::string_view Address = "UI/Popups/ChaptersUI";
};

} // namespace Qel::UI
