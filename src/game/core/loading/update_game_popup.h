// Stops an app that is older than the backend allows, and leads to where a newer one is.
#pragma once

#include "game/core/loading/start_up_popup.h"

namespace Qel::UI {

class UpdateGamePopup : public StartUpPopup {
public:
    static constexpr std::string_view Address = "UI/Popups/UpdateGamePopup";

    static void Create(Callback<UpdateGamePopup&> onSetup = {});

    /// The popup stays open.
    void OnUpdateClick();
};

Node BuildTemplate(UpdateGamePopup& popup);

} // namespace Qel::UI
