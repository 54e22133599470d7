// One run of the game, from its first scene to its shutdown. It needs no window.
#pragma once

#include "app/options.h"
#include "foundation/files.h"

namespace Qel {

/// Only one exists at a time. It leaves no singleton behind, so making another restarts the game in the same process.
class App {
public:
    /// Opens the content and data folders. Throws, with a line fit for the player, when either cannot be used, or when
    /// another copy of the game plays on the profile.
    explicit App(const Options& options);
    App(const App&) = delete;
    App& operator=(const App&) = delete;
    /// Quits as closing the window does.
    ~App();

    /// Asks for the first scene; it appears with the next frame.
    void Start();

private:
    /// Held on the profile while the game runs: two copies on one profile would overwrite each other's progress.
    std::optional<Files::ExclusiveLock> ProfileLock;
};

} // namespace Qel
