// Every text is written in every language, and every key that a table names has a text that its values can fill.
#include "content/check.h"
#include "foundation/string_utility.h"
#include "game/base/building_type.h"

namespace Qel::ContentCheck {
namespace {

using Base::BuildingType;

std::multiset<std::string> AbilityTagsOf(std::string_view text)
{
    std::multiset<std::string> tags;
    for (const std::string& piece : Split(text, '<')) {
        if (piece.starts_with("abilityProp.")) {
            tags.insert(piece.substr(0, piece.find('>')));
        }
    }
    return tags;
}

void CheckTranslations(World& world)
{
    for (const Entry& key : world.Rows("localization")) {
        const std::string english = key["en"].Text();
        const std::string spanish = key["es"].Text();
        if (key["en"].Require(!english.empty(), "is missing") && key["es"].Require(!spanish.empty(), "is missing")) {
            key.Require(PlaceholdersOf(english) == PlaceholdersOf(spanish) &&
                            AbilityTagsOf(english) == AbilityTagsOf(spanish),
                        "the languages show different values");
        }
    }
}

TEST(ContentTexts, AreInEnglishAndSpanish)
{
    Verify(CheckTranslations,
           {{"tables/localization/heroes.json", "hero.wren.name/es", nullptr, "hero.wren.name/es: is missing"},
            {"tables/localization/heroes.json", "hero.wren.name/es", "{0}", "different values"}});
}

/// Fields that hold text keys, and how many values the game fills in.
struct TextFields {
    std::string_view Table;
    std::vector<std::string_view> Paths;
    int ValueCount = 0;
    bool IsOptional = false;
};

int ValueCountOfBuilding(const Entry& building)
{
    switch (building["Type"].As<BuildingType>()) {
    case BuildingType::FoodProduction:
    case BuildingType::MaterialProduction:
        return 3;
    case BuildingType::Hospital:
        return 2;
    case BuildingType::HeroTraining:
    case BuildingType::HeroStorage:
    case BuildingType::ItemStorage:
    case BuildingType::TeamSelection:
    case BuildingType::ItemCrafting:
    case BuildingType::Dungeon:
        return 1;
    default:
        return 0;
    }
}

int ValueCountOfPerk(const Entry& perk)
{
    int count = 0;
    for (const Entry& component : perk["Components"].Children()) {
        count += component["Value"].Number() != 0;
        count += component["Chance"].Number() != 1;
        count += component["TargetHealthBellow"].Number() != 1;
        count += component["ApplyToClass"].Flag();
        for (const std::string_view status : {"Status", "StatusCondition", "SelfStatusCondition", "TriggerStatus"}) {
            count += !component[status].Text().empty();
        }
    }
    return count;
}

void CheckKeys(World& world)
{
    const std::vector<TextFields> all = {
        {"heroMain", {"Name", "Flavour"}},
        {"enemies", {"Name", "Flavour"}},
        {"abilities", {"Title", "Description"}},
        {"perks", {"Title"}},
        {"statusEffects", {"Name", "Description"}},
        {"statusEffects", {"TooltipDescription"}, 2},
        {"combat_reactions", {"*/*"}},
        {"items", {"Name", "Description"}},
        {"items", {"EffectPreview", "EffectDescription"}, 2},
        {"buildings", {"Title"}},
        {"chapters", {"Title"}},
        {"missions", {"Title", "Description"}},
        {"mission_taunts", {"TalkerText", "ResponderText"}},
        {"mission_conditions", {"Description"}},
        {"dialogues", {"*/Text"}},
        {"lootboxes", {"Title", "Description"}},
        {"iap", {"Title"}},
        {"iap", {"Description", "ContextualOfferDescription", "BadgeText"}, 2, true},
        {"goals", {"Title", "Description"}, 2},
        {"player_profile_unlockables", {"CategoryNameKey"}},
        {"local_notif", {"Title", "Description"}, 2},
    };
    for (const TextFields& fields : all) {
        for (const std::string_view path : fields.Paths) {
            for (const Entry& key : world.Select(fields.Table, path)) {
                if (key.IsPresent() || !fields.IsOptional) {
                    RequireText(world, key, fields.ValueCount);
                }
            }
        }
    }
    for (const Entry& building : world.Rows("buildings")) {
        RequireText(world, building["Description"], ValueCountOfBuilding(building));
        RequireText(world, building["LongDescription"], ValueCountOfBuilding(building));
    }
    for (const Entry& perk : world.Rows("perks")) {
        RequireText(world, perk["Description"], ValueCountOfPerk(perk));
    }
    for (const Entry& key : world.File("events/timed_event.json").Select("*/Description")) {
        RequireText(world, key, 0);
    }
}

TEST(ContentTexts, KeysHaveTexts)
{
    Verify(CheckKeys,
           {{"tables/dialogues/chapter_1.json", "01_01_arrival/0/Text", "hello", "\"hello\" is not in localization"},
            {"tables/localization/perks.json", "perk.keen_eye.description/en", "{7}", "uses {7} but is given"}});
}

/// The goals screen lists goals by their titles, and names each row after its title's key.
void CheckGoalTitles(World& world)
{
    std::map<std::string, std::string> goalOfTitle;
    for (const Entry& goal : world.Rows("goals")) {
        const std::optional<Entry> title = world.Find("localization", goal["Title"].Text());
        for (const std::string_view language : {"en", "es"}) {
            const std::string text = title ? (*title)[language].Text() : goal["Title"].Text();
            const auto [first, isOwn] = goalOfTitle.emplace(fmt::format("{}: {}", language, text), goal.GetName());
            goal.Require(isOwn, "has the title \"{}\" of {}", text, first->second);
        }
    }
}

TEST(ContentTexts, EveryGoalHasATitleOfItsOwn)
{
    Verify(CheckGoalTitles,
           {{"tables/goals/lifetime.json", "chapter_2_stars/Title", "goal.chapter_1_stars.title",
             "\"Every Lamp Lit\" of chapter_1_stars"},
            {"tables/localization/goals.json", "goal.first_food.title/es", "Despensa llena", "\"Despensa llena\""}});
}

} // namespace
} // namespace Qel::ContentCheck
