// Settings assets: tuning values, colours and addresses, kept as JSON under content/settings.
#pragma once

#include "foundation/json_convert.h"

#include <functional>
#include <string_view>

namespace Qel::Settings {

/// Hands the parsed settings/NAME.json to `read`. Whatever goes wrong becomes an AssetError that names the file.
void ReadFile(std::string_view name, const std::function<void(const Json&)>& read);

/// Reads the file afresh into a record that lists its fields with QEL_JSON.
template <class T>
T Read(std::string_view name)
{
    T settings{};
    ReadFile(name, [&settings](const Json& json) { ReadJson(json, settings); });
    return settings;
}

} // namespace Qel::Settings
