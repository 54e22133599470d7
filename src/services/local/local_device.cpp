#include "services/local/local_device.h"

#include "foundation/files.h"
#include "foundation/log.h"
#include "foundation/random.h"
#include "foundation/string_utility.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fmt/format.h>
#include <optional>
#include <sys/utsname.h>

namespace Qel::Services {
namespace {

/// A device's id, and the folder that it was drawn for: none in a file of an older game, which held the id alone.
struct DeviceId {
    std::string Id;
    std::string Folder;
};

constexpr const char* DeviceIdFile = "device_id";

std::optional<DeviceId> ReadDeviceId(const std::filesystem::path& folder)
{
    const std::filesystem::path file = folder / DeviceIdFile;
    const std::optional<std::string> stored = Files::ReadIfExists(file);
    if (!stored) {
        return std::nullopt;
    }
    // A new id would quietly start a new game in place of the player's.
    if (IsBlank(*stored)) {
        throw std::runtime_error(fmt::format("The device id in {} is empty", file.string()));
    }
    const std::string_view text = TrimView(*stored);
    const std::size_t lineEnd = text.find('\n');
    if (lineEnd == std::string_view::npos) {
        return DeviceId{std::string(text), {}};
    }
    return DeviceId{std::string(TrimView(text.substr(0, lineEnd))), std::string(TrimView(text.substr(lineEnd + 1)))};
}

void WriteDeviceId(const std::filesystem::path& folder, const DeviceId& device)
{
    Files::WriteAtomically(folder / DeviceIdFile, device.Id + "\n" + device.Folder + "\n");
}

/// The device's id, bound to the folder that it was drawn for. A folder whose id is bound to another profile of the
/// same data folder that still holds it is a copy of that one, and plays as a new device: the two share the data
/// folder's backend, where under one id they would be one player, each overwriting the other's save, and one device to
/// what the backend keeps of each device's sends. A folder moved elsewhere on purpose leaves none behind, and a whole
/// data folder copied brings its own backend: both keep the id.
std::string ReadOrCreateDeviceId(const std::filesystem::path& folder)
{
    const std::string here = std::filesystem::weakly_canonical(std::filesystem::absolute(folder)).string();
    if (const std::optional<DeviceId> stored = ReadDeviceId(folder)) {
        if (stored->Folder == here) {
            return stored->Id;
        }
        std::optional<DeviceId> original;
        try {
            original = stored->Folder.empty() ? std::nullopt : ReadDeviceId(std::filesystem::path(stored->Folder));
        } catch (const std::exception&) {
            // What cannot be read there is no game that plays under this id.
        }
        const bool besideThis =
            std::filesystem::path(stored->Folder).parent_path() == std::filesystem::path(here).parent_path();
        if (!besideThis || !original || original->Id != stored->Id || original->Folder != stored->Folder) {
            WriteDeviceId(folder, {stored->Id, here});
            return stored->Id;
        }
        Log::Warning("The profile in {} is a copy of the one in {}: it plays as a new device", here, stored->Folder);
    }
    // Not from the shared source: two profiles that replay one seed are still two devices.
    const DeviceId drawn{fmt::format("{:016x}{:016x}", Random().NextBits(), Random().NextBits()), here};
    WriteDeviceId(folder, drawn);
    return drawn.Id;
}

std::string ReadSystemLanguage()
{
    for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* const value = std::getenv(variable);
        if (value && *value) {
            const std::string_view locale = value;
            const std::string_view language = locale.substr(0, locale.find_first_of("_.@"));
            return language.size() == 2 ? ToLower(language) : "en";
        }
    }
    return "en";
}

} // namespace

bool IsProfileName(std::string_view name)
{
    const auto isPlain = [](unsigned char c) { return c == '-' || c == '_' || (c < 0x80 && std::isalnum(c)); };
    return !name.empty() && name.size() <= MaxProfileLength && std::ranges::all_of(name, isPlain);
}

std::filesystem::path GetProfileFolder(const std::filesystem::path& dataFolder, std::string_view profile)
{
    if (!IsProfileName(profile)) {
        throw std::invalid_argument(fmt::format("\"{}\" is not a profile name", profile));
    }
    return dataFolder / "profiles" / profile;
}

DeviceInfo ReadDeviceInfo(const std::filesystem::path& profileFolder)
{
    utsname system{};
    uname(&system);
    return {.Model = system.machine,
            .UniqueIdentifier = ReadOrCreateDeviceId(profileFolder),
            .OperatingSystem = fmt::format("{} {}", system.sysname, system.release),
            .Platform = system.sysname,
            .SystemLanguage = ReadSystemLanguage(),
            .AppVersion = QEL_VERSION};
}

} // namespace Qel::Services
