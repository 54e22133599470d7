#include "engine/render/frames_in_flight.h"

#include "engine/render/driver_call.h"

#include <SDL.h>

#include <cstdint>
#include <cstring>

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

    /// Null when the renderer is not OpenGL's or the driver has no fences.
    static const Functions* Load(SDL_Renderer* device)
    {
        SDL_RendererInfo info{};
        if (SDL_GetRendererInfo(device, &info) != 0 || std::strcmp(info.name, "opengl") != 0) {
            return nullptr;
        }
        static const Functions loaded = [] {
            Functions functions;
            functions.FenceSync = reinterpret_cast<decltype(FenceSync)>(SDL_GL_GetProcAddress("glFenceSync"));
            functions.ClientWaitSync =
                reinterpret_cast<decltype(ClientWaitSync)>(SDL_GL_GetProcAddress("glClientWaitSync"));
            functions.DeleteSync = reinterpret_cast<decltype(DeleteSync)>(SDL_GL_GetProcAddress("glDeleteSync"));
            return functions;
        }();
        return loaded.FenceSync && loaded.ClientWaitSync && loaded.DeleteSync ? &loaded : nullptr;
    }
};

FramesInFlight::FramesInFlight(SDL_Renderer* device) : Gl(Functions::Load(device)) {}

FramesInFlight::~FramesInFlight()
{
    if (Previous) {
        const DriverCall call;
        Gl->DeleteSync(Previous);
    }
}

void FramesInFlight::Presented()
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
