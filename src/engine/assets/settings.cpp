#include "engine/assets/settings.h"

#include "engine/assets/content.h"

#include <fmt/format.h>

namespace Qel::Settings {

void ReadFile(std::string_view name, const std::function<void(const Json&)>& read)
{
    const std::string file = fmt::format("settings/{}.json", name);
    try {
        read(Json::Parse(Content::Read(file)));
    } catch (const JsonError& error) {
        throw AssetError(fmt::format("{}: {}", file, error.what()));
    }
}

} // namespace Qel::Settings
