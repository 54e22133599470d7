// Currencies' pictures and texts, input thresholds and the timings of the base. Durations are in seconds.
#pragma once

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
    using PriceTypeDictionary = SerializableDictionary<Currency::CurrencyType, std::string>;
    using ParticleTypeDictionary = SerializableDictionary<Base::BuildingParticleType, std::string>;
    using PvPRankDictionary = SerializableDictionary<int, std::string>;
    using RandomItemIconsDictionary = SerializableDictionary<GameData::RarityType, std::string>;

    /// Sent with the request for the tables.
    std::string GameDataVersion;
    /// How far a pointer may move and still click, as a share of the screen's longer side.
    float SwipeThresholdForClick = 0;
    float LongHoldDuration = 0;

    /// Keys of texts that take the amount.
    PriceTypeDictionary PriceCurrencyKeys;
    PriceTypeDictionary CurrencyIconAddress;
    PriceTypeDictionary CurrencyLocalizationTitleKeys;
    PriceTypeDictionary CurrencyLocalizationDescriptionKeys;
    float CurrencyUpdateDuration = 0;
    float CurrencyUpdateDurationFast = 0;

    std::string LocalizationKeyTimeDays;
    std::string LocalizationKeyTimeHours;
    std::string LocalizationKeyTimeMinutes;
    std::string LocalizationKeyTimeSeconds;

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
    std::string NewAreaTextureAddress;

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
