// The colours that code chooses between.
#pragma once

#include "foundation/color.h"
#include "foundation/json_fields.h"
#include "foundation/serializable_dictionary.h"
#include "game/gamedata/enums/rarity_type.h"
#include "game/ui/widgets/generic_button_colors.h"

namespace Qel::Settings {

// Loaded once by GameSettingsHolder under the name colors, and shared as const.
struct ColorSettings {
    using RarityColorDictionary = SerializableDictionary<GameData::RarityType, Color>;

    Color BuilingSlotActiveColor;
    Color BuildingSlotInactiveColor;
    Color BuildingSlotCantBuildColor;
    /// An amount that the balance covers, and one that it does not.
    Color WhiteText;
    Color RedText;
    RarityColorDictionary RarityColors;
    // GetCostColors never returns this one or CostColorCantAffordDisabled; code that wants them
    // reads the field.
    UI::GenericButtonColors CostColorNormalWhite;
    UI::GenericButtonColors CostColorNormal;
    UI::GenericButtonColors CostColorCantAfford;
    UI::GenericButtonColors CostColorCantAffordDisabled;

    // The result refers into this object, so it lasts only as long as the settings do.
    const UI::GenericButtonColors& GetCostColors(bool canAfford) const
    {
        return canAfford ? CostColorNormal : CostColorCantAfford;
    }

    // The field names double as JSON keys, so they must match the file letter for letter,
    // BuilingSlotActiveColor included.
    QEL_JSON(BuilingSlotActiveColor, BuildingSlotInactiveColor, BuildingSlotCantBuildColor, WhiteText, RedText,
             RarityColors, CostColorNormalWhite, CostColorNormal, CostColorCantAfford, CostColorCantAffordDisabled)
};

} // namespace Qel::Settings
