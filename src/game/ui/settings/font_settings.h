// The finish of a price that the player can or cannot pay.
#pragma once

#include "foundation/json_fields.h"

#include <string>

namespace Qel::Settings {

struct FontSettings {
    /// Names in settings/font_materials.json.
    std::string CostFontMaterialNormal;
    std::string CostFontMaterialCantAfford;

    const std::string& GetCostFontMaterial(bool canAfford) const
    {
        return canAfford ? CostFontMaterialNormal : CostFontMaterialCantAfford;
    }

    QEL_JSON(CostFontMaterialNormal, CostFontMaterialCantAfford)
};

} // namespace Qel::Settings
