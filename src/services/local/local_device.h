// A profile is one device: a folder of its own, with its own device id, on the backend that all profiles share.
#pragma once

#include "services/device_info.h"

#include <filesystem>
#include <string_view>

namespace Qel::Services {

inline constexpr const char* DefaultProfile = "default";

/// Throws std::invalid_argument unless the name is 1 to 32 letters, digits, hyphens and underscores.
std::filesystem::path GetProfileFolder(const std::filesystem::path& dataFolder, std::string_view profile);

/// Makes the device id on a profile's first start. It has a file to itself, since a save reset wipes the preferences.
DeviceInfo ReadDeviceInfo(const std::filesystem::path& profileFolder);

} // namespace Qel::Services
