// The running program as the game sees it: its name, its frame rate, and pausing and quitting.
#pragma once

#include "foundation/signal.h"

#include <string_view>

namespace Qel {

class Application {
public:
    static constexpr std::string_view ProductName = "Qel";
    static constexpr std::string_view Version = "1.0.0";

    static Application& Instance();

    int GetTargetFrameRate() const { return TargetFrameRate; }
    void SetTargetFrameRate(int framesPerSecond);

    /// No frames run while it is paused, which it is while the window is minimised.
    bool IsPaused() const { return Paused; }
    /// Tells the components, then OnPause, then saves the preferences.
    void SetPaused(bool paused);

    /// Asks to quit once the frame is over.
    void Quit() { QuitRequested = true; }
    bool IsQuitRequested() const { return QuitRequested; }

    /// Tells the components and OnQuit, destroys every object and saves the preferences.
    void ShutDown();

    /// For listeners that are not components.
    Signal<bool> OnPause;
    Signal<> OnQuit;

private:
    int TargetFrameRate = 60;
    bool Paused = false;
    bool QuitRequested = false;
};

} // namespace Qel
