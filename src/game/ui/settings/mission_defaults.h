// The text keys, marker skins and warnings of the mission screens.
#pragma once

#include "engine/assets/text_key.h"
#include "foundation/json_fields.h"
#include "foundation/serializable_dictionary.h"
#include "game/gamedata/enums/mission_type.h"
#include "game/ui/popups/generic_two_button_popup_settings.h"

#include <string>

namespace Qel::Settings {

struct MissionDefaults {
    using TypeDictionary = SerializableDictionary<GameData::MissionType, std::string>;

    /// Takes the lowest and the highest count.
    TextKey missionRewardCountRangeFormatKey;
    TextKey missionCannotBeStartedStringKey;
    /// Skins of rigs/marker.
    TypeDictionary NormalMissionWidgetSkins;
    TypeDictionary HardMissionWidgetSkins;
    UI::GenericTwoButtonPopupSettings HeroOverflowWarningPopupSettings;
    UI::GenericTwoButtonPopupSettings ItemOverflowWarningPopupSettings;
    UI::GenericTwoButtonPopupSettings ResourceOverflowWarningPopupSettings;
    /// Each names one thing that is still needed to unlock a chapter or a feature.
    TextKey missionRequirementFormat;
    TextKey chapterRequirementFormat;
    /// The hard mode of a chapter must be completed.
    TextKey hardChapterRequirementFormat;
    TextKey levelRequirementFormat;
    TextKey dungeonRequirementFormat;
    TextKey arenaRequirementFormat;
    TextKey multipleRequirementSeparator;

    QEL_JSON(missionRewardCountRangeFormatKey, missionCannotBeStartedStringKey, NormalMissionWidgetSkins,
             HardMissionWidgetSkins, HeroOverflowWarningPopupSettings, ItemOverflowWarningPopupSettings,
             ResourceOverflowWarningPopupSettings, missionRequirementFormat, chapterRequirementFormat,
             hardChapterRequirementFormat, levelRequirementFormat, dungeonRequirementFormat, arenaRequirementFormat,
             multipleRequirementSeparator)
};

} // namespace Qel::Settings
