// The finish of a text: its outline, and a colour of its own. Materials are named in settings/font_materials.json.
#pragma once

#include "foundation/color.h"

#include <string_view>

namespace Qel::Settings {
struct LaterFile;
}

namespace Qel {

struct FontMaterial {
    /// Multiplies the text's colour.
    Color Face;
    Color Outline;
    /// In ems: how far the outline reaches beyond the letters, and how much further below them.
    float OutlineWidth = 0;
    float OutlineDrop = 0;

    /// The empty name is the plain finish. An unknown name is logged and gives the same.
    static const FontMaterial& Named(std::string_view name);
    /// How settings/font_materials.json is read, where the first text is drawn.
    static Settings::LaterFile SettingsFile();
};

} // namespace Qel
