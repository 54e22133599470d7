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
    std::string missionRewardCountRangeFormatKey;
    std::string missionCannotBeStartedStringKey;
    /// Skins of rigs/marker.
    TypeDictionary NormalMissionWidgetSkins;
    TypeDictionary HardMissionWidgetSkins;
    UI::GenericTwoButtonPopupSettings HeroOverflowWarningPopupSettings;
    UI::GenericTwoButtonPopupSettings ItemOverflowWarningPopupSettings;
    UI::GenericTwoButtonPopupSettings ResourceOverflowWarningPopupSettings;
    /// Each names one thing that is still needed to unlock a chapter or a feature.
    std::string missionRequirementFormat;
    std::string chapterRequirementFormat;
    /// The hard mode of a chapter must be completed.
    std::string hardChapterRequirementFormat;
    std::string levelRequirementFormat;
    std::string dungeonRequirementFormat;
    std::string arenaRequirementFormat;
    std::string multipleRequirementSeparator;

    QEL_JSON(missionRewardCountRangeFormatKey, missionCannotBeStartedStringKey, NormalMissionWidgetSkins,
             HardMissionWidgetSkins, HeroOverflowWarningPopupSettings, ItemOverflowWarningPopupSettings,
             ResourceOverflowWarningPopupSettings, missionRequirementFormat, chapterRequirementFormat,
             hardChapterRequirementFormat, levelRequirementFormat, dungeonRequirementFormat, arenaRequirementFormat,
             multipleRequirementSeparator)
};

} // namespace Qel::Settings
