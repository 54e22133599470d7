// The way to every settings asset. Include the header of the asset that you read beside this one.
#pragma once

#include <memory>
#include <string_view>
#include <vector>

namespace Qel::Settings {

struct AdsSettings;
struct AnalyticsSettings;
struct CameraZoomSettings;
struct ColorSettings;
struct CombatSettings;
struct FontSettings;
struct GeneralGameSettings;
struct HeroDefaults;
struct LocalizationKeys;
struct MissionDefaults;
struct PlayerSettings;

/// Reads the assets from content/settings on first use, and keeps them for the whole run.
class GameSettingsHolder {
    template <class Asset>
    const Asset& Load(std::string_view name);

    /// Comes first, because the references below point into it.
    std::vector<std::shared_ptr<const void>> Assets;

public:
    GameSettingsHolder();

    static const GameSettingsHolder& Instance();

    const Settings::FontSettings& FontSettings;
    const Settings::ColorSettings& ColorSettings;
    const Settings::GeneralGameSettings& GameSettings;
    const Settings::AdsSettings& AdsSettings;
    const Settings::AnalyticsSettings& AnalyticsSettings;
    const Settings::HeroDefaults& HeroDefaults;
    const Settings::MissionDefaults& MissionDefaults;
    const Settings::LocalizationKeys& LocalizationKeys;
    const Settings::CombatSettings& CombatSettings;
    const Settings::CameraZoomSettings& CameraZoomSettings;
    const Settings::PlayerSettings& PlayerSettings;
};

} // namespace Qel::Settings

namespace Qel {
using Settings::GameSettingsHolder;
}
