#include "app/start_settings.h"

#include "engine/assets/content.h"
#include "engine/assets/settings.h"
#include "engine/text/font_material.h"
#include "game/base/map/base_map.h"
#include "game/combat/view/combat_character_graphic.h"
#include "game/core/analytics/helpshift_manager.h"
#include "game/core/audio/audio_settings.h"
#include "game/core/localization/default_localization_values.h"
#include "game/missions/screens/chapter_visualization.h"
#include "game/tutorial/tutorial_data.h"
#include "game/ui/popups/settings_popup.h"
#include "game/ui/settings/game_settings_holder.h"
#include "services/local/local_services.h"

#include <fmt/format.h>

namespace Qel {
namespace {

/// The services' settings, which the local services read for themselves and may be left out: they keep their defaults.
constexpr std::string_view ServicesSettings = "services";

void ReadTheHolders()
{
    Settings::GameSettingsHolder::Instance();
}

template <Settings::LaterFile (*File)()>
void ReadLater()
{
    const Settings::LaterFile file = File();
    Settings::ReadFile(file.Name, file.Read);
}

void ReadTheServices()
{
    if (Content::Exists(fmt::format("settings/{}.json", ServicesSettings))) {
        Settings::ReadFile(ServicesSettings, [](const Json& json) {
            Services::LocalSettings settings;
            ReadJson(json, settings);
        });
    }
}

} // namespace

std::span<const SettingsReader> StartSettingsReaders()
{
    static constexpr SettingsReader Readers[] = {
        // The settings that every screen leans on, the loading screen's first, kept for the run.
        &ReadTheHolders,
        // Those read where each is first needed: without one the base never loads, the first screen has no texts or
        // every label its look, long after the window opened.
        &ReadLater<&FontMaterial::SettingsFile>,
        &ReadLater<&Settings::AudioSettings::SettingsFile>,
        &ReadLater<&Settings::DefaultLocalizationValues::SettingsFile>,
        &ReadLater<&Onboarding::TutorialDataObject::SettingsFile>,
        &ReadLater<&Base::BaseLayoutFile>,
        &ReadLater<&UI::ChapterMapsFile>,
        &ReadLater<&Combat::FighterViewsFile>,
        &ReadLater<&UI::SettingsPopup::LinksFile>,
        &ReadLater<&Helpshift::HelpshiftManager::KeysFile>,
        &ReadTheServices,
    };
    return Readers;
}

} // namespace Qel
