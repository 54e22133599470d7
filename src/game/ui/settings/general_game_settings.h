// Currencies' pictures and texts, input thresholds and the timings of the base. Durations are in seconds.
#pragma once

#include "engine/assets/text_key.h"
#include "engine/render/picture_address.h"
#include "foundation/color.h"
#include "foundation/json_fields.h"
#include "foundation/serializable_dictionary.h"
#include "game/base/map/building_particle_type.h"
#include "game/economy/currency_type.h"
#include "game/gamedata/enums/rarity_type.h"
#include "game/ui/popups/generic_two_button_popup_settings.h"

#include <string>
#include <vector>

namespace Qel::Settings {

struct GeneralGameSettings {
    using PriceTypeDictionary = SerializableDictionary<Currency::CurrencyType, TextKey>;
    using CurrencyIconDictionary = SerializableDictionary<Currency::CurrencyType, PictureAddress>;
    using ParticleTypeDictionary = SerializableDictionary<Base::BuildingParticleType, std::string>;
    using PvPRankDictionary = SerializableDictionary<int, PictureAddress>;
    using RandomItemIconsDictionary = SerializableDictionary<GameData::RarityType, PictureAddress>;

    /// Sent with the request for the tables.
    std::string GameDataVersion;
    /// How far a pointer may move and still click, as a share of the screen's longer side.
    float SwipeThresholdForClick = 0;
    float LongHoldDuration = 0;

    /// Keys of texts that take the amount.
    PriceTypeDictionary PriceCurrencyKeys;
    CurrencyIconDictionary CurrencyIconAddress;
    PriceTypeDictionary CurrencyLocalizationTitleKeys;
    PriceTypeDictionary CurrencyLocalizationDescriptionKeys;
    float CurrencyUpdateDuration = 0;
    float CurrencyUpdateDurationFast = 0;

    TextKey LocalizationKeyTimeDays;
    TextKey LocalizationKeyTimeHours;
    TextKey LocalizationKeyTimeMinutes;
    TextKey LocalizationKeyTimeSeconds;

    int DefaultBuildingLayer = 0;
    int SelectedBuildingLayer = 0;
    float HoldToMoveDelay = 0.1f;
    float BuildingHoldToMoveDuration = 0;
    /// In squared screen pixels.
    float BuildingDragAmountToCancelHoldMove = 0;
    /// The construction sites.
    std::string SmallBuildingTemplate;
    std::string BigBuildingTemplate;
    ParticleTypeDictionary Particles;
    /// A building's working effect, and the one for something new, show only when they are listed here.
    std::vector<std::string> BuildingActiveParticles;
    std::string BuildingNewParticles;
    float DistrictClearAnimationDuration = 0;
    /// The outline of a selected locked district, as it can or cannot be cleared now.
    Color DistrictSelectedClearEnabled;
    Color DistrictSelectedClearDisabled;
    float ScaffoldingAppearDuration = 0;
    float BuildingAppearDuration = 0;
    PictureAddress NewAreaTextureAddress;

    UI::GenericTwoButtonPopupSettings GoalHeroOverflowWarningPopupSettings;
    UI::GenericTwoButtonPopupSettings GoalItemOverflowWarningPopupSettings;
    UI::GenericTwoButtonPopupSettings GoalResourceOverflowWarningPopupSettings;
    /// The four tiers, then the badges of the passed ladder and of its top.
    PvPRankDictionary PvPRankIcons;
    RandomItemIconsDictionary RandomItemIcons;

    QEL_JSON(GameDataVersion, SwipeThresholdForClick, LongHoldDuration, PriceCurrencyKeys, CurrencyIconAddress,
             CurrencyLocalizationTitleKeys, CurrencyLocalizationDescriptionKeys, CurrencyUpdateDuration,
             CurrencyUpdateDurationFast, LocalizationKeyTimeDays, LocalizationKeyTimeHours, LocalizationKeyTimeMinutes,
             LocalizationKeyTimeSeconds, DefaultBuildingLayer, SelectedBuildingLayer, HoldToMoveDelay,
             BuildingHoldToMoveDuration, BuildingDragAmountToCancelHoldMove, SmallBuildingTemplate, BigBuildingTemplate,
             Particles, BuildingActiveParticles, BuildingNewParticles, DistrictClearAnimationDuration,
             DistrictSelectedClearEnabled, DistrictSelectedClearDisabled, ScaffoldingAppearDuration,
             BuildingAppearDuration, NewAreaTextureAddress, GoalHeroOverflowWarningPopupSettings,
             GoalItemOverflowWarningPopupSettings, GoalResourceOverflowWarningPopupSettings, PvPRankIcons,
             RandomItemIcons)
    void CheckRanges() const;
};

} // namespace Qel::Settings
