// Times the game's start for bench/run.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace Qel {

/// With QEL_TRACE_START in the environment, each milestone is logged with the first frame shown once it has been
/// reached, as "Start-up milestone NAME:" and where the processor time has gone so far: the main thread's, the part
/// of it spent in the graphics driver, and the whole process's. Without it, nothing is watched.
class StartUpTrace {
public:
    static StartUpTrace& Instance();

    StartUpTrace();

    bool IsEnabled() const { return Enabled; }
    /// Logs the milestone once, with the first frame shown while `isReached` holds.
    void Watch(std::string name, std::function<bool()> isReached);
    /// The window has drawn a frame. Only the main thread calls it.
    void FrameShown();

private:
    struct Milestone {
        std::string Name;
        std::function<bool()> IsReached;
    };

    bool Enabled;
    std::vector<Milestone> Awaited;
};

} // namespace Qel
