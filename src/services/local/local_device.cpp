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

std::optional<DeviceId> ReadDeviceId(const std::filesystem::path& folder)
{
    const std::filesystem::path file = DeviceIdFile(folder);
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
    Files::WriteAtomically(DeviceIdFile(folder), device.Id + "\n" + device.Folder + "\n");
}

std::string PathOf(const std::filesystem::path& folder)
{
    return std::filesystem::weakly_canonical(std::filesystem::absolute(folder)).string();
}

/// Another profile beside `here` that holds the id stored in it, and to which that id belongs rather than to `here`:
/// the one that the id is bound to, or, where it is bound to neither (the original moved and then copied, or copied
/// and then renamed, or an older game's file that held the id alone), the first of them by name.
std::optional<std::filesystem::path> HolderBeside(const std::filesystem::path& here, const DeviceId& stored)
{
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(here.parent_path(), error)) {
        const std::filesystem::path other = entry.path();
        if (other.filename() == here.filename() || !entry.is_directory(error)) {
            continue;
        }
        std::optional<DeviceId> twin;
        try {
            twin = ReadDeviceId(other);
        } catch (const std::exception&) {
            // What cannot be read there is no game that plays under this id.
        }
        if (!twin || twin->Id != stored.Id) {
            continue;
        }
        if (twin->Folder == PathOf(other) || (stored.Folder != here.string() && other.filename() < here.filename())) {
            return other;
        }
    }
    return std::nullopt;
}

/// The device's id, bound to the folder that it was drawn for. The profiles of a data folder share its backend, where
/// two under one id would be one player, each overwriting the other's save, and one device to what the backend keeps
/// of each device's sends. So at each start a profile whose id belongs to another beside it is a copy, and plays as a
/// new device, whatever order the folders were moved and copied in and the games started in. A profile moved, and a
/// whole data folder copied, which brings its own backend, find none beside them under their id, and keep it.
std::string ReadOrCreateDeviceId(const std::filesystem::path& folder)
{
    const std::filesystem::path here = PathOf(folder);
    if (const std::optional<DeviceId> stored = ReadDeviceId(folder)) {
        const std::optional<std::filesystem::path> holder = HolderBeside(here, *stored);
        if (!holder) {
            if (stored->Folder != here.string()) {
                WriteDeviceId(folder, {stored->Id, here.string()});
            }
            return stored->Id;
        }
        Log::Warning("The profile in {} is a copy of the one in {}: it plays as a new device", here.string(),
                     holder->string());
    }
    // Not from the shared source: two profiles that replay one seed are still two devices.
    const DeviceId drawn{fmt::format("{:016x}{:016x}", Random().NextBits(), Random().NextBits()), here.string()};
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

std::filesystem::path DeviceIdFile(const std::filesystem::path& profileFolder)
{
    return profileFolder / "device_id";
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
