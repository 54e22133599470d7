// The small JSON files in which the local services keep their settings and ledgers.
#pragma once

#include "foundation/files.h"
#include "foundation/json_convert.h"

namespace Qel::Services {

/// Reads the file over `value`; a missing file changes nothing. Errors name the file.
template <class T>
T ReadJsonFile(const std::filesystem::path& file, T value = {})
{
    try {
        if (const std::optional<std::string> text = Files::ReadIfExists(file)) {
            ReadJson(Json::Parse(*text), value);
        }
        return value;
    } catch (const JsonError& error) {
        throw std::runtime_error(file.string() + ": " + error.what());
    }
}

} // namespace Qel::Services
