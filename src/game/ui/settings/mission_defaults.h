// The text keys, marker skins and warnings of the mission screens.
#pragma once

#include "foundation/json_fields.h"
#include "foundation/serializable_dictionary.h"
#include "game/gamedata/enums/mission_type.h"
#include "game/ui/popups/generic_two_button_popup_settings.h"

#include <string>

namespace Qel::Settings {

struct MissionDefaults {
    using TypeDictionary = SerializableDictionary<GameData::MissionType, std::string>;

    /// Takes the lowest and the highest count.
    std::string MissionRewardCountRangeFormatKey;
    std::string MissionCannotBeStartedStringKey;
    /// Skins of rigs/marker.
    TypeDictionary NormalMissionWidgetSkins;
    TypeDictionary HardMissionWidgetSkins;
    UI::GenericTwoButtonPopupSettings HeroOverflowWarningPopupSettings;
    UI::GenericTwoButtonPopupSettings ItemOverflowWarningPopupSettings;
    UI::GenericTwoButtonPopupSettings ResourceOverflowWarningPopupSettings;
    /// Each names one thing that is still needed to unlock a chapter or a feature.
    std::string MissionRequirementFormat;
    std::string ChapterRequirementFormat;
    /// The hard mode of a chapter must be completed.
    std::string HardChapterRequirementFormat;
    std::string LevelRequirementFormat;
    std::string DungeonRequirementFormat;
    std::string ArenaRequirementFormat;
    std::string MultipleRequirementSeparator;

    QEL_JSON(MissionRewardCountRangeFormatKey, MissionCannotBeStartedStringKey, NormalMissionWidgetSkins,
             HardMissionWidgetSkins, HeroOverflowWarningPopupSettings, ItemOverflowWarningPopupSettings,
             ResourceOverflowWarningPopupSettings, MissionRequirementFormat, ChapterRequirementFormat,
             HardChapterRequirementFormat, LevelRequirementFormat, DungeonRequirementFormat, ArenaRequirementFormat,
             MultipleRequirementSeparator)
};

} // namespace Qel::Settings
