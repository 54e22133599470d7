// The real game played by script in this process, each frame drawn as the window draws it, at the window's pace, and
// timed.
#pragma once

#include "drive/driver.h"
#include "engine/render/presenter.h"

#include <string>
#include <vector>

namespace Qel::Measure {

/// One frame: its length on the wall clock, and the main thread's processor time outside the graphics driver (the
/// game's own work) and inside it.
struct FrameTime {
    double WallSeconds = 0;
    double OwnSeconds = 0;
    double DriverSeconds = 0;
};

/// The frames of one scene of the script. Those of its first seconds are its opening.
struct SceneFrames {
    std::string Name;
    std::vector<FrameTime> Opening;
    std::vector<FrameTime> Rest;
};

/// The memory of the frames played while their peaks are read, in MiB.
struct FramePeaks {
    long Frames = 0;
    /// The highest resident memory within any frame.
    double MostResident = 0;
    /// How far a frame rose within itself above the resident memory at its start and at its end, at most.
    double MostRise = 0;
    /// The pixels of large art on their way to the device at a frame's end, at most.
    double MostArtOnItsWay = 0;
};

class PlayedFrames : public Drive::Driver {
public:
    static constexpr float OpeningSeconds = 2;

    /// From now on, each frame reads the peak of the resident memory within it. It resets the process's peak.
    void ReadPeaksInFrames() { ReadsPeaks = true; }
    const FramePeaks& GetPeaks() const { return Peaks; }

    /// Frames from now on belong to a scene of this name, or to none when it is empty.
    void BeginScene(std::string name);
    const std::vector<SceneFrames>& GetScenes() const { return Scenes; }
    /// Every frame run so far, in scenes or not.
    long GetFrameCount() const { return FrameCount; }

protected:
    void RunFrame(float seconds) override;

private:
    Presenter Frames;
    std::vector<SceneFrames> Scenes;
    long FrameCount = 0;
    bool IsInScene = false;
    double SceneSeconds = 0;
    bool ReadsPeaks = false;
    FramePeaks Peaks;
};

} // namespace Qel::Measure
