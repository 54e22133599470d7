// Every picture, skin and map that the tables name has been drawn.
#include "content/check.h"
#include "foundation/string_utility.h"
#include "game/base/map/building_particles.h"
#include "game/gamedata/enums/iap_type.h"

namespace Qel::ContentCheck {
namespace {

using namespace GameData;

void RequireSprites(World& world, std::string_view table, std::string_view path)
{
    for (const Entry& address : world.Select(table, path)) {
        RequireSprite(address, address.Text());
    }
}

/// For fields that may be left out. The suffixes turn a stem into the addresses that the game makes of it.
void RequireSpritesIfNamed(const std::vector<Entry>& stems, const std::vector<std::string>& suffixes = {""})
{
    for (const Entry& stem : stems) {
        for (const std::string& suffix : stem.Text().empty() ? std::vector<std::string>() : suffixes) {
            RequireSprite(stem, stem.Text() + suffix);
        }
    }
}

void CheckCast(World& world)
{
    for (const std::string_view table : {"heroMain", "enemies"}) {
        RequireSprites(world, table, "FaceSprite");
        RequireSprites(world, table, "PoseAtlas");
        RequireSpritesIfNamed(world.Select(table, "PoseAtlas"), {"[idle]", "[attack]", "[defeat]", "[victory]"});
    }
    for (const Entry& line : world.Select("dialogues", "*")) {
        // A talker "ch1" is a hero of the party, whose poses take the talker's place in the address.
        const std::string talker = line["Talker"].Text();
        const std::string address = line["Sprite"].Text();
        if (!address.empty()) {
            RequireSprite(line["Sprite"],
                          talker.starts_with("ch") ? ReplaceAll(address, talker, "fighters/wren") : address);
        }
    }
    RequireSprites(world, "player_profile_unlockables", "AssetAddress");
    RequireSpritesIfNamed(world.Select("player_profile_unlockables", "BackgroundAddress"));
    RequireSpritesIfNamed(world.File("events/timed_event.json").Select("*/StartImageFront"));
}

TEST(ContentArt, TheCastIsDrawn)
{
    Verify(CheckCast, {{"tables/dialogues/chapter_1.json", "01_01_arrival/0/Sprite", "fighters/wren[asleep]",
                        "there is no art/fighters/wren/asleep.svg"}});
}

void CheckGoods(World& world)
{
    RequireSprites(world, "items", "Sprite");
    RequireSprites(world, "lootboxes", "IconSmall");
    const auto requireSkin = [&](const Entry& skin, std::string_view rig, const std::string& prefix = "") {
        const std::string name = prefix + skin.Text();
        skin.Require(world.File(fmt::format("art/rigs/{}/rig.json", rig))["skins"][name].IsPresent(),
                     "the {} rig has no skin \"{}\"", rig, name);
    };
    for (const Entry& chest : world.Rows("lootboxes")) {
        requireSkin(chest["Icon"], "chest");
        for (const std::string mode : {"N_", "H_"}) {
            requireSkin(chest["SkinClosed"], "marker", mode);
            requireSkin(chest["SkinOpen"], "marker", mode);
        }
    }
    for (const char* mode : {"NormalMissionWidgetSkins", "HardMissionWidgetSkins"}) {
        for (const Entry& skin : world.File("settings/mission_defaults.json")[mode].Children()) {
            requireSkin(skin, "marker");
        }
    }
    for (const Entry& offer : world.Rows("iap")) {
        if (EnumName(offer["Type"].As<IAPType>()).ends_with("Lootbox")) {
            requireSkin(offer["Icon"], "chest");
        } else {
            RequireSprite(offer["Icon"], offer["Icon"].Text());
        }
        RequireSpritesIfNamed({offer["IconNotCropped"], offer["BackgroundSprite"]});
    }
}

TEST(ContentArt, ItemsChestsAndOffersAreDrawn)
{
    Verify(CheckGoods, {{"tables/items/weapon.json", "reed_bow/Sprite", nullptr, "reed_bow/Sprite: there is no"},
                        {"tables/lootboxes.json", "wood/Icon", "Tin", "the chest rig has no skin \"Tin\""},
                        {"settings/mission_defaults.json", "HardMissionWidgetSkins/Boss", "H_Dragon",
                         "the marker rig has no skin \"H_Dragon\""}});
}

void CheckCombatIcons(World& world)
{
    RequireSprites(world, "abilities", "Sprite");
    RequireSprites(world, "statusEffects", "Sprite");
}

TEST(ContentArt, AbilitiesAndStatusesAreDrawn)
{
    Verify(CheckCombatIcons, {{"tables/statusEffects.json", "status.taunt/Sprite", "icons/jeer", "icons/jeer.svg"}});
}

void CheckPlaces(World& world)
{
    RequireSprites(world, "buildings", "Prefab");
    RequireSprites(world, "buildings", "IconTexture");
    RequireSprites(world, "chapters", "UIChapterIcon");
    RequireSpritesIfNamed(world.Select("chapters", "UIMapPrefab"));
    RequireSpritesIfNamed(world.Select("chapters", "UIMapPrefabHardMode"));
    RequireSpritesIfNamed(world.File("events/timed_event.json").Select("*/StartImageBack"));

    const std::vector<std::string> layers = {"_0_sky", "_1_far", "_2_near", "_3_ground", "_4_foreground"};
    for (const Entry& backdrop : world.Select("chapters", "CombatBackgroundPrefab")) {
        backdrop.Require(backdrop.IsPresent(), "every chapter needs a backdrop");
        RequireSpritesIfNamed({backdrop}, layers);
    }
    RequireSpritesIfNamed(world.Select("missions", "CombatBackgroundPrefabOverride"), layers);

    for (const Entry& effect : world.Select("buildings", "ActiveParticle")) {
        effect.Require(effect.Text().empty() || Base::FindEffectTemplate(effect.Text()),
                       "the base has no effect \"{}\"", effect.Text());
    }
}

TEST(ContentArt, BuildingsMapsAndBackdropsAreDrawn)
{
    Verify(CheckPlaces,
           {{"tables/chapters.json", "Arena/CombatBackgroundPrefab", "backdrops/moon", "backdrops/moon_0_sky.svg"},
            {"tables/buildings/hospital.json", "hospital_0/ActiveParticle", "Effects/Heal",
             "no effect \"Effects/Heal\""}});
}

} // namespace
} // namespace Qel::ContentCheck
