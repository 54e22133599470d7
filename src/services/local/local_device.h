// A profile is one device: a folder of its own, with its own device id, on the backend that all profiles share.
#pragma once

#include "services/device_info.h"

#include <filesystem>
#include <string_view>

namespace Qel::Services {

inline constexpr const char* DefaultProfile = "default";
inline constexpr std::size_t MaxProfileLength = 32;

/// Letters, digits, hyphens and underscores: nothing that could lead out of the data folder.
bool IsProfileName(std::string_view name);
/// Throws std::invalid_argument for any other name.
std::filesystem::path GetProfileFolder(const std::filesystem::path& dataFolder, std::string_view profile);

/// Where the profile keeps its device id.
std::filesystem::path DeviceIdFile(const std::filesystem::path& profileFolder);
/// Makes the device id on a profile's first start. It has a file to itself, since a save reset wipes the preferences.
DeviceInfo ReadDeviceInfo(const std::filesystem::path& profileFolder);

} // namespace Qel::Services
