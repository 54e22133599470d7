// The map of a chapter's missions.
#pragma once

#include "game/ui/popups/base_popup_ui.h"

#include <memory>

namespace Qel::Missions {
class Chapter;
class Mission;
} // namespace Qel::Missions

namespace Qel::UI {

// TODO(campaign): only what the goals call is here so far; it has no template.
class MissionsPopup : public BasePopupUI {
public:
    static constexpr std::string_view Address = "UI/Popups/MissionsPopup";

    /// Opens over the top popup, which it hides, on the chapter's first mission still to play.
    static void Open(std::shared_ptr<Missions::Chapter>) {}

    void Initialize(std::shared_ptr<Missions::Chapter>, std::shared_ptr<Missions::Mission> /*targetMission*/,
                    bool /*ignoreHardModeCheck*/)
    {
    }
};

} // namespace Qel::UI
