// An image that can wear a material: an outline and a tint, set by name.
#pragma once

#include "engine/ui/image.h"
#include "foundation/ordered_map.h"

#include <optional>
#include <string>

namespace Qel::UI {

struct ImageMaterial {
    static constexpr const char* TintName = "_Color";
    static constexpr const char* OutlineName = "_OutlineColor";

    OrderedMap<std::string, Color> Colors;
    /// In canvas units; 0 draws none.
    float OutlineWidth = 0;
};

class MaterialImage : public Image {
public:
    std::optional<ImageMaterial> Material;

    void Draw(const DrawContext& context) override;
};

} // namespace Qel::UI
