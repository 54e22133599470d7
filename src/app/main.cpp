// Opens the game in a window.
#include "app/app.h"
#include "engine/audio/audio_mixer.h"
#include "engine/platform/application.h"
#include "engine/platform/quit_signals.h"
#include "engine/platform/window.h"
#include "foundation/process_memory.h"
#include "game/core/named_content.h"

#include <fmt/format.h>

#include <cstdlib>
#include <exception>

namespace {

void OpenAudio()
{
    using namespace Qel;
    AudioMixer::Instance().OpenDevice();
    Application::Instance().OnPause.Subscribe(AppOwner(),
                                              [](bool paused) { AudioMixer::Instance().SetPaused(paused); });
}

} // namespace

// The try block covers the whole body, so the app and the window are already destroyed when the
// handler prints. A bad option thrown by ParseCommandLine ends here too, as one line on stderr and
// a failing exit code.
int main(int argc, char** argv)
try {
    Qel::ProcessMemory::ReturnLargeBlocks();
    // A system that shuts down asks as a closed window does, and has the game's last upload.
    Qel::QuitSignals::Install();
    Qel::Options options;
    if (!Qel::ParseCommandLine(argc, argv, "Qel: build a base, raise heroes and drive back the Gloam.", options)) {
        return EXIT_SUCCESS;
    }
    // Looked up only when no folder was named, because DefaultDataDir throws where the environment
    // gives no home.
    if (options.DataDir.empty()) {
        options.DataDir = Qel::DefaultDataDir();
    }
    // Declared before the window, so the window is destroyed first.
    Qel::App app(options);
    Qel::Window window(options.Size);
    using namespace Qel::Content::Literals;
    window.SetIcon(Qel::Sprite::Load("ui/window_icon"_picture));
    OpenAudio();
    app.Start();
    window.Run();
    return EXIT_SUCCESS;
} catch (const std::exception& error) {
    fmt::print(stderr, "qel: {}\n", error.what());
    return EXIT_FAILURE;
}
