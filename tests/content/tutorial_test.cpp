// The tutorial's chapters are whole: every step can complete and, but for a chapter's first, can start; ids are unique,
// conditions compare screens by their full type names, and every step action exists and gets what it needs.
#include "content/check.h"
#include "game/tutorial/tutorial_step_actions.h"
#include "game/tutorial/tutorial_types.h"

#include <set>

namespace Qel::ContentCheck {
namespace {

using namespace Onboarding;

// Both checks read this file and all the slips planted below are made in it.
constexpr const char* AssetFile = "settings/tutorial.json";
constexpr std::string_view ScreenPrefix = "Qel.UI.";

// Gathered from the whole file before any condition is checked, so a condition may name a step or
// chapter that stands further down.
struct Ids {
    std::set<std::string> Steps;
    std::set<std::string> Chapters;
};

// A chapter's id is its key under Chapters, while a step's id is a field of its own, so only steps
// are checked here for empty and repeated ids.
Ids GatherIds(const Entry& chapters)
{
    Ids ids;
    for (const Entry& chapter : chapters.Children()) {
        ids.Chapters.insert(chapter.GetName());
        for (const Entry& step : chapter["tutorialSteps"].Children()) {
            const std::string id = step["stepID"].Text();
            step["stepID"].Require(!id.empty(), "a step needs an id");
            // The insertion reports false when the id is already in the set. The set spans all
            // chapters, so "Same" in chapter A and again in chapter B is reported at the second
            // one.
            step["stepID"].Require(ids.Steps.insert(id).second, "\"{}\" is the id of another step too", id);
        }
    }
    return ids;
}

// The condition's type decides what its Value must be: a screen, an id gathered from this file, a
// row of another table, or a truth value. Types that fall to the default, such as ClickAnywhere,
// have their Value left unchecked, so a new type that names something needs a case here.
void CheckCondition(World& world, const Entry& condition, const Ids& ids)
{
    const auto type = condition["Type"].As<EventConditionTypes>();
    const Entry value = condition["Value"];
    // An absent Value is treated as an empty one, so each case below has only the empty text to
    // decide about.
    const std::string text = value.IsPresent() ? value.Text() : std::string();
    switch (type) {
    // The prefix is required even of an empty value here, so a UIShown condition must name its
    // screen: "HeroPopup" fails and so does no value at all. UICloseClicked accepts the empty
    // value.
    case EventConditionTypes::UIShown:
        value.Require(text.starts_with(ScreenPrefix), "must be a screen's full type name, such as \"Qel.UI.ShopUI\"");
        break;
    case EventConditionTypes::UICloseClicked:
        value.Require(text.empty() || text.starts_with(ScreenPrefix),
                      "must be empty or a screen's full type name, such as \"Qel.UI.ShopUI\"");
        break;
    case EventConditionTypes::TutorialStepCompleted:
        value.Require(ids.Steps.contains(text), "\"{}\" is no step of the tutorial", text);
        break;
    case EventConditionTypes::ChapterCompleted:
        value.Require(ids.Chapters.contains(text), "\"{}\" is no chapter of the tutorial", text);
        break;
    case EventConditionTypes::DialogueShown:
        // There is no test for an empty text, unlike the building and mission cases, so this
        // condition has to name a dialogue.
        world.Follow(value, "dialogues", text);
        break;
    case EventConditionTypes::BuildingSelectedForBuild:
    case EventConditionTypes::BuildSlotSelected:
    case EventConditionTypes::BuildingInstantCompleted:
    case EventConditionTypes::BuildingConstructionStarted:
    case EventConditionTypes::TavernBuilt:
    case EventConditionTypes::TownHallUpgraded:
        // The value is optional for these types: an empty one is passed over, and anything else
        // must be a row of the buildings table.
        if (!text.empty()) {
            world.Follow(value, "buildings", text);
        }
        break;
    case EventConditionTypes::MissionSelected:
    case EventConditionTypes::MissionStarted:
    case EventConditionTypes::MissionCompleted:
        if (!text.empty()) {
            world.Follow(value, "missions", text);
        }
        break;
    case EventConditionTypes::AnyPopupsOpen:
    case EventConditionTypes::HasUnequippedItems:
        // The comparison is exact, so the text "true" with a small letter fails.
        value.Require(text == "True" || text == "False", "must be \"True\" or \"False\"");
        break;
    default:
        break;
    }
}

// The action's name gives the kind of argument it takes, and the JSON of the argument is then
// tested against that kind. An argument left out fails every kind but None.
void CheckAction(World& world, const Entry& entry, const Ids& ids)
{
    const std::string name = entry["Action"].Text();
    const auto takes = GetStepActionArgument(name);
    // Returning here matters as much as the report: without a known action the optional is empty,
    // and the switch below dereferences it.
    if (!entry["Action"].Require(takes.has_value(), "\"{}\" is no step action", name)) {
        return;
    }
    const Entry argument = entry["Argument"];
    const Json& json = argument.GetJson();
    switch (*takes) {
    case StepActionArgument::None:
        argument.Require(!argument.IsPresent(), "{} takes no argument", name);
        break;
    case StepActionArgument::Bool:
        argument.Require(json.IsBool(), "{} takes true or false", name);
        break;
    case StepActionArgument::Int:
        // A JSON number may carry a fraction, so being a number is not enough: 2.5 equals no
        // integer and is reported.
        argument.Require(json.IsNumber() && json.AsDouble() == json.AsInt(), "{} takes a whole number", name);
        break;
    case StepActionArgument::Float:
        argument.Require(json.IsNumber(), "{} takes a number", name);
        break;
    case StepActionArgument::String:
        // Only the two actions named below have their text looked up. Any other text action passes
        // with whatever is not empty, so a new one that refers to a table or a chapter needs its
        // own branch.
        if (argument.Require(json.IsString() && !json.AsString().empty(), "{} takes a text", name)) {
            if (name == "ShowDialogue") {
                world.Follow(argument, "dialogues", json.AsString());
            } else if (name == "ForceStartChapter") {
                argument.Require(ids.Chapters.contains(json.AsString()), "\"{}\" is no chapter of the tutorial",
                                 json.AsString());
            }
        }
        break;
    }
}

/// A building or a plot of the base, which may stand anywhere on the map, out of view of where the camera is.
bool IsBaseHighlight(TutorialHighlightTypes type)
{
    using enum TutorialHighlightTypes;
    return type == Building || type == BuildingSlot || type == BuildingType;
}

// The wider of the two groups: an enemy in combat needs a highlightSize as the base's things do,
// but is not required to have the camera sent to it.
bool IsWorldHighlight(TutorialHighlightTypes type)
{
    return IsBaseHighlight(type) || type == TutorialHighlightTypes::CombatEnemy;
}

void CheckTutorial(World& world)
{
    const Entry asset = world.File(AssetFile);
    // This has to come before the loop, since conditions and actions in any chapter are compared
    // with the ids of all of them.
    const Ids ids = GatherIds(asset["Chapters"]);
    for (const Entry& chapter : asset["Chapters"].Children()) {
        const std::vector<Entry> steps = chapter["tutorialSteps"].Children();
        chapter.Require(!steps.empty(), "a chapter needs steps");
        // The ids of this chapter alone. The step that completes a chapter must be one of its own,
        // and ids.Steps would also accept a step of another chapter.
        std::set<std::string> own;
        for (const Entry& step : steps) {
            own.insert(step["stepID"].Text());
        }
        if (const Entry last = chapter["chapterCompleteStepID"]; last.IsPresent()) {
            last.Require(own.contains(last.Text()), "\"{}\" is no step of this chapter", last.Text());
        }
        // Conditions for skipping are optional, so none are demanded, but those written obey the
        // same rules as the steps' conditions.
        for (const Entry& condition : chapter["skipConditions"].Children()) {
            CheckCondition(world, condition, ids);
        }
        for (const Entry& step : steps) {
            step.Require(!step["completeConditions"].Children().empty(), "every step needs a complete condition");
            // An element of a list is named by its position, so "0" is the chapter's first step.
            // Step "1" with no showConditions is reported, while step "0" without them is
            // accepted.
            step.Require(step.GetName() == "0" || !step["showConditions"].Children().empty(),
                         "every step but a chapter's first needs a show condition");
            for (const Entry& condition : step.Select("showConditions/*")) {
                CheckCondition(world, condition, ids);
            }
            for (const Entry& condition : step.Select("completeConditions/*")) {
                CheckCondition(world, condition, ids);
            }
            for (const Entry& action : step.Select("onStepStarted/*")) {
                CheckAction(world, action, ids);
            }
            for (const Entry& action : step.Select("onStepCompleted/*")) {
                CheckAction(world, action, ids);
            }
            // The key is looked up only when the step asks for a dialog, so a key left on a step
            // without one is not checked.
            if (step["requiresDialog"].Flag()) {
                RequireText(world, step["dialogKey"], 0);
            }
            // The results of these reads are dropped: reading the text as a value of its enum is
            // all that is wanted. The highlight type below is kept, because two rules depend on
            // it.
            step["dialogPosition"].As<TutorialDialogPositionTypes>();
            step["characterType"].As<TutorialCharacterTypes>();
            const auto highlight = step["highlightType"].As<TutorialHighlightTypes>();
            // A thing on the map has no size of its own for the cut-out to take, and without one it takes none.
            if (step["requiresHighlight"].Flag() && IsWorldHighlight(highlight)) {
                step.Require(step["highlightSize"].IsPresent(), "a highlight on the map needs a highlightSize");
            }
            // The player may have built it, or scrolled, anywhere: without the camera going to it the guide lights a
            // place no tap reaches.
            if (step["requiresHighlight"].Flag() && IsBaseHighlight(highlight)) {
                step.Require(step["cameraFocusHighlight"].Flag(),
                             "a highlight on the base needs cameraFocusHighlight, to bring it into view");
            }
            step["arrowPosition"].As<TutorialArrowPositionTypes>();
        }
    }
    // The loop runs over the enum rather than the file, so a mood added to the enum demands a
    // picture at once, with no change here.
    for (const TutorialCharacterTypes mood : EnumValues<TutorialCharacterTypes>()) {
        const Entry address = asset["CharacterSprites"][EnumName(mood)];
        // The picture itself is looked for only when an address is written, so a missing entry is
        // not also reported as a bad sprite.
        if (address.Require(address.IsPresent(), "the guide needs a picture for {}", mood)) {
            RequireSprite(address, address.Text());
        }
    }
    for (const TutorialDialogPositionTypes place : EnumValues<TutorialDialogPositionTypes>()) {
        asset["DialogPositions"].Require(asset["DialogPositions"][EnumName(place)].IsPresent(), "lacks {}", place);
    }
}

/// The chapters that must be finished before a chapter can begin: those that its opening steps wait for. A chapter's
/// first step may pass at once and leave the waiting to the second.
std::set<std::string> ChaptersBefore(const Entry& chapter)
{
    std::set<std::string> before;
    const std::vector<Entry> steps = chapter["tutorialSteps"].Children();
    // At most two steps are read: a chapter of one step gives one, and an empty chapter gives
    // none. A chapter awaited from the third step on does not count as needed for the beginning.
    // The template argument is spelled out because size() and 2 differ in type.
    for (std::size_t i = 0; i < std::min<std::size_t>(steps.size(), 2); ++i) {
        for (const Entry& condition : steps[i].Select("showConditions/*")) {
            if (condition["Type"].As<EventConditionTypes>() == EventConditionTypes::ChapterCompleted) {
                before.insert(condition["Value"].Text());
            }
        }
    }
    return before;
}

/// Every chapter can begin once the chapters that it waits for are over, so the chapters make one story with no loop.
void CheckStory(World& world)
{
    const Entry chapters = world.File(AssetFile)["Chapters"];
    // The chapters that can be finished so far. It must stay a sorted container, since
    // std::ranges::includes below needs both of its ranges in order.
    std::set<std::string> over;
    std::vector<Entry> waiting = chapters.Children();
    // Each pass lets through the chapters whose needs are met, until a pass frees none. If B waits
    // for A but is listed before it, the first pass frees A, the second frees B and the third
    // finds nothing to do and ends the loop. Every pass that asks for another has removed a
    // chapter, so the loop must end.
    for (bool isMoving = true; isMoving;) {
        isMoving = false;
        std::erase_if(waiting, [&](const Entry& chapter) {
            // A chapter that waits for nothing gives an empty set, which any set includes, so it
            // goes through on the first pass. One that waits for itself or for a name not in the
            // file never does.
            const bool canBegin = std::ranges::includes(over, ChaptersBefore(chapter));
            if (canBegin) {
                // Added while the pass is still running, so a chapter further down the list can be
                // freed in the same pass.
                over.insert(chapter.GetName());
                isMoving = true;
            }
            return canBegin;
        });
    }
    // Left here are chapters in a loop, those that wait for a missing chapter, and those that wait
    // for either of these.
    for (const Entry& chapter : waiting) {
        chapter.Report("can never begin: the chapters that it waits for wait for it, or are missing");
    }
}

TEST(ContentTutorial, ChaptersMakeOneStory)
{
    const std::string recruitStart = "Chapters/Recruit/tutorialSteps/0/showConditions/0/Value";
    // Each slip gives a file, a path in it, the value put there and a piece of the report that
    // must follow. Replacing the chapter that Recruit waits for must leave it among those that
    // never begin.
    Verify(CheckStory, {{AssetFile, recruitStart, "WatchtowerManageParty", "Recruit: can never begin"},
                        {AssetFile, recruitStart, "Tavern_Build", "Recruit: can never begin"}});
    // The conditions name only buildings and missions that exist.
    Verify(CheckTutorial,
           {{AssetFile, "Chapters/Core/tutorialSteps/3/completeConditions/0/Value", "watchtower_9", "\"watchtower_9\""},
            {AssetFile, "Chapters/Goals/tutorialSteps/0/showConditions/0/Value", "01_33", "\"01_33\" is not in"}});
}

/// A chapter of two steps, to which a mistake adds its slip.
Json Chapters(std::string_view secondStep)
{
    // The doubled braces come out of fmt as single ones, and the lone pair takes the second step's
    // remaining fields. The first step may go without a show condition because it opens the
    // chapter.
    return Json::Parse(fmt::format(R"({{"Sample": {{"tutorialSteps": [
        {{"stepID": "Sample_01", "completeConditions": [{{"Type": "ClickAnywhere"}}]}},
        {{"stepID": "Sample_02", {}}}]}}}})",
                                   secondStep));
}

TEST(ContentTutorial, ChaptersAreWhole)
{
    // A second step that is whole, but for the slip.
    const auto shows = [](std::string_view rest) {
        // Text put in by fmt is not read again as a format, so the rest passed in is written with
        // single braces, as in tap below.
        return Chapters(fmt::format(R"("showConditions": [{{"Type": "TutorialStepCompleted", "Value": "Sample_01"}}],
                                        {})",
                                    rest));
    };
    const std::string tap = R"("completeConditions": [{"Type": "ClickAnywhere"}])";
    // Each slip keeps the other rules satisfied so that its own report is the one looked for. The
    // first two call Chapters directly because shows would supply the missing show condition. The
    // BuildingType step has its camera focus and lacks only the size; the BuildingSlot step has
    // the size and lacks only the focus. PausePlayerInput comes with no argument, which fails as
    // not being a number.
    Verify(
        CheckTutorial,
        {{AssetFile, "Chapters", Chapters(R"("completeConditions": [{"Type": "ClickAnywhere"}])"),
          "every step but a chapter's first needs a show condition"},
         {AssetFile, "Chapters", Chapters(R"("showConditions": [{"Type": "ClickAnywhere"}])"),
          "every step needs a complete condition"},
         {AssetFile, "Chapters", Json::Parse(R"({"A": {"tutorialSteps": [{"stepID": "Same",
                 "completeConditions": [{"Type": "ClickAnywhere"}]}]}, "B": {"tutorialSteps": [{"stepID": "Same",
                 "completeConditions": [{"Type": "ClickAnywhere"}]}]}})"),
          "is the id of another step too"},
         {AssetFile, "Chapters",
          shows(tap + R"(, "onStepStarted": [{"Action": "ShowDialog", "Argument": "01_01_arrival"}])"),
          "\"ShowDialog\" is no step action"},
         {AssetFile, "Chapters", shows(tap + R"(, "onStepStarted": [{"Action": "ShowDialogue", "Argument": "x"}])"),
          "\"x\""},
         {AssetFile, "Chapters", shows(tap + R"(, "onStepCompleted": [{"Action": "PausePlayerInput"}])"),
          "takes a number"},
         {AssetFile, "Chapters", shows(R"("completeConditions": [{"Type": "UIShown", "Value": "HeroPopup"}])"),
          "full type name"},
         {AssetFile, "Chapters", shows(R"("completeConditions": [{"Type": "TutorialStepCompleted", "Value": "X_1"}])"),
          "\"X_1\" is no step"},
         {AssetFile, "Chapters", shows(tap + R"(, "requiresDialog": true, "dialogKey": "tutorial.nothing")"),
          "is not in localization"},
         {AssetFile, "Chapters", shows(tap + R"(, "requiresHighlight": true, "highlightType": "BuildingType",
                                              "highlightID": "Council", "cameraFocusHighlight": true)"),
          "needs a highlightSize"},
         {AssetFile, "Chapters", shows(tap + R"(, "requiresHighlight": true, "highlightType": "BuildingSlot",
                                              "highlightSize": [220, 150])"),
          "needs cameraFocusHighlight"},
         {AssetFile, "CharacterSprites/Happy", "guide/nobody", "guide/nobody"}});
}

} // namespace
} // namespace Qel::ContentCheck
