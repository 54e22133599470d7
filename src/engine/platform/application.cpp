/*
 * Tells the game about pausing and quitting, and saves the preferences after the listeners have
 * run, so that what they change is kept.
 */
#include "engine/platform/application.h"

#include "engine/platform/preferences.h"
#include "engine/scene/lifecycle.h"
#include "engine/scene/scenes.h"
#include "foundation/log.h"
#include "foundation/singleton.h"

#include <algorithm>
#include <utility>

namespace Qel {

Application& Application::Instance()
{
    return Singleton<Application>();
}

void Application::SetTargetFrameRate(int framesPerSecond)
{
    TargetFrameRate = std::max(framesPerSecond, 1);
}

void Application::SetPaused(bool paused)
{
    // Repeating the current state sends nothing.
    if (std::exchange(Paused, paused) == paused) {
        return;
    }
    Lifecycle::SendPause(paused);
    Guarded([&] { OnPause.Emit(paused); });
    Preferences::Instance().Save();
}

void Application::ShutDown()
{
    Lifecycle::SendQuit();
    Guarded([this] { OnQuit.Emit(); });
    // Comes after the quit messages, which components must still be there to receive.
    Scenes::Instance().DestroyAll();
    Preferences::Instance().Save();
}

} // namespace Qel
