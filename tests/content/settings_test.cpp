// The settings assets hold every key that the game looks up, and name only texts and pictures that exist.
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
using Fields = std::initializer_list<std::string_view>;

Entry Asset(World& world, std::string_view name)
{
    return world.File(fmt::format("settings/{}.json", name));
}

template <class E>
void RequireKeys(const Entry& asset, Fields maps, std::optional<E> excused = {})
{
    for (const std::string_view map : maps) {
        for (const E member : EnumValues<E>()) {
            asset[map].Require(member == excused || asset[map][EnumName(member)].IsPresent(), "lacks {}", member);
        }
    }
}

void CheckMaps(World& world)
{
    using Currency = decltype(Settings::GeneralGameSettings::PriceCurrencyKeys)::key_type;
    const Entry general = Asset(world, "general");
    RequireKeys<Currency>(general,
                          {"PriceCurrencyKeys", "CurrencyIconAddress", "CurrencyLocalizationTitleKeys",
                           "CurrencyLocalizationDescriptionKeys"},
                          Currency::None);
    RequireKeys<Base::BuildingParticleType>(general, {"Particles"});
    RequireKeys<RarityType>(general, {"RandomItemIcons"});

    const Entry heroes = Asset(world, "hero_defaults");
    RequireKeys<RarityType>(heroes, {"RarityAddresses", "RarityBackgroundMaterials", "RarityBackgroundMaterialsDark",
                                     "BorderAddresses", "BigBorderAddresses", "BigBgAddresses", "AmountBgAddresses",
                                     "LevelBgAddresses"});
    RequireKeys<ClassType>(heroes, {"ClassKeys", "ClassIcons", "SynergyIcons"}, ClassType::None);
    RequireKeys<SlotType>(heroes, {"ItemTypeLabels", "ItemTypeIcons", "TransparentItemTypeIcons", "SlotSelectionKeys"},
                          SlotType::None);
    RequireKeys<HeroStatType>(heroes, {"HeroStatLabels", "HeroStatStringFormat"});
    RequireKeys<ItemStatType>(heroes, {"ItemStatLabels"});

    const Entry combat = Asset(world, "combat");
    RequireKeys<Combat::OutlineStates>(combat, {"OutlineColors"});
    RequireKeys<Combat::SortingStates>(combat, {"SortingOrders"});
    RequireKeys<StatusType>(combat, {"StatusAppearParticles", "StatusDisappearParticles", "StatusEffectSounds"});

    RequireKeys<RarityType>(Asset(world, "colors"), {"RarityColors"});
    RequireKeys<MissionType>(Asset(world, "mission_defaults"), {"NormalMissionWidgetSkins", "HardMissionWidgetSkins"});
    RequireKeys<Base::BuildingType>(Asset(world, "camera_zoom"), {"BuildingZoomAmounts"});
}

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
        RequireNamedThings(world, Asset(world, name));
    }
    for (const char* field : {"DefaultPlayerPortraitId", "DefaultPlayerFrameId"}) {
        const Entry id = Asset(world, "player")[field];
        world.Follow(id, "player_profile_unlockables", id.Text());
    }
}

TEST(ContentSettings, NameTextsAndPicturesThatExist)
{
    Verify(CheckNames, {{"settings/localization_keys.json", "BuildKey", "no.such", "no.such"},
                        {"settings/general.json", "CurrencyIconAddress/Food", "icons/cake", "icons/cake"}});
}

/// The reader passes over a misspelt member, which would leave its field empty.
template <class T>
void ExpectEveryFieldIn(std::string_view name, const T& asset)
{
    World world;
    const Json fields = ToJson(asset);
    for (const auto& [field, value] : fields.Members()) {
        EXPECT_TRUE(Asset(world, name)[field].IsPresent() || field == "SpeedUpTimescaleOverride")
            << name << ": " << field;
    }
}

TEST(ContentSettings, FillEveryField)
{
    const GameSettingsHolder& settings = GameSettingsHolder::Instance();
    ExpectEveryFieldIn("general", settings.GameSettings);
    ExpectEveryFieldIn("hero_defaults", settings.HeroDefaults);
    ExpectEveryFieldIn("mission_defaults", settings.MissionDefaults);
    ExpectEveryFieldIn("localization_keys", settings.LocalizationKeys);
    ExpectEveryFieldIn("combat", settings.CombatSettings);
}

} // namespace
} // namespace Qel::ContentCheck
