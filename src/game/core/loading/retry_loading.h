// The way out of every failure at start-up: begin again from the first step.
#pragma once

#include <string>

namespace Qel::Loading {

struct RetryLoading {
    static void ReloadLoadingScene();

    /// Opens an ErrorPopup whose one button, "Retry", reloads the loading scene.
    static void ShowError(std::string title, std::string description);
};

} // namespace Qel::Loading
