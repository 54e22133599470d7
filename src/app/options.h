// How the game is started, and the command line that says so.
#pragma once

#include "foundation/geometry.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace Qel {

struct Options {
    /// Holds the backend, which all profiles share, and a folder for each profile.
    std::filesystem::path DataDir;
    /// Empty for the folder beside the program or above it.
    std::filesystem::path ContentDir;
    /// Each profile is another device.
    std::string Profile = "default";
    /// The window's size in points.
    Vec2 Size{1280, 720};
    std::optional<std::int64_t> Seed;
    /// A test or script is playing: services answer on a fixed frame and leave the desktop alone.
    bool IsScripted = false;
    /// The language that a scripted device speaks, as a two-letter code. Otherwise the system's is read.
    std::string ScriptedLanguage = "en";

    /// Throws for a name that cannot be a folder's.
    std::filesystem::path GetProfileDir() const;
    std::filesystem::path GetPreferencesFile() const { return GetProfileDir() / "preferences.json"; }
};

/// An option of a program's own, beside those that fill Options. A name without dashes is positional.
struct ExtraOption {
    std::string Name;
    std::string Help;
    std::string* Value;
};

/// Fills `options`. Returns false when it printed the help instead; throws a line for the player on a bad option.
bool ParseCommandLine(int argc, const char* const* argv, const std::string& description, Options& options,
                      const std::vector<ExtraOption>& extras = {});

/// "qel" in the user's data folder. Throws when the environment names none.
std::filesystem::path DefaultDataDir();

} // namespace Qel
