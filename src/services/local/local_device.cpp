#include "services/local/local_device.h"

#include "foundation/files.h"
#include "foundation/random.h"
#include "foundation/string_utility.h"

#include <algorithm>
#include <cstdlib>
#include <fmt/format.h>
#include <sys/utsname.h>

namespace Qel::Services {
namespace {

std::string ReadOrCreateDeviceId(const std::filesystem::path& file)
{
    if (const std::optional<std::string> stored = Files::ReadIfExists(file)) {
        // A new id would quietly start a new game in place of the player's.
        if (IsBlank(*stored)) {
            throw std::runtime_error(fmt::format("The device id in {} is empty", file.string()));
        }
        return Trim(*stored);
    }
    // Not from the shared source: two profiles that replay one seed are still two devices.
    std::string id = fmt::format("{:016x}{:016x}", Random().NextBits(), Random().NextBits());
    Files::WriteAtomically(file, id + "\n");
    return id;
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
            .UniqueIdentifier = ReadOrCreateDeviceId(profileFolder / "device_id"),
            .OperatingSystem = fmt::format("{} {}", system.sysname, system.release),
            .Platform = system.sysname,
            .SystemLanguage = ReadSystemLanguage(),
            .AppVersion = QEL_VERSION};
}

} // namespace Qel::Services
