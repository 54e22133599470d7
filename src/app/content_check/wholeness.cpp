/*
 * Goes through the content's tables and settings and looks for what they name but do not have:
 * rows, pictures, rig skins, sounds, clips, keys of maps and fields of settings. The checks share
 * one World and return nothing; their faults gather in it. FindWhatTheContentLacks runs them in
 * turn and then takes the faults out, each text once. Most of the plain references between tables
 * are data in Links, while the checks below handle values whose meaning depends on a name, a type
 * or a prefix.
 */
#include "app/content_check/wholeness.h"

#include "app/content_check/rules.h"
#include "engine/assets/content.h"
#include "foundation/json_convert.h"
#include "foundation/string_utility.h"
#include "game/base/map/building_particles.h"
#include "game/core/named_content.h"
#include "game/gamedata/enums/iap_type.h"
#include "game/ui/settings/camera_zoom_settings.h"
#include "game/ui/settings/combat_settings.h"
#include "game/ui/settings/game_settings_holder.h"
#include "game/ui/settings/general_game_settings.h"
#include "game/ui/settings/hero_defaults.h"
#include "game/ui/settings/localization_keys.h"
#include "game/ui/settings/mission_defaults.h"

#include <algorithm>
#include <regex>
#include <set>

namespace Qel::ContentCheck {
namespace {

using namespace GameData;
using Fields = std::initializer_list<std::string_view>;

// Decides only whether an empty field is a fault. Ids that are written are followed in both cases.
enum class Need { Optional, Required };

/// A field that holds ids of another table's rows, with commas between them.
struct Link {
    std::string_view Table;
    // Each path starts at a row of Table. "*" stands for every child, and "" for the row itself,
    // as in tavern, whose rows are ids.
    std::vector<std::string_view> Paths;
    std::string_view Target;
    Need Presence = Need::Optional;
};

// Fields share an entry when their table, target and need are the same, which is why missions
// comes up several times. The need can differ between tables for one field: a hero must have a
// SpecialAbility, an enemy may go without. A new field that holds ids is followed by CheckLinks
// only once it is entered here.
const std::vector<Link>& Links()
{
    static const std::vector<Link> links = {
        {"heroMain", {"AttackAbility", "SpecialAbility", "UltimateAbility"}, "abilities", Need::Required},
        {"heroMain", {"Perk"}, "perks", Need::Required},
        {"heroMain", {"Reaction"}, "combat_reactions"},
        {"tavern", {""}, "heroMain", Need::Required},
        {"enemies", {"AttackAbility"}, "abilities", Need::Required},
        {"enemies", {"SpecialAbility", "UltimateAbility"}, "abilities"},
        {"enemies", {"Perk"}, "perks"},
        {"enemies", {"Reaction"}, "combat_reactions"},
        {"abilities", {"Components/*/SpawnIds"}, "enemies"},
        {"perks", {"Components/*/AbilityToTrigger"}, "abilities"},
        {"perks", {"Components/*/Status", "Components/*/TriggerStatus", "Components/*/OnStatus"}, "statusEffects"},
        {"statusEffects", {"OppositeId"}, "statusEffects"},
        {"items", {"Perk"}, "perks"},
        {"items", {"Status"}, "statusEffects"},
        {"buildings", {"UpgradeId"}, "buildings"},
        {"defaultBuildings", {""}, "buildings", Need::Required},
        {"chapters", {"StartingMission"}, "missions", Need::Required},
        {"chapters", {"PrerequisiteMissions"}, "missions"},
        {"missions", {"Chapter"}, "chapters", Need::Required},
        {"missions", {"UnlockedMissions", "PrerequisiteMissions"}, "missions"},
        {"missions", {"Enemies", "HardModeEnemies"}, "mission_enemies"},
        {"missions", {"Rewards"}, "mission_rewards", Need::Required},
        {"missions", {"FirstTimeRewards", "HardModeRewards", "HardModeFirstTimeRewards"}, "mission_rewards"},
        {"missions", {"EndConditionsString"}, "mission_conditions"},
        {"missions", {"PredefinedHeroes"}, "heroMain"},
        {"missions",
         {"DialogueBeforeEnemiesSpawn", "DialogueAfterEnemiesSpawn", "DialogueMissionAfterWave", "DialogueMissionBoss",
          "DialogueMissionEnd"},
         "dialogues"},
        {"mission_enemies", {"Enemies"}, "enemies", Need::Required},
        {"mission_conditions", {"Components/*/TargetHero"}, "heroMain", Need::Required},
        {"iap", {"RewardId"}, "iap_rewards"},
        {"iap_rewards", {"Heroes"}, "heroMain"},
        {"iap_rewards", {"Items"}, "items"},
        {"iap_rewards", {"Lootboxes"}, "lootboxes"},
        {"lootboxes", {"CommonItems", "RareItems", "EpicItems", "LegendaryItems"}, "items"},
        {"goals", {"RewardIds"}, "goal_rewards"},
        {"player_level", {"RewardIds"}, "player_level_rewards"},
        {"player_profile_unlockables", {"RequiredGoalId"}, "goals"},
    };
    return links;
}

// An empty optional field passes, as there is no id to follow. Of each id only the part before the
// first colon is looked up, so "cairn:4" asks for the row "cairn", and an id without a colon is
// taken whole.
void FollowAll(World& world, const Entry& field, std::string_view target, Need presence)
{
    field.Require(presence == Need::Optional || !field.Ids().empty(), "must name a row of {}", target);
    for (const std::string& id : field.Ids()) {
        // A level or a rarity may follow the id: "cairn:4".
        world.Follow(field, target, Split(id, ':').front());
    }
}

// Asks for a picture even where the address is empty, so it suits fields that every row must fill.
// RequireSpritesIfNamed is for the others.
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
        // An empty stem gets an empty list of suffixes and so asks for nothing. The default list
        // holds one empty suffix, which asks for the stem as it stands; "fighters/wren" with
        // "[idle]" asks for "fighters/wren[idle]".
        for (const std::string& suffix : stem.Text().empty() ? std::vector<std::string>() : suffixes) {
            RequireSprite(stem, stem.Text() + suffix);
        }
    }
}

// Each map must have a key for every member of E, spelt as EnumName gives it. With no member
// excused the optional is empty, which equals no member, so all of them are asked for.
template <class E>
void RequireKeys(const Entry& asset, Fields maps, std::optional<E> excused = {})
{
    for (const std::string_view map : maps) {
        for (const E member : EnumValues<E>()) {
            asset[map].Require(member == excused || asset[map][EnumName(member)].IsPresent(), "lacks {}", member);
        }
    }
}

/// A settings asset's fields, as the game's reader of it writes them.
template <class T>
void RequireEveryField(World& world, std::string_view name, const T& asset)
{
    // The loaded asset is written back to JSON only for the names of its fields. Their values are
    // not compared, so a field that holds its default still has to be in the file. A field added
    // to the settings type is asked for once ToJson writes it, with no change here.
    const Entry file = SettingsFile(world, name);
    const Json fields = ToJson(asset);
    for (const auto& [field, value] : fields.Members()) {
        // The one field that stands for "as the game's own" when it is left out.
        if (field != "SpeedUpTimescaleOverride") {
            file.Require(file[field].IsPresent(), "lacks {}", field);
        }
    }
}

} // namespace

// Takes the bare name: "general" gives settings/general.json.
Entry SettingsFile(World& world, std::string_view name)
{
    return world.File(fmt::format("settings/{}.json", name));
}

// Covers three sources: the tables in Links, the configuration rows, whose names tell what they
// point to, and the timed events, which lie in a file of their own.
void CheckLinks(World& world)
{
    for (const Link& link : Links()) {
        for (const std::string_view path : link.Paths) {
            for (const Entry& field : world.Select(link.Table, path)) {
                FollowAll(world, field, link.Target, link.Presence);
            }
        }
    }
    for (const Entry& field : world.Rows("configuration")) {
        const std::string& name = field.GetName();
        // The name picks the target: "PvP" at the start means pvp_rewards, "FriendGift" means
        // gift_rewards, and all else heroMain. A new row that ends in "Id" and points elsewhere
        // needs a case of its own, or its ids are looked up among the heroes.
        if (name.ends_with("Id")) {
            const bool isGift = name.starts_with("FriendGift");
            FollowAll(world, field,
                      name.starts_with("PvP") ? "pvp_rewards"
                      : isGift                ? "gift_rewards"
                                              : "heroMain",
                      Need::Required);
        }
    }
    for (const Entry& event : world.File("events/timed_event.json").Children()) {
        FollowAll(world, event["ChapterId"], "chapters", Need::Required);
        FollowAll(world, event["DisplayedRewardIds"], "mission_rewards", Need::Required);
        FollowAll(world, event["StartDialogueId"], "dialogues", Need::Optional);
        FollowAll(world, event["ChapterOpenDialogueId"], "dialogues", Need::Optional);
    }
}

void CheckCast(World& world)
{
    for (const std::string_view table : {"heroMain", "enemies"}) {
        RequireSprites(world, table, "FaceSprite");
        RequireSprites(world, table, "PoseAtlas");
        // The line above asks for the atlas itself, this one for its four poses. An empty atlas is
        // passed over here, so it is asked for once and not five times.
        RequireSpritesIfNamed(world.Select(table, "PoseAtlas"), {"[idle]", "[attack]", "[defeat]", "[victory]"});
    }
    for (const Entry& line : world.Select("dialogues", "*")) {
        // A talker "ch1" is a hero of the party, whose poses take the talker's place in the address.
        const std::string talker = line["Talker"].Text();
        const std::string address = line["Sprite"].Text();
        // A line may have no picture. Where the talker is a party hero, one hero's poses stand for
        // whoever speaks: talker "ch1" with the sprite "ch1[attack]" asks for
        // "fighters/wren[attack]".
        if (!address.empty()) {
            RequireSprite(line["Sprite"],
                          talker.starts_with("ch") ? ReplaceAll(address, talker, "fighters/wren"_picture) : address);
        }
    }
    RequireSprites(world, "player_profile_unlockables", "AssetAddress");
    RequireSpritesIfNamed(world.Select("player_profile_unlockables", "BackgroundAddress"));
    RequireSpritesIfNamed(world.File("events/timed_event.json").Select("*/StartImageFront"));
}

void CheckGoods(World& world)
{
    RequireSprites(world, "items", "Sprite");
    RequireSprites(world, "lootboxes", "IconSmall");
    // A skin is a name inside a rig's file and not a file itself, so it is sought under "skins" in
    // that rig.json. The prefix is put before the name first, and the fault shows the joined name.
    const auto requireSkin = [&](const Entry& skin, std::string_view rig, const std::string& prefix = "") {
        const std::string name = prefix + skin.Text();
        skin.Require(world.File(fmt::format("art/rigs/{}/rig.json", rig))["skins"][name].IsPresent(),
                     "the {} rig has no skin \"{}\"", rig, name);
    };
    for (const Entry& chest : world.Rows("lootboxes")) {
        requireSkin(chest["Icon"], "chest");
        // The marker rig needs a skin for each mode, so a SkinClosed of "oak" asks for both
        // "N_oak" and "H_oak". With SkinOpen that makes four marker skins for a chest.
        for (const std::string mode : {"N_", "H_"}) {
            requireSkin(chest["SkinClosed"], "marker", mode);
            requireSkin(chest["SkinOpen"], "marker", mode);
        }
    }
    for (const char* mode : {"NormalMissionWidgetSkins", "HardMissionWidgetSkins"}) {
        // These lists hold whole skin names, so no prefix is added.
        for (const Entry& skin : world.File("settings/mission_defaults.json")[mode].Children()) {
            requireSkin(skin, "marker");
        }
    }
    for (const Entry& offer : world.Rows("iap")) {
        // Icon has two meanings, told apart by the name of the offer's type: a skin of the chest
        // rig when it ends in "Lootbox", a picture's address otherwise. The name given to a new
        // IAPType therefore decides how its icon is checked.
        if (EnumName(offer["Type"].As<IAPType>()).ends_with("Lootbox")) {
            requireSkin(offer["Icon"], "chest");
        } else {
            RequireSprite(offer["Icon"], offer["Icon"].Text());
        }
        RequireSpritesIfNamed({offer["IconNotCropped"], offer["BackgroundSprite"]});
    }
}

void CheckCombatIcons(World& world)
{
    RequireSprites(world, "abilities", "Sprite");
    RequireSprites(world, "statusEffects", "Sprite");
}

void CheckPlaces(World& world)
{
    // Prefab holds the address of a picture here, as do the fields for maps and backdrops further
    // down.
    RequireSprites(world, "buildings", "Prefab");
    RequireSprites(world, "buildings", "IconTexture");
    RequireSprites(world, "chapters", "UIChapterIcon");
    RequireSpritesIfNamed(world.Select("chapters", "UIMapPrefab"));
    RequireSpritesIfNamed(world.Select("chapters", "UIMapPrefabHardMode"));
    RequireSpritesIfNamed(world.File("events/timed_event.json").Select("*/StartImageBack"));

    // A backdrop is a stem from which five pictures are named: "places/moor" asks for
    // "places/moor_0_sky" through "places/moor_4_foreground". All five are needed once the stem is
    // given.
    const std::vector<std::string> layers = {"_0_sky", "_1_far", "_2_near", "_3_ground", "_4_foreground"};
    for (const Entry& backdrop : world.Select("chapters", "CombatBackgroundPrefab")) {
        // Presence is asked for on its own, because RequireSpritesIfNamed passes over an empty
        // stem without a fault. The missions' overrides below have no such demand.
        backdrop.Require(backdrop.IsPresent(), "every chapter needs a backdrop");
        RequireSpritesIfNamed({backdrop}, layers);
    }
    RequireSpritesIfNamed(world.Select("missions", "CombatBackgroundPrefabOverride"), layers);

    for (const Entry& effect : world.Select("buildings", "ActiveParticle")) {
        // An effect is looked up among the base's own templates, not among the files. An empty
        // name means that the building has none.
        effect.Require(effect.Text().empty() || Base::FindEffectTemplate(effect.Text()),
                       "the base has no effect \"{}\"", effect.Text());
    }
}

void CheckSoundsAndClips(World& world)
{
    const Entry audio = world.File("settings/audio.json");
    for (const std::string_view kind : {"MusicClips", "AmbientClips", "SfxClips"}) {
        for (const Entry& sound : audio[kind].Select("*/ClipAddresses/*")) {
            // Addresses leave out the folder and the ending: "music/base" stands for
            // sound/music/base.ogg. Only the file's presence is checked, not whether it can be
            // played.
            RequireFile(sound, fmt::format("sound/{}.ogg", sound.Text()));
        }
    }
    for (const Entry& value : world.File("settings/combat.json").Children()) {
        // Clips are found by the ending of the field's name, so a new combat setting that ends in
        // "AnimationAddress" is checked without a change here.
        if (value.GetName().ends_with("AnimationAddress")) {
            RequireClip(world, value, value.Text());
        }
    }
    // A text may show a picture inline: <sprite="icons/star">.
    static const std::regex inline_picture(R"re(<sprite="([^"]*)")re");
    for (const Entry& key : world.Rows("localization")) {
        for (const Entry& text : key.Children()) {
            // The matches point into this string while the loop runs, so it has to be a named copy
            // that outlives them. One text may hold several pictures, and each is checked.
            const std::string words = text.Text();
            for (std::sregex_iterator at(words.begin(), words.end(), inline_picture), end; at != end; ++at) {
                RequireSprite(text, (*at)[1].str());
            }
        }
    }
}

// A member added to one of these enumerations makes every map here that lacks its key a fault
// until the content supplies it. None is excused where a map has nothing to hold for it.
void CheckMaps(World& world)
{
    using Currency = decltype(Settings::GeneralGameSettings::PriceCurrencyKeys)::key_type;
    const Entry general = SettingsFile(world, "general");
    RequireKeys<Currency>(general,
                          {"PriceCurrencyKeys", "CurrencyIconAddress", "CurrencyLocalizationTitleKeys",
                           "CurrencyLocalizationDescriptionKeys"},
                          Currency::None);
    // No member is excused in this map or the next, so each needs an entry.
    RequireKeys<Base::BuildingParticleType>(general, {"Particles"});
    RequireKeys<RarityType>(general, {"RandomItemIcons"});

    const Entry heroes = SettingsFile(world, "hero_defaults");
    RequireKeys<RarityType>(heroes, {"RarityAddresses", "RarityBackgroundMaterials", "RarityBackgroundMaterialsDark",
                                     "BorderAddresses", "BigBorderAddresses", "BigBgAddresses", "AmountBgAddresses",
                                     "LevelBgAddresses"});
    RequireKeys<ClassType>(heroes, {"ClassKeys", "ClassIcons", "SynergyIcons"}, ClassType::None);
    RequireKeys<SlotType>(heroes, {"ItemTypeLabels", "ItemTypeIcons", "TransparentItemTypeIcons", "SlotSelectionKeys"},
                          SlotType::None);
    RequireKeys<HeroStatType>(heroes, {"HeroStatLabels", "HeroStatStringFormat"});
    RequireKeys<ItemStatType>(heroes, {"ItemStatLabels"});

    const Entry combat = SettingsFile(world, "combat");
    RequireKeys<Combat::OutlineStates>(combat, {"OutlineColors"});
    RequireKeys<Combat::SortingStates>(combat, {"SortingOrders"});
    RequireKeys<StatusType>(combat, {"StatusAppearParticles", "StatusDisappearParticles", "StatusEffectSounds"});

    RequireKeys<RarityType>(SettingsFile(world, "colors"), {"RarityColors"});
    RequireKeys<MissionType>(SettingsFile(world, "mission_defaults"),
                             {"NormalMissionWidgetSkins", "HardMissionWidgetSkins"});
    RequireKeys<Base::BuildingType>(SettingsFile(world, "camera_zoom"), {"BuildingZoomAmounts"});
}

void CheckSettingsFields(World& world)
{
    // The reader passes over a member that is missing or misspelt, which would leave its field empty.
    const Settings::GameSettingsHolder& settings = Settings::GameSettingsHolder::Instance();
    // The name and the asset must belong together, since the asset's fields are sought in the file
    // of that name. The files "colors" and "camera_zoom" are not asked for whole; CheckMaps looks
    // at single maps in them.
    RequireEveryField(world, "general", settings.GameSettings);
    RequireEveryField(world, "hero_defaults", settings.HeroDefaults);
    RequireEveryField(world, "mission_defaults", settings.MissionDefaults);
    RequireEveryField(world, "localization_keys", settings.LocalizationKeys);
    RequireEveryField(world, "combat", settings.CombatSettings);
}

// Runs every check even when earlier ones have found faults, so that one run shows them all.
std::vector<std::string> FindWhatTheContentLacks(World& world)
{
    for (const auto check : {&CheckSettingsFields, &CheckMaps, &CheckLinks, &CheckCast, &CheckGoods, &CheckCombatIcons,
                             &CheckPlaces, &CheckSoundsAndClips}) {
        check(world);
    }
    std::vector<std::string> faults;
    std::set<std::string> seen;
    for (const std::string& fault : world.GetFaults()) {
        // Several checks can meet the same fault, and insert tells whether its text is new. The
        // set only remembers; the vector keeps the order of finding, so faults A, B, A come out as
        // A, B.
        if (seen.insert(fault).second) {
            faults.push_back(fault);
        }
    }
    return faults;
}

} // namespace Qel::ContentCheck
