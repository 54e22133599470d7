#include "engine/render/frames_in_flight.h"

#include "engine/render/driver_call.h"

#include <SDL.h>

#include <cstdint>
#include <cstring>
#include <memory>
#include <optional>

namespace Qel {

/// The few OpenGL calls that this needs, from the library that the renderer loaded.
struct FramesInFlight::Functions {
    using Sync = void*;
    static constexpr unsigned CommandsComplete = 0x9117;
    static constexpr unsigned FlushCommands = 0x1;
    /// Long enough for any frame; a driver that takes longer is not waited for.
    static constexpr std::uint64_t PatienceNanoseconds = 1'000'000'000;

    Sync (*FenceSync)(unsigned condition, unsigned flags) = nullptr;
    unsigned (*ClientWaitSync)(Sync sync, unsigned flags, std::uint64_t timeout) = nullptr;
    void (*DeleteSync)(Sync sync) = nullptr;

    /// Empty when the renderer is not OpenGL's or the driver has no fences. The addresses belong to the library that
    /// this renderer's display loaded, which is unloaded with the display: a later display, in the same process, may
    /// load it elsewhere, so each renderer asks for its own.
    static std::optional<Functions> Load(SDL_Renderer* device)
    {
        SDL_RendererInfo info{};
        if (SDL_GetRendererInfo(device, &info) != 0 || std::strcmp(info.name, "opengl") != 0) {
            return std::nullopt;
        }
        Functions functions;
        functions.FenceSync = reinterpret_cast<decltype(FenceSync)>(SDL_GL_GetProcAddress("glFenceSync"));
        functions.ClientWaitSync =
            reinterpret_cast<decltype(ClientWaitSync)>(SDL_GL_GetProcAddress("glClientWaitSync"));
        functions.DeleteSync = reinterpret_cast<decltype(DeleteSync)>(SDL_GL_GetProcAddress("glDeleteSync"));
        if (!functions.FenceSync || !functions.ClientWaitSync || !functions.DeleteSync) {
            return std::nullopt;
        }
        return functions;
    }
};

FramesInFlight::FramesInFlight(SDL_Renderer* device)
{
    if (const auto functions = Functions::Load(device)) {
        Gl = std::make_unique<const Functions>(*functions);
    }
}

FramesInFlight::~FramesInFlight()
{
    if (Previous) {
        const DriverCall call;
        Gl->DeleteSync(Previous);
    }
}

void FramesInFlight::Drawn()
{
    if (!Gl) {
        return;
    }
    const DriverCall call;
    Functions::Sync shown = Gl->FenceSync(Functions::CommandsComplete, 0);
    if (Previous) {
        Gl->ClientWaitSync(Previous, Functions::FlushCommands, Functions::PatienceNanoseconds);
        Gl->DeleteSync(Previous);
    }
    Previous = shown;
}

} // namespace Qel
