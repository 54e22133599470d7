// The gallery of chapters.
#pragma once

#include "game/ui/popups/base_popup_ui.h"

namespace Qel::UI {

// TODO(campaign): it has no template.
class ChaptersUI : public BasePopupUI {
public:
    static constexpr std::string_view Address = "UI/Popups/ChaptersUI";

    enum class ChapterCategoryUI { Chapters, Events };

    /// Opens over the top popup, which it hides, on the tab.
    static void Open(ChapterCategoryUI /*tab*/) {}
};

} // namespace Qel::UI
