/*
 * Passes the clipboard and web addresses on to SDL once connected, and otherwise works from its
 * own members alone. A connected read asks SDL afresh, while a write updates the member in either
 * case.
 */
#include "engine/platform/desktop.h"

#include "foundation/log.h"
#include "foundation/singleton.h"

#include <SDL.h>

#include <algorithm>
#include <memory>

namespace Qel {
namespace {

bool IsWebAddress(std::string_view url)
{
    // Taken as unsigned, the bytes of 0x80 and above that UTF-8 uses do not pass for control
    // characters, as negative chars would.
    const auto isSpaceOrControl = [](unsigned char c) { return c <= ' ' || c == 0x7F; };
    return (url.starts_with("http://") || url.starts_with("https://")) && std::ranges::none_of(url, isSpaceOrControl);
}

} // namespace

Desktop& Desktop::Instance()
{
    return Singleton<Desktop>();
}

std::string Desktop::GetClipboard() const
{
    if (!Connected) {
        return Clipboard;
    }
    const std::unique_ptr<char, decltype(&SDL_free)> text(SDL_GetClipboardText(), &SDL_free);
    return text ? text.get() : "";
}

void Desktop::SetClipboard(std::string text)
{
    Clipboard = std::move(text);
    if (Connected && SDL_SetClipboardText(Clipboard.c_str()) != 0) {
        Log::Warning("The clipboard could not be set: {}", SDL_GetError());
    }
}

bool Desktop::OpenUrl(std::string_view url)
{
    if (!IsWebAddress(url)) {
        Log::Warning("\"{}\" is not a web address and was not opened", url);
        return false;
    }
    if (Connected && SDL_OpenURL(std::string(url).c_str()) != 0) {
        Log::Warning("{} could not be opened: {}", url, SDL_GetError());
        return false;
    }
    // Noted without a connection too, when nothing was opened. An address that was refused or
    // failed does not get here.
    OpenedUrls.emplace_back(url);
    return true;
}

} // namespace Qel
