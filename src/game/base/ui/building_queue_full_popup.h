// Says that the builders are busy, and offers to finish a construction for gems.
#pragma once

#include "foundation/callback.h"
#include "game/ui/popups/base_popup_ui.h"

namespace Qel::UI {

// TODO(building-screens): only what the buildings call is here so far.
class BuildingQueueFullPopup : public BasePopupUI {
public:
    static constexpr std::string_view Address = "UI/Popups/BuildingQueueFullPopup";

    void Setup(Callback<> onPayToFinish) { OnPayToFinish = std::move(onPayToFinish); }

    /// Tries again what found the queue busy.
    Callback<> OnPayToFinish;
};

} // namespace Qel::UI
