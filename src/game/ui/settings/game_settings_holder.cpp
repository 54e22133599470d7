#include "game/ui/settings/game_settings_holder.h"

#include "engine/assets/settings.h"
#include "foundation/enum_names.h"
#include "foundation/json_convert.h"
#include "foundation/singleton.h"
#include "game/ui/settings/ads_settings.h"
#include "game/ui/settings/analytics_settings.h"
#include "game/ui/settings/camera_zoom_settings.h"
#include "game/ui/settings/color_settings.h"
#include "game/ui/settings/combat_settings.h"
#include "game/ui/settings/font_settings.h"
#include "game/ui/settings/general_game_settings.h"
#include "game/ui/settings/hero_defaults.h"
#include "game/ui/settings/localization_keys.h"
#include "game/ui/settings/mission_defaults.h"
#include "game/ui/settings/player_settings.h"

#include <fmt/format.h>

namespace Qel::Settings {

void GeneralGameSettings::CheckRanges() const
{
    // A click must move less than the threshold: with none, no tap on the base would count.
    RequireAbove("SwipeThresholdForClick", SwipeThresholdForClick, 0.0f);
    // With no time to it, every tap would be a hold; and every tap on a building a hold to move it, which takes the
    // tap from it.
    RequireAbove("LongHoldDuration", LongHoldDuration, 0.0f);
    RequireAbove("HoldToMoveDelay", HoldToMoveDelay, 0.0f);
    // The bar of a hold to move is its share of this.
    RequireAbove("BuildingHoldToMoveDuration", BuildingHoldToMoveDuration, 0.0f);
    RequireAtLeast("BuildingDragAmountToCancelHoldMove", BuildingDragAmountToCancelHoldMove, 0.0f);
}

void CombatSettings::CheckRanges() const
{
    // At no speed the fight would stand still; at no interval a ghost would be left in every frame.
    RequireAbove("CombatSpeedUpTimescale", CombatSpeedUpTimescale, 0.0f);
    RequireAtLeast("SpeedUpTimescaleOverride", SpeedUpTimescaleOverride, 0.0f);
    RequireAbove("GhostSpawnInterval", GhostSpawnInterval, 0.0f);
}

void HeroDefaults::CheckRanges() const
{
    // Each stat of a hero's page is written with its pattern.
    for (const auto& [stat, pattern] : HeroStatStringFormat) {
        RequireNumberPattern(fmt::format("HeroStatStringFormat/{}", EnumName(stat)), pattern);
    }
}

template <class Asset>
const Asset& GameSettingsHolder::Load(std::string_view name)
{
    const auto asset = std::make_shared<const Asset>(Read<Asset>(name));
    Assets.push_back(asset);
    return *asset;
}

GameSettingsHolder::GameSettingsHolder()
    : FontSettings(Load<Settings::FontSettings>("fonts")),
      ColorSettings(Load<Settings::ColorSettings>("colors")),
      GameSettings(Load<Settings::GeneralGameSettings>("general")),
      AdsSettings(Load<Settings::AdsSettings>("ads")),
      AnalyticsSettings(Load<Settings::AnalyticsSettings>("analytics")),
      HeroDefaults(Load<Settings::HeroDefaults>("hero_defaults")),
      MissionDefaults(Load<Settings::MissionDefaults>("mission_defaults")),
      LocalizationKeys(Load<Settings::LocalizationKeys>("localization_keys")),
      CombatSettings(Load<Settings::CombatSettings>("combat")),
      CameraZoomSettings(Load<Settings::CameraZoomSettings>("camera_zoom")),
      PlayerSettings(Load<Settings::PlayerSettings>("player"))
{
}

const GameSettingsHolder& GameSettingsHolder::Instance()
{
    return Singleton<GameSettingsHolder>();
}

} // namespace Qel::Settings
