/*
 * Looks up text finishes by name in a map read from the settings file. The map is filled when
 * FontMaterials is constructed, and Named answers from it. SettingsFile runs the same parser but
 * keeps nothing, so both accept exactly the same entries.
 */
#include "engine/text/font_material.h"

#include "engine/assets/settings.h"
#include "foundation/json.h"
#include "foundation/log.h"
#include "foundation/singleton.h"

#include <map>

namespace Qel {
namespace {

constexpr std::string_view SettingsName = "font_materials";

Color ReadColor(const Json& json)
{
    const auto color = json.IsNull() ? Color::White() : Color::Parse(json.AsString());
    // For Face, which multiplies the text's colour, the white given for a null changes nothing.
    if (!color) {
        throw JsonError(fmt::format("{} is not a colour", json.Write()));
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
        // Read fills a map of its own, so an entry that throws leaves ByName as it was.
        Settings::ReadFile(SettingsName, [this](const Json& settings) { ByName = Read(settings); });
    }

    static std::map<std::string, FontMaterial, std::less<>> Read(const Json& settings)
    {
        std::map<std::string, FontMaterial, std::less<>> materials;
        for (const auto& [name, entry] : settings.Members()) {
            try {
                materials[name] = {ReadColor(entry["Face"]), ReadColor(entry["Outline"]),
                                   ReadLength(entry["OutlineWidth"]), ReadLength(entry["OutlineDrop"])};
            } catch (const JsonError& error) {
                throw JsonError(name, error);
            }
        }
        return materials;
    }

    std::map<std::string, FontMaterial, std::less<>> ByName;
};

} // namespace

Settings::LaterFile FontMaterial::SettingsFile()
{
    return {SettingsName, [](const Json& settings) { FontMaterials::Read(settings); }};
}

const FontMaterial& FontMaterial::Named(std::string_view name)
{
    static constexpr FontMaterial Plain;
    if (name.empty()) {
        return Plain;
    }
    auto& materials = Singleton<FontMaterials>().ByName;
    // An unknown name is added with the default finish, so it is logged on the first lookup and
    // found quietly on the next.
    const auto [entry, isUnknown] = materials.try_emplace(std::string(name));
    if (isUnknown) {
        Log::Error("settings/{}.json has no material \"{}\"", SettingsName, name);
    }
    return entry->second;
}

} // namespace Qel
