// The readers of content/settings that the start runs before a window opens, named in one place.
#pragma once

#include <span>

namespace Qel {

/// Reads its settings files as the game will read them, and throws what the game would: an AssetError for a file that
/// is not there, a Settings::SettingsError for one of the wrong kind.
using SettingsReader = void (*)();

/// Every one that the start runs, in turn. Each settings file is read by exactly one of them: a file that none reads
/// would be met only where the game first needs it, long after the window opened, on a screen that cannot say why.
std::span<const SettingsReader> StartSettingsReaders();

} // namespace Qel
