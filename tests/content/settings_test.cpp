// The settings assets hold every key that the game looks up, and name only texts and pictures that exist.
#include "app/content_check/wholeness.h"
#include "content/check.h"
#include "game/ui/settings/camera_zoom_settings.h"
#include "game/ui/settings/combat_settings.h"
#include "game/ui/settings/game_settings_holder.h"
#include "game/ui/settings/general_game_settings.h"
#include "game/ui/settings/hero_defaults.h"
#include "game/ui/settings/localization_keys.h"
#include "game/ui/settings/mission_defaults.h"

#include "foundation/json_convert.h"

namespace Qel::ContentCheck {
namespace {

using namespace GameData;

TEST(ContentSettings, MapsHoldEveryKey)
{
    Verify(CheckMaps,
           {{"settings/hero_defaults.json", "BorderAddresses/None", nullptr, "BorderAddresses: lacks None"}});
}

/// Text keys are the values with a dot, and pictures those with a slash that start in lower case; templates start in
/// upper case.
void RequireNamedThings(World& world, const Entry& value)
{
    if (!value.GetJson().IsString()) {
        if (value.GetJson().IsObject() && value.GetName() != "HeroStatStringFormat") {
            for (const Entry& child : value.Children()) {
                RequireNamedThings(world, child);
            }
        }
        return;
    }
    const std::string text = value.Text();
    const bool isBuiltIn = text.starts_with("time.");
    if (text.find('.') != std::string::npos && !isBuiltIn) {
        RequireText(world, value);
    } else if (text.find('/') != std::string::npos && std::islower(text.front())) {
        RequireSprite(value, text);
    }
}

void CheckNames(World& world)
{
    for (const char* name :
         {"general", "ads", "hero_defaults", "mission_defaults", "localization_keys", "combat", "player"}) {
        RequireNamedThings(world, SettingsFile(world, name));
    }
    for (const char* field : {"DefaultPlayerPortraitId", "DefaultPlayerFrameId"}) {
        const Entry id = SettingsFile(world, "player")[field];
        world.Follow(id, "player_profile_unlockables", id.Text());
    }
}

TEST(ContentSettings, NameTextsAndPicturesThatExist)
{
    Verify(CheckNames, {{"settings/localization_keys.json", "BuildKey", "no.such", "no.such"},
                        {"settings/general.json", "CurrencyIconAddress/Food", "icons/cake", "icons/cake"}});
}

TEST(ContentSettings, FillEveryField)
{
    Verify(CheckSettingsFields, {{"settings/combat.json", "StatusEffectSounds", nullptr,
                                  "combat.json: lacks "
                                  "StatusEffectSounds"}});
}

} // namespace
} // namespace Qel::ContentCheck
