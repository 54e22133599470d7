// Every text is written in every language, and every key that a table names has a text that its values can fill.
#include "content/check.h"
#include "foundation/string_utility.h"
#include "game/base/building_type.h"
#include "game/core/localization/localization_manager.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <map>
#include <span>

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

/// What the guide's words name by the name that the game shows it under: a building by the name on its card and its
/// panel, a screen by the button or tab that opens it, a mission by the title of its briefing. Her words name them so
/// in both languages. Each name stands with her texts that name it. A text that names none of the buildings is left
/// out; one that names a building and is left out is a fault, so that a new text is checked as soon as it names one.
const std::map<std::string_view, std::vector<std::string_view>> HerWordsThatName{
    {"building.watchtower.name",
     {"tutorial.core_5", "tutorial.core_6", "tutorial.core_9", "tutorial.add_hero_1", "tutorial.party_2",
      "tutorial.party_3", "tutorial.party_7"}},
    {"hud.build", {"tutorial.core_5"}},
    {"mission.01_01.title", {"tutorial.core_14", "tutorial.retry_1", "tutorial.retry_3"}},
    {"building.council.name", {"tutorial.town_hall_1", "tutorial.town_hall_2", "tutorial.town_hall_3"}},
    {"hud.map", {"tutorial.retry_1", "tutorial.rescue_1"}},
    {"building.dungeon.name", {"tutorial.dungeon_1"}},
    {"building.tavern.name",
     {"tutorial.build_tavern_1", "tutorial.build_tavern_2", "tutorial.recruit_1", "tutorial.recruit_3",
      "tutorial.tavern_1", "tutorial.tavern_2"}},
    {"hud.heroes", {"tutorial.party_1", "tutorial.item_1", "tutorial.item_6"}},
    {"building.market.name", {"tutorial.market_1", "tutorial.market_2"}},
    {"building.training_yard.name",
     {"tutorial.train_yard_1", "tutorial.train_yard_2", "tutorial.train_yard_4", "tutorial.train_hero_1",
      "tutorial.train_hero_2", "tutorial.train_hero_9"}},
    {"building.hospital.name", {"tutorial.heal_2"}},
    {"hud.items", {"tutorial.item_8"}},
    {"building.workshop.name", {"tutorial.item_10"}},
    {"hud.goals", {"tutorial.goals_1"}},
    {"goals.tab.daily", {"tutorial.goals_3"}},
    {"goals.tab.lifetime", {"tutorial.goals_3"}},
};

/// What her text of that key names, by HerWordsThatName.
std::vector<std::string_view> NamedInHerWords(std::string_view key)
{
    std::vector<std::string_view> names;
    for (const auto& [name, texts] : HerWordsThatName) {
        if (std::ranges::find(texts, key) != texts.end()) {
            names.push_back(name);
        }
    }
    return names;
}

std::string Lowered(std::string_view text)
{
    std::string lowered(text);
    std::ranges::transform(lowered, lowered.begin(), [](unsigned char c) { return std::tolower(c); });
    return lowered;
}

/// Whether `text` holds `name` as whole words, whatever their case, and with or without the article that the name
/// begins with: "junto al último farol" says "El último farol".
bool Says(std::string_view text, std::string_view name)
{
    const std::string said = Lowered(text);
    std::string word = Lowered(name);
    for (const std::string_view article : {"the ", "el ", "la ", "los ", "las "}) {
        if (word.starts_with(article)) {
            word.erase(0, article.size());
        }
    }
    // A byte of a letter, an accented one's included.
    const auto letter = [](char c) { return std::isalpha(static_cast<unsigned char>(c)) || (c & 0x80) != 0; };
    for (std::size_t at = said.find(word); at != std::string::npos; at = said.find(word, at + 1)) {
        const std::size_t end = at + word.size();
        if ((at == 0 || !letter(said[at - 1])) && (end == said.size() || !letter(said[end]))) {
            return true;
        }
    }
    return false;
}

void CheckNamesInHerWords(World& world)
{
    std::set<std::string> buildingNames;
    for (const Entry& building : world.Rows("buildings")) {
        buildingNames.insert(building["Title"].Text());
    }
    for (const Entry& dialogKey : world.File("settings/tutorial.json").Select("Chapters/*/tutorialSteps/*/dialogKey")) {
        const std::optional<Entry> words = world.Find("localization", dialogKey.Text());
        if (!words) {
            continue;
        }
        const std::vector<std::string_view> listed = NamedInHerWords(dialogKey.Text());
        for (const std::string& building : buildingNames) {
            const std::optional<Entry> name = world.Find("localization", building);
            const bool isListed = std::ranges::find(listed, building) != listed.end();
            for (const std::string_view language : {"en", "es"}) {
                (*words)[language].Require(
                    isListed || !name || !Says((*words)[language].Text(), (*name)[language].Text()),
                    "names \"{}\", which the table of what her words name leaves out", (*name)[language].Text());
            }
        }
        for (const std::string_view named : listed) {
            const std::optional<Entry> name = world.Follow(dialogKey, "localization", named);
            for (const std::string_view language : {"en", "es"}) {
                (*words)[language].Require(!name || Says((*words)[language].Text(), (*name)[language].Text()),
                                           "names by another name what the game shows as \"{}\"",
                                           name ? (*name)[language].Text() : std::string(named));
            }
        }
    }
}

/// What her words name of the base and of a hero's gear, each with a text in which the game shows it, and the word
/// for it there in each language, with its plural.
struct ShownWord {
    std::string_view ShownIn;
    std::array<std::string_view, 2> En;
    std::array<std::string_view, 2> Es;
};
const std::vector<ShownWord> WordsOfTheBase{
    {"hud.place.hint", {"plot", "plots"}, {"parcela", "parcelas"}},
    {"map.district.neighbour", {"district", "districts"}, {"distrito", "distritos"}},
    {"map.no_room.text", {"Gloam", "Gloam"}, {"Penumbra", "Penumbra"}},
    {"hospital.queue", {"bed", "beds"}, {"cama", "camas"}},
    {"panel.materials_held", {"materials", "materials"}, {"materiales", "materiales"}},
    {"itemslot.unlock.title", {"slot", "slots"}, {"ranura", "ranuras"}},
};

/// Where her words, a goal's or an ability's in one language name one of these by the game's word, they say the game's
/// word in the other too. A name, such as the Gloam's, is the name only as it is written: "En la penumbra" is no more
/// than dusk.
void CheckWordsOfTheBase(World& world)
{
    const auto says = [](const Entry& text, std::span<const std::string_view> forms) {
        return std::ranges::any_of(forms, [&](std::string_view form) {
            const bool isName = std::isupper(static_cast<unsigned char>(form.front())) != 0;
            return Says(text.Text(), form) && (!isName || text.Text().find(form) != std::string::npos);
        });
    };
    for (const ShownWord& word : WordsOfTheBase) {
        const std::optional<Entry> shown = world.Find("localization", word.ShownIn);
        if (!shown) {
            continue;
        }
        (*shown)["en"].Require(Says((*shown)["en"].Text(), word.En[0]), "no longer says \"{}\"", word.En[0]);
        (*shown)["es"].Require(Says((*shown)["es"].Text(), word.Es[0]), "no longer says \"{}\"", word.Es[0]);
    }
    std::vector<Entry> keys = world.File("settings/tutorial.json").Select("Chapters/*/tutorialSteps/*/dialogKey");
    for (const std::string_view table : {"goals", "abilities"}) {
        for (const Entry& row : world.Rows(table)) {
            for (const char* text : {"Title", "Description"}) {
                if (row[text].IsPresent()) {
                    keys.push_back(row[text]);
                }
            }
        }
    }
    for (const Entry& key : keys) {
        const std::optional<Entry> found = world.Find("localization", key.Text());
        if (!found) {
            continue;
        }
        const Entry& words = *found;
        for (const ShownWord& word : WordsOfTheBase) {
            const bool inEnglish = says(words["en"], word.En);
            const bool inSpanish = says(words["es"], word.Es);
            words["es"].Require(!inEnglish || inSpanish, "names the {} by another word than the game's \"{}\"",
                                word.En[0], word.Es[0]);
            words["en"].Require(!inSpanish || inEnglish, "names the {} by another word than the game's \"{}\"",
                                word.En[0], word.En[0]);
        }
    }
}

/// A chapter's or a mission's title that begins with its article says it in lower case inside a sentence, "Complete the
/// Unlit Spire", "Completa la Hondonada de las Setas", as the game puts a title into its own sentences.
void CheckTitlesInSentences(World& world)
{
    std::vector<std::pair<std::string, std::string>> titles;
    for (const Entry& text : world.Rows("localization")) {
        const std::string& key = text.GetName();
        if ((key.starts_with("chapter.") || key.starts_with("mission.")) && key.ends_with(".title")) {
            for (const std::string_view language : {"en", "es"}) {
                const std::string title = text[language].Text();
                if (std::ranges::any_of(Localization::TitleArticles,
                                        [&title](std::string_view article) { return title.starts_with(article); })) {
                    titles.emplace_back(language, title);
                }
            }
        }
    }
    for (const Entry& text : world.Rows("localization")) {
        for (const auto& [language, title] : titles) {
            const std::string said = text[language].Text();
            for (std::size_t at = said.find(title); at != std::string::npos; at = said.find(title, at + 1)) {
                std::string_view before = std::string_view(said).substr(0, at);
                while (before.ends_with(' ')) {
                    before.remove_suffix(1);
                }
                const bool startsASentence =
                    before.empty() ||
                    std::ranges::any_of(std::array<std::string_view, 8>{".", "!", "?", ":", "\"", "\n", "¡", "¿"},
                                        [before](std::string_view mark) { return before.ends_with(mark); });
                text[language].Require(startsASentence, "says \"{}\" with its article's capital inside a sentence",
                                       title);
            }
        }
    }
}

TEST(ContentTexts, ATitleInsideASentenceSaysItsArticleInLowerCase)
{
    Verify(CheckTitlesInSentences, {{"tables/localization/goals.json", "goal.chapter_2.description/es",
                                     "Completa La Hondonada de las Setas.", "says \"La Hondonada de las Setas\""}});
}

/// A button's word for what it does. The buttons that do the same say it by one word in each language, whatever
/// follows it: "Claim", "Claim all" and "Claim anyway" all begin with the same Spanish word.
void CheckButtonWords(World& world)
{
    std::map<std::string_view, std::pair<std::string, std::string>> firstSaid;
    for (const Entry& text : world.Rows("localization")) {
        const std::string english = text["en"].Text();
        const std::string spanish = text["es"].Text();
        if (english.find_first_of(".!?") != std::string::npos) {
            continue;
        }
        for (const std::string_view verb : {"Continue", "Claim", "Close"}) {
            if (english != verb && !english.starts_with(std::string(verb) + ' ')) {
                continue;
            }
            const std::string word = spanish.substr(0, spanish.find(' '));
            const auto [first, isFirst] = firstSaid.try_emplace(verb, word, text.GetName());
            text["es"].Require(isFirst || first->second.first == word, "says \"{}\" by \"{}\", where {} says \"{}\"",
                               verb, word, first->second.second, first->second.first);
        }
    }
}

TEST(ContentTexts, ButtonsThatDoTheSameSayOneWord)
{
    Verify(CheckButtonWords, {{"tables/localization/item_screens.json", "itemlevelup.continue/es", "Seguir",
                               "says \"Continue\" by \"Seguir\""},
                              {"tables/localization/friends.json", "friends.receive_all/es", "Reclamar regalos",
                               "says \"Claim\" by \"Reclamar\""}});
}

/// A hero's class is named by one word in each language wherever a text names it, as the hero's page names it: a tab
/// of the roster that sorts by it, or a text that speaks of it, says "Tanque" where the page says "Tanque". A class is
/// a name, so only the word written with its capital counts: "the tank of the party" is no more than a word.
void CheckClassNames(World& world)
{
    struct ClassWord {
        std::string Key;
        std::array<std::string, 2> En;
        std::array<std::string, 2> Es;
    };
    std::vector<ClassWord> classes;
    for (const Entry& key : world.File("settings/hero_defaults.json")["ClassKeys"].Children()) {
        if (const std::optional<Entry> name = world.Follow(key, "localization", key.Text())) {
            const std::string en = (*name)["en"].Text();
            const std::string es = (*name)["es"].Text();
            classes.push_back({key.Text(), {en, en + "s"}, {es, es + "s"}});
        }
    }
    const auto names = [](const Entry& text, std::span<const std::string> forms) {
        return std::ranges::any_of(forms, [&](const std::string& form) {
            return Says(text.Text(), form) && text.Text().find(form) != std::string::npos;
        });
    };
    for (const Entry& text : world.Rows("localization")) {
        for (const ClassWord& word : classes) {
            if (text.GetName() != word.Key && names(text["en"], word.En)) {
                text["es"].Require(names(text["es"], word.Es),
                                   "names the class {} by another word than the game's \"{}\", which {} shows",
                                   word.En[0], word.Es[0], word.Key);
            }
        }
    }
}

TEST(ContentTexts, AHerosClassIsNamedByOneWordEverywhere)
{
    Verify(CheckClassNames, {{"tables/localization/party.json", "inactivetabs.tank.text/es", "Defensa",
                              "names the class Tank by another word than the game's \"Tanque\""},
                             {"tables/localization/classes.json", "class.support/es", "Ayuda",
                              "names the class Support by another word than the game's \"Ayuda\""}});
}

void CheckWhatHerWordsName(World& world)
{
    CheckNamesInHerWords(world);
    CheckWordsOfTheBase(world);
}

TEST(ContentTexts, TheGuideAndTheGoalsNameWhatTheySpeakOfAsTheGameShowsIt)
{
    Verify(CheckWhatHerWordsName,
           {{"tables/localization/tutorial_buildings.json", "tutorial.train_yard_2/es",
             "Aquí está el campo de entrenamiento.", "as \"Patio de armas\""},
            {"tables/localization/tutorial.json", "tutorial.core_2/en", "Let's raise a tavern.",
             "names \"Tavern\", which the table"},
            {"tables/localization/tutorial.json", "tutorial.build_tavern_3/es", "Elige un solar para ella.",
             "names the plot by another word than the game's \"parcela\""},
            {"tables/localization/base_map.json", "map.district.neighbour/es", "Despeja antes una zona vecina.",
             "no longer says \"distrito\""},
            {"tables/localization/goals.json", "goal.daily_outfit.description/es",
             "Llena cinco huecos de equipo de un héroe.", "names the slot by another word than the game's \"ranura\""},
            {"tables/localization/goals.json", "goal.unlock_frame_gloam.title/es", "Marco de penumbra",
             "names the Gloam by another word than the game's \"Penumbra\""},
            {"tables/localization/abilities.json", "ability.gloam_bolt.name/es", "Rayo de penumbra",
             "names the Gloam by another word than the game's \"Penumbra\""}});
}

} // namespace
} // namespace Qel::ContentCheck
