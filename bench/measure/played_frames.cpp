/*
 * Plays the scripted game frame by frame and files each frame's times under the scene in progress.
 * BeginScene chooses where later frames go, and RunFrame reads clocks and counters before and
 * after a frame, keeping the differences.
 */
#include "played_frames.h"

#include "game_process.h"

#include "engine/platform/surface.h"
#include "engine/render/driver_call.h"
#include "engine/render/renderer.h"
#include "foundation/process_memory.h"
#include "foundation/processor_time.h"

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <thread>

namespace Qel::Measure {

void PlayedFrames::BeginScene(std::string name)
{
    // Read before the name is moved from below. A repeated name opens a new entry rather than
    // continuing the old one.
    IsInScene = !name.empty();
    SceneSeconds = 0;
    if (IsInScene) {
        Scenes.push_back({std::move(name), {}, {}});
    }
}

void PlayedFrames::RunFrame(float seconds)
{
    Surface& surface = GetSurface();
    double residentBefore = 0;
    if (ReadsPeaks) {
        // The reset must come before the frame, or the peak read afterwards could belong to an
        // earlier one.
        ResetPeakResident();
        residentBefore = UseOf(getpid()).ResidentMebibytes;
    }
    const auto wallBefore = std::chrono::steady_clock::now();
    const double threadBefore = ProcessorTime::OfThread();
    const double driverBefore = DriverCall::GetTotalSeconds();

    Driver::RunFrame(seconds);
    Frames.Show(surface.GetRenderer(), wallBefore);
    ProcessMemory::Tidy();
    if (ReadsPeaks) {
        const ProcessUse use = UseOf(getpid());
        constexpr double BytesPerMebibyte = 1 << 20;
        ++Peaks.Frames;
        Peaks.MostResident = std::max(Peaks.MostResident, use.PeakResidentMebibytes);
        // Only memory given back within the frame counts: 150 MiB before, a peak of 200 and 160
        // after make a rise of 40.
        Peaks.MostRise =
            std::max(Peaks.MostRise, use.PeakResidentMebibytes - std::max(residentBefore, use.ResidentMebibytes));
        Peaks.MostArtOnItsWay =
            std::max(Peaks.MostArtOnItsWay,
                     static_cast<double>(surface.GetRenderer().GetLargeSpriteBytesOnTheirWay()) / BytesPerMebibyte);
    }

    const double driver = DriverCall::GetTotalSeconds() - driverBefore;
    // Built before the sleep, so waiting for the pace adds nothing to the wall time.
    const FrameTime frame{std::chrono::duration<double>(std::chrono::steady_clock::now() - wallBefore).count(),
                          ProcessorTime::OfThread() - threadBefore - driver, driver};
    // At the window's pace, since frames sent faster than the driver can draw them queue up and then stall a later
    // frame that the player would never have seen stall.
    std::this_thread::sleep_until(wallBefore + std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                                                   std::chrono::duration<double>(seconds)));
    ++FrameCount;
    // Scene time advances by the nominal frame length and is tested before it grows: with frames
    // of 0.5 s, four are opening and the fifth is not.
    if (IsInScene) {
        (SceneSeconds < OpeningSeconds ? Scenes.back().Opening : Scenes.back().Rest).push_back(frame);
        SceneSeconds += seconds;
    }
}

} // namespace Qel::Measure
