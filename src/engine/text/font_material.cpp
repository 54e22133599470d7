#include "engine/text/font_material.h"

#include "engine/assets/content.h"
#include "foundation/json.h"
#include "foundation/log.h"
#include "foundation/singleton.h"

#include <map>

namespace Qel {
namespace {

constexpr std::string_view SettingsFile = "settings/font_materials.json";

Color ReadColor(const Json& json)
{
    const auto color = json.IsNull() ? Color::White() : Color::Parse(json.AsString());
    if (!color) {
        throw AssetError(fmt::format("{}: {} is not a colour", SettingsFile, json.Write()));
    }
    return *color;
}

float ReadLength(const Json& json)
{
    return json.IsNull() ? 0 : json.AsFloat();
}

struct FontMaterials {
    FontMaterials()
    {
        const Json settings = Json::Parse(Content::Read(SettingsFile));
        for (const auto& [name, entry] : settings.Members()) {
            ByName[name] = {ReadColor(entry["Face"]), ReadColor(entry["Outline"]), ReadLength(entry["OutlineWidth"]),
                            ReadLength(entry["OutlineDrop"])};
        }
    }

    std::map<std::string, FontMaterial, std::less<>> ByName;
};

} // namespace

const FontMaterial& FontMaterial::Named(std::string_view name)
{
    static constexpr FontMaterial Plain;
    if (name.empty()) {
        return Plain;
    }
    auto& materials = Singleton<FontMaterials>().ByName;
    const auto [entry, isUnknown] = materials.try_emplace(std::string(name));
    if (isUnknown) {
        Log::Error("{} has no material \"{}\"", SettingsFile, name);
    }
    return entry->second;
}

} // namespace Qel
