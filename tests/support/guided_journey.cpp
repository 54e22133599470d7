#include "support/guided_journey.h"

#include "drive/inspection.h"
#include "drive/paths.h"
#include "engine/render/display.h"
#include "engine/scene/scenes.h"
#include "engine/ui/graphic.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_view.h"
#include "engine/ui/text.h"
#include "foundation/clock.h"
#include "foundation/json_convert.h"
#include "game/core/localization/localized_text.h"
#include "game/core/save/save_data.h"
#include "game/liveops/player/player_level_up_popup.h"
#include "game/tutorial/dialogue_ui.h"
#include "game/tutorial/guide_placement.h"
#include "game/tutorial/tutorial_chapter.h"
#include "game/tutorial/tutorial_data.h"
#include "game/tutorial/tutorial_manager.h"
#include "game/tutorial/tutorial_overlay_ui.h"
#include "game/ui/popups/popup_root.h"

#include <fmt/ranges.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

namespace Qel::Testing {
namespace {

/// The highlight finds its target a little after its step shows.
constexpr float HighlightSettles = 0.5f;
constexpr float DialoguePoll = 0.25f;
constexpr float StepInFightPatience = 60;
constexpr int MostDialogues = 20;

/// Her place is judged again once what came with her step has come to rest.
constexpr float GuideSettles = 1;
using UI::GuidePlacement::Meets;
using UI::GuidePlacement::ShareUnder;

/// How long a player reads a step, and how many steps a lesson left at each of them takes at most.
constexpr float Reading = 1;
constexpr int MostActs = 80;
constexpr float StepPatience = 60;
/// How long a player, idle after a start, waits for the guide to take up a lesson left under way.
constexpr float FirstStepPatience = 5;

/// Canvas units wide enough for any of her words on one line.
constexpr float OneLine = 100000;

/// What `object` draws, itself and each part of it that draws on its own, such as each word and star of a card's
/// footer, where it stands within `shown`, the room in which the object is seen.
std::vector<std::pair<const SceneObject*, Rect>> DrawnPartsOf(const SceneObject& object, const Rect& shown)
{
    std::vector<std::pair<const SceneObject*, Rect>> parts;
    std::vector<const SceneObject*> below{&object};
    while (!below.empty()) {
        const SceneObject* part = below.back();
        below.pop_back();
        if (!part->IsActiveInHierarchy()) {
            continue;
        }
        const auto* drawn = part->GetComponent<Graphic>();
        const RectTransform* rect = RectTransform::Of(*part);
        if (drawn && drawn->IsEnabled() && rect) {
            if (const Rect seen = rect->GetScreenRect().Intersection(shown); !seen.IsEmpty()) {
                parts.emplace_back(part, seen);
            }
        }
        for (const auto& child : part->GetChildren()) {
            below.push_back(child.get());
        }
    }
    return parts;
}

/// Of what `card` draws, where it stands within `shown`, each word and picture: what draws nothing over it, unlike the
/// card's ground or a chip's.
std::vector<std::pair<const SceneObject*, Rect>> WordsAndPicturesOf(const SceneObject& card, const Rect& shown)
{
    std::vector<std::pair<const SceneObject*, Rect>> parts = DrawnPartsOf(card, shown);
    std::erase_if(parts, [&parts](const auto& ground) {
        return std::ranges::any_of(parts, [&ground](const auto& part) {
            return part.first != ground.first && part.first->IsWithin(*ground.first);
        });
    });
    return parts;
}

/// The gold-cornered sheets of parchment in sight, found by their art rather than by their mark, but for those on
/// her own canvas and those hidden under a full screen.
std::vector<Rect> GoldCorneredSheets(const SceneObject* overlay)
{
    const UI::PopupRoot* popups = UI::PopupRoot::Find();
    std::vector<Rect> sheets;
    for (const SceneObject* root : Scenes::Instance().GetTopLevelObjects()) {
        for (const Image* image : root->GetComponentsInChildren<Image>()) {
            const SceneObject& object = image->GetObject();
            if (image->IsEnabled() && !(overlay && object.IsWithin(*overlay)) && image->GetSprite() &&
                image->GetSprite().GetAddress() == "ui/panel_dialog" && Drive::IsShown(object) &&
                !(popups && popups->IsHiddenUnderAScreen(object))) {
                sheets.push_back(RectTransform::Of(object)->GetScreenRect());
            }
        }
    }
    return sheets;
}

} // namespace

std::string NameOf(const testing::TestParamInfo<LeftAtEveryStep>& left)
{
    constexpr std::array names{"Closed", "Killed", "Paused"};
    return fmt::format("{}{}", names.at(static_cast<std::size_t>(left.param.How)),
                       left.param.LongAway ? "ForHours" : "");
}

void GuidedJourney::LeaveAndComeBack(LeftAtEveryStep left)
{
    using namespace std::chrono_literals;
    const auto* overlay = UI::TutorialOverlayUI::Find();
    const std::string leftAt = overlay && overlay->GetCurrentStep() ? overlay->GetCurrentStep()->GetStepID() : "";
    const TimeSpan away = left.LongAway ? TimeSpan(2h) : TimeSpan();
    switch (left.How) {
    case Leaving::Closed:
        Restart({.after = away});
        break;
    case Leaving::Killed:
        Kill();
        Clock::Advance(away);
        Start();
        break;
    case Leaving::Paused:
        Skip(away);
        return;
    }
    UntilBase();
    ExpectTheLessonsUnderWayTakenUpFirst([&leftAt](std::string_view step) { return step == leftAt; });
}

void GuidedJourney::ExpectTheLessonsUnderWayTakenUpFirst(const std::function<bool(std::string_view step)>& seen)
{
    const Onboarding::TutorialManager& manager = Onboarding::TutorialManager::Instance();
    WaitUntil([&manager] { return manager.IsInitialized(); }, "the guide's start");
    const auto isStarted = [&manager](const Onboarding::TutorialStepData& step) {
        return std::ranges::find(manager.StartedTutorials, step.StepID) != manager.StartedTutorials.end();
    };
    std::vector<std::string> underWay;
    for (const auto& [id, chapter] : Onboarding::TutorialDataObject::Instance().Chapters) {
        if (!Completed(id) && std::ranges::any_of(chapter.TutorialSteps, isStarted) &&
            std::ranges::any_of(chapter.TutorialSteps,
                                [&](const auto& step) { return !step.IsAGate() && seen(step.StepID); })) {
            underWay.push_back(id);
        }
    }
    for (float waited = 0; !underWay.empty() && waited < FirstStepPatience; waited += Stage::FrameSeconds) {
        const auto* overlay = UI::TutorialOverlayUI::Find();
        if (const Onboarding::TutorialStep* step = overlay ? overlay->GetCurrentStep() : nullptr;
            step && !step->GetData().IsAGate()) {
            EXPECT_THAT(underWay, testing::Contains(step->GetChapterID()))
                << "at the start the guide shows " << step->GetStepID() << " first, with a lesson under way";
            return;
        }
        Step();
    }
}

std::set<std::string> GuidedJourney::FollowLeavingAtEachStep(LeftAtEveryStep left, const std::function<bool()>& done,
                                                             std::string_view lessons, bool detours)
{
    std::set<std::string> seen;
    for (int acts = 0; !done(); ++acts) {
        if (acts > MostActs) {
            ADD_FAILURE() << lessons << " never end; seen " << fmt::format("{}", fmt::join(seen, ", "));
            break;
        }
        WaitUntil(
            [&done, this] {
                const auto* overlay = UI::TutorialOverlayUI::Find();
                return done() || IsShown("PlayerLevelUpPopup/Continue") ||
                       (overlay && overlay->HoldsTheScreen() &&
                        (overlay->GetCurrentStep()->IsTapAnywhereToContinue() || overlay->GetLitTarget()));
            },
            fmt::format("a step of {}", lessons), StepPatience);
        if (done()) {
            break;
        }
        if (IsShown("PlayerLevelUpPopup/Continue")) {
            Wait(Reading);
            Tap("PlayerLevelUpPopup/Continue");
            UntilGone("PlayerLevelUpPopup");
            continue;
        }
        const std::string step = UI::TutorialOverlayUI::Find()->GetCurrentStep()->GetStepID();
        Wait(Reading);
        if (!UI::TutorialOverlayUI::IsShowingStep(step)) {
            continue;
        }
        if (seen.insert(step).second) {
            LeaveAndComeBack(left);
            continue;
        }
        if (detours) {
            // Over a step the back key only asks whether to quit; the player stays.
            Back();
            Until("GenericTwoButtonPopup/Button1");
            Wait(Reading);
            Tap("GenericTwoButtonPopup/Button1");
            UntilGone("GenericTwoButtonPopup");
            UntilStep(step);
        }
        if (UI::TutorialOverlayUI::Find()->GetCurrentStep()->IsTapAnywhereToContinue()) {
            TapOn();
        } else {
            TapTheHighlight();
        }
        Wait(Reading);
    }
    return seen;
}

void GuidedJourney::ExpectTheGuideStandsClear()
{
    const UI::TutorialOverlayUI* overlay = UI::TutorialOverlayUI::Find();
    const Onboarding::TutorialStep* step = overlay ? overlay->GetCurrentStep() : nullptr;
    if (!step || !step->GetData().RequiresDialog) {
        return;
    }
    const std::string id = step->GetStepID();
    // A story told as the step comes hides her until it ends: she is judged where she stands after it.
    SkipDialogues();
    Wait(GuideSettles);
    if (!UI::TutorialOverlayUI::IsShowingStep(id) || !IsShown("TutorialOverlay/Guide")) {
        return;
    }
    const UI::GuidePlacement::Sight sight = overlay->GetSight();
    const std::vector<UI::GuidePlacement::Mark> featured = overlay->FindFeatured();
    // The step's own place is authored to keep her room from all this, as where she stands in the end does: not only
    // off most of it, since a box that meets a button's edge lies over it. She stands there, or where she hides less.
    EXPECT_TRUE(overlay->IsOwnPlaceClear()) << id << ": the step's own place hides what it is about";
    for (const auto& [part, rect] : {std::pair{"her figure", ScreenRectOf("TutorialOverlay/Guide")},
                                     std::pair{"her words", ScreenRectOf("TutorialOverlay/Bubble")}}) {
        EXPECT_TRUE(UI::GuidePlacement::StandsWhole(std::span(&rect, 1), sight))
            << id << ": " << part << " off the screen or at its edge, at " << testing::PrintToString(rect);
        EXPECT_FALSE(Meets(rect, sight.Lit, sight.Clearance)) << id << ": " << part << " at what the step lights";
        EXPECT_LT(ShareUnder(rect, sight.Named), UI::GuidePlacement::NamedSliver)
            << id << ": " << part << " over what the step names";
        for (const auto& [what, shown, beside] : featured) {
            EXPECT_FALSE(Meets(rect, shown, sight.Clearance)) << id << ": " << part << " at " << what->GetName();
        }
    }
    // She stands near what she lights, where the screen leaves her room so near: the eye goes from her words to what
    // they name, not across a wide screen.
    if (const std::optional<Rect> room = RoomNearTheLit()) {
        const std::array stood{ScreenRectOf("TutorialOverlay/Guide"), ScreenRectOf("TutorialOverlay/Bubble")};
        const float unit = sight.Clearance / UI::GuidePlacement::ClearanceUnits;
        ADD_FAILURE() << id << ": she stands " << UI::GuidePlacement::DistanceFrom(stood, sight.Lit) / unit
                      << " canvas units from what she lights, at " << testing::PrintToString(stood[0]) << " and "
                      << testing::PrintToString(stood[1]) << ", where room for her as she stands was free within "
                      << UI::GuidePlacement::NearUnits << " of it at " << testing::PrintToString(*room);
    }
    // Her words' box has a frame of its own, which cuts off no gold corner of a sheet of parchment, a dialog's or a
    // panel's such as a goal's details.
    const Rect words = ScreenRectOf("TutorialOverlay/Bubble");
    // Each such sheet is one whose corners her placement keeps off (Kit::Framed): else she may stand over one where no
    // play of these journeys happens to put her.
    for (const Rect& sheet : GoldCorneredSheets(sight.Overlay)) {
        EXPECT_FALSE(UI::GuidePlacement::MeetsACorner(words, sheet, sight))
            << id << ": her words over a corner of a dialog's sheet at " << testing::PrintToString(sheet) << ", at "
            << testing::PrintToString(words);
        const auto isThis = [&sheet](const Rect& known) {
            return glm::all(glm::lessThan(glm::abs(known.Min() - sheet.Min()), Vec2{1})) &&
                   glm::all(glm::lessThan(glm::abs(known.Max() - sheet.Max()), Vec2{1}));
        };
        EXPECT_TRUE(std::ranges::any_of(sight.Sheets, isThis))
            << id << ": her placement does not know the gold corners of the sheet at " << testing::PrintToString(sheet);
    }
    // Her words read as lines, not as a column of single words stacked at the screen's edge.
    const int lines = UI::TutorialOverlayUI::Find()->CountLinesOfWords();
    const int characters = overlay->CountCharactersOfWords();
    EXPECT_TRUE(lines <= 2 || characters >= UI::TutorialOverlayUI::SoundMeasure * lines)
        << id << ": her words wrap to a column of " << lines << " lines for " << characters << " characters, "
        << ScreenRectOf("TutorialOverlay/Bubble").Width << " pixels wide";
    // Never on more lines than read well: where no place left in sight what must be seen with them on fewer, as on a
    // narrow strip beside a dialog, her words are ours to shorten.
    if (lines > UI::TutorialOverlayUI::MostLines) {
        const std::optional<Rect> room = RoomForHerWordsOnFewerLines();
        ADD_FAILURE() << id << ": her words take " << lines << " lines for " << characters << " characters, "
                      << ScreenRectOf("TutorialOverlay/Bubble").Width << " pixels wide, "
                      << (room ? fmt::format("where room for her with them on {} lines over her head was free at ({}, "
                                             "{}, {} x {})",
                                             UI::TutorialOverlayUI::MostLines, room->X, room->Y, room->Width,
                                             room->Height)
                               : std::string("and no room is left for them on fewer"));
    }
    // The arrow rests on the light round its target, whose edge may touch what stands beside it, but it hides neither
    // what is featured nor what tells what the target or a thing beside it is, such as a card's stars or a hero's
    // rarity; and it meets nothing of what stands beside the lit one as its like, such as the next card of the build
    // list or the next item slot, at which it would seem to point.
    const Rect arrow = overlay->GetArrowArea();
    for (const auto& [what, shown, beside] : featured) {
        EXPECT_LT(ShareUnder(arrow, shown), UI::GuidePlacement::ArrowSliver)
            << id << ": her arrow over " << what->GetName();
        EXPECT_FALSE(beside && Meets(arrow, shown, 0))
            << id << ": her arrow at " << what->GetName() << " beside the one that she lights, at "
            << testing::PrintToString(arrow);
    }
    // A thing that tells is seen by each of its words and pictures, not as one: a word at the end of a long row, such
    // as the party's "Sort by" before its tabs, is a small share of the row.
    for (const auto& [what, shown, beside] : overlay->FindTelling()) {
        for (const auto& [part, drawn] : DrawnPartsOf(*what, shown)) {
            EXPECT_LT(ShareUnder(overlay->GetArrowArea(), drawn), UI::GuidePlacement::ArrowSliver)
                << id << ": her arrow over what tells what a thing is, " << part->GetName() << " of "
                << what->GetName();
        }
    }
}

std::optional<Rect> GuidedJourney::RoomForHerWordsOnFewerLines() const
{
    using UI::TutorialOverlayUI;
    const TutorialOverlayUI* overlay = TutorialOverlayUI::Find();
    Text* words = overlay && overlay->DialogText ? overlay->DialogText->GetObject().GetComponent<Text>() : nullptr;
    if (!words) {
        return std::nullopt;
    }
    // Her words' own measure: the narrowest width, in her canvas's units, at which they take MostLines lines, and what
    // her box keeps round them.
    const RectTransform& wordsRect = *RectTransform::Of(words->GetObject());
    const Rect shownWords = wordsRect.GetScreenRect();
    const Rect box = ScreenRectOf("TutorialOverlay/Bubble");
    const float pixels = shownWords.Width / wordsRect.GetSize().x;
    const Vec2 around = (box.Size() - shownWords.Size()) / pixels;
    const float line = words->MeasureHeight(OneLine).Snug;
    const auto fits = [&](float width) {
        return words->MeasureHeight(width).Snug <= line * (static_cast<float>(TutorialOverlayUI::MostLines) + 0.5f);
    };
    float wide = TutorialOverlayUI::BubbleWidth - around.x;
    if (!fits(wide)) {
        return std::nullopt;
    }
    for (float narrow = 0; wide - narrow > 1;) {
        const float tried = (narrow + wide) / 2;
        (fits(tried) ? wide : narrow) = tried;
    }
    // Over her head they are never narrower than there.
    const Vec2 wordsBox = Vec2{std::max(wide + around.x, TutorialOverlayUI::OverheadBubbleWidth),
                               words->MeasureHeight(wide).Snug + around.y} *
                          pixels;
    const Vec2 figure = ScreenRectOf("TutorialOverlay/Guide").Size();
    const Vec2 whole{std::max(figure.x, wordsBox.x), figure.y + TutorialOverlayUI::GuideGap * pixels + wordsBox.y};
    // She weighs places so far apart; a room that holds her and her words grown by half that holds one of them.
    const UI::GuidePlacement::Sight sight = overlay->GetSight();
    const float unit = sight.Clearance / UI::GuidePlacement::ClearanceUnits;
    const float grown = TutorialOverlayUI::PlaceSpacing / 2 * unit;
    const Vec2 screen = Display::Instance().GetSize();
    for (float y = 0; y + whole.y <= screen.y; y += grown / 2) {
        for (float x = 0; x + whole.x <= screen.x; x += grown / 2) {
            const float middle = x + whole.x / 2;
            const std::array place{
                Rect{middle - figure.x / 2, y, figure.x, figure.y}.Expanded(grown),
                Rect{middle - wordsBox.x / 2, y + whole.y - wordsBox.y, wordsBox.x, wordsBox.y}.Expanded(grown)};
            if (UI::GuidePlacement::LeavesInSight(place, sight)) {
                return Rect{x, y, whole.x, whole.y};
            }
        }
    }
    return std::nullopt;
}

std::optional<Rect> GuidedJourney::RoomNearTheLit() const
{
    const UI::TutorialOverlayUI* overlay = UI::TutorialOverlayUI::Find();
    const UI::GuidePlacement::Sight sight = overlay ? overlay->GetSight() : UI::GuidePlacement::Sight{};
    const std::array stood{ScreenRectOf("TutorialOverlay/Guide"), ScreenRectOf("TutorialOverlay/Bubble")};
    if (sight.Lit.IsEmpty() || UI::GuidePlacement::DistanceFrom(stood, sight.Lit) <= sight.Near) {
        return std::nullopt;
    }
    // She weighs places so far apart; a room that holds her grown by half that holds one of them, which lies no
    // farther from the light than the room's edge by more than twice the spacing.
    const float unit = sight.Clearance / UI::GuidePlacement::ClearanceUnits;
    const float grown = UI::TutorialOverlayUI::PlaceSpacing / 2 * unit;
    const Rect whole = stood[0].United(stood[1]);
    const Vec2 screen = Display::Instance().GetSize();
    const Rect lit = sight.Lit;
    for (float y = std::max(0.0f, lit.Y - sight.Near - whole.Height); y <= std::min(screen.y, lit.Max().y + sight.Near);
         y += grown / 2) {
        for (float x = std::max(0.0f, lit.X - sight.Near - whole.Width);
             x <= std::min(screen.x, lit.Max().x + sight.Near); x += grown / 2) {
            const Vec2 by = Vec2{x, y} - whole.Min();
            const std::array place{stood[0].Moved(by).Expanded(grown), stood[1].Moved(by).Expanded(grown)};
            if (UI::GuidePlacement::DistanceFrom(place, lit) <= sight.Near - 4 * grown &&
                UI::GuidePlacement::LeavesCornersInSight(place, sight)) {
                return whole.Moved(by);
            }
        }
    }
    return std::nullopt;
}

bool GuidedJourney::WouldLeaveInSight(std::span<const Rect> rectangles) const
{
    const UI::TutorialOverlayUI* overlay = UI::TutorialOverlayUI::Find();
    if (!overlay) {
        throw Drive::DriveError("no guide on screen");
    }
    return UI::GuidePlacement::LeavesInSight(rectangles, overlay->GetSight());
}

void GuidedJourney::ExpectTheCardsReadableBeside()
{
    // The cards of the build list, the offers of a shop, the goals of the goals' list, a hero's item slots and his
    // moves, and the places of the training yard and the infirmary, each as its list shows it; and a goal's details,
    // a card by itself.
    std::vector<const SceneObject*> shownLists;
    for (const char* name : {"BuildList", "Slots", "GoalList", "Equipment", "HeroPopup/Abilities"}) {
        for (const SceneObject* list : Drive::FindAll(name)) {
            if (Drive::IsShown(*list)) {
                shownLists.push_back(list);
            }
        }
    }
    // Those are judged once her place has settled. The places of the yard and the infirmary are judged where she
    // stands: every step over them is judged by ExpectTheGuideStandsClear first, which lets her settle.
    const bool settles = !shownLists.empty();
    for (const SceneObject* list : Drive::FindAll("Places")) {
        if (Drive::IsShown(*list)) {
            shownLists.push_back(list);
        }
    }
    std::vector<const SceneObject*> shownCards;
    for (const SceneObject* card : Drive::FindAll("InfoBox")) {
        if (Drive::IsShown(*card)) {
            shownCards.push_back(card);
        }
    }
    if (shownLists.empty()) {
        return;
    }
    if (settles) {
        Wait(GuideSettles);
    }
    const UI::TutorialOverlayUI& overlay = *UI::TutorialOverlayUI::Find();
    const float clearance = overlay.GetSight().Clearance;
    const SceneObject* lit = overlay.GetLitTarget();
    const std::string step = overlay.GetCurrentStep() ? overlay.GetCurrentStep()->GetStepID() : "";
    const Rect arrow = overlay.GetArrowArea();
    int seen = 0;
    const auto judge = [&](const SceneObject& entry, const Rect& shown, const SceneObject* list) {
        const SceneObject* name = entry.Find("Title") ? entry.Find("Title") : entry.Find("Name");
        const std::string said =
            fmt::format("{} {}", entry.GetName(), name ? Drive::OwnText(*name).value_or("") : std::string());
        // The one that holds what she lights is what her step names, of which a sliver may lie under her; but her
        // arrow, which rests on the light round what she lights, leaves in sight all else that the card says, its
        // name, its picture, its time and its price alike, since her words are about all of it.
        if (lit && lit->IsWithin(entry)) {
            for (const auto& [part, drawn] : WordsAndPicturesOf(entry, shown)) {
                EXPECT_FALSE(!part->IsWithin(*lit) && ShareUnder(arrow, drawn) >= UI::GuidePlacement::ArrowSliver)
                    << step << ": her arrow over " << part->GetName() << " of " << said << " that she lights, at "
                    << testing::PrintToString(arrow);
            }
            return;
        }
        ++seen;
        for (const char* part : {"TutorialOverlay/Guide", "TutorialOverlay/Bubble"}) {
            EXPECT_FALSE(Meets(ScreenRectOf(part), shown, clearance))
                << step << ": " << part << " over " << said << ", at " << testing::PrintToString(shown);
        }
        // Nor does her arrow touch one beside the one that she lights: it would seem to point at that one.
        EXPECT_FALSE(lit && list && lit->IsWithin(*list) && Meets(arrow, shown, 0))
            << step << ": her arrow at " << said << ", at " << testing::PrintToString(shown);
    };
    for (const SceneObject* list : shownLists) {
        const Rect window = RectTransform::Of(*list)->GetScreenRect();
        const auto* scroll = list->GetComponent<ScrollView>();
        for (const auto& entry : (scroll ? scroll->GetContent().GetObject() : *list).GetChildren()) {
            const RectTransform* rect = RectTransform::Of(*entry);
            const Rect shown = rect ? rect->GetScreenRect().Intersection(window) : Rect{};
            if (Drive::IsShown(*entry) && !shown.IsEmpty()) {
                judge(*entry, shown, list);
            }
        }
    }
    for (const SceneObject* card : shownCards) {
        judge(*card, RectTransform::Of(*card)->GetScreenRect(), nullptr);
    }
    EXPECT_GE(seen, 2) << step << ": three cards in sight, or more";
}

void GuidedJourney::CloseTheLevelUp(std::string_view stepUnder)
{
    Until("PlayerLevelUpPopup");
    Wait(HighlightSettles);
    EXPECT_TRUE(UI::PopupRoot::Instance().IsShown<UI::PlayerLevelUpPopup>()) << "the level-up is on top";
    if (!stepUnder.empty()) {
        const UI::TutorialOverlayUI* overlay = UI::TutorialOverlayUI::Find();
        ASSERT_TRUE(overlay && UI::TutorialOverlayUI::IsShowingStep(stepUnder)) << stepUnder;
        EXPECT_TRUE(overlay->StandsAsideForAScreen()) << stepUnder << ": the guide stands over the level-up";
        EXPECT_FALSE(IsShown("TutorialOverlay/Guide")) << stepUnder << ": her figure over the level-up";
    }
    if (CanTap("PlayerLevelUpPopup/Skip")) {
        Tap("PlayerLevelUpPopup/Skip");
    }
    Until("PlayerLevelUpPopup/Continue");
    Tap("PlayerLevelUpPopup/Continue");
    UntilGone("PlayerLevelUpPopup");
    // A story that waited for it is told next, and she comes back after that.
    if (UI::DialogueUI::IsAnyDialogueDue()) {
        Until("DialogueScreen/Skip");
        SkipDialogues();
    }
    if (!stepUnder.empty()) {
        UntilStep(stepUnder);
        EXPECT_FALSE(UI::TutorialOverlayUI::Find()->StandsAsideForAScreen()) << stepUnder << ": she is not back";
        EXPECT_TRUE(IsShown("TutorialOverlay/Guide")) << stepUnder << ": she is not back";
    }
}

void GuidedJourney::UntilStep(std::string_view id)
{
    WaitUntil([id] { return UI::TutorialOverlayUI::IsShowingStep(id); }, id);
    Wait(HighlightSettles);
}

void GuidedJourney::UntilStepInFight(std::string_view id)
{
    for (float waited = 0; !UI::TutorialOverlayUI::IsShowingStep(id); waited += DialoguePoll) {
        ASSERT_LT(waited, StepInFightPatience) << id;
        if (CanTap("DialogueScreen/Skip")) {
            Tap("DialogueScreen/Skip");
        }
        Wait(DialoguePoll);
    }
    Wait(HighlightSettles);
}

Vec2 GuidedJourney::Highlight() const
{
    return ScreenRectOf("TutorialOverlay/Highlight/Cutout").Center();
}

Vec2 GuidedJourney::ArrowTip() const
{
    const UI::TutorialOverlayUI* overlay = UI::TutorialOverlayUI::Find();
    if (!overlay || !IsShown("TutorialOverlay/Arrow")) {
        throw Drive::DriveError("the guide shows no arrow");
    }
    return overlay->GetArrowTip();
}

void GuidedJourney::SkipDialogues()
{
    for (int tries = 0; tries < MostDialogues && CanTap("DialogueScreen/Skip"); ++tries) {
        Tap("DialogueScreen/Skip");
        Wait(HighlightSettles);
    }
}

bool GuidedJourney::Completed(std::string_view chapter)
{
    return Onboarding::TutorialManager::Instance().IsChapterCompleted(chapter);
}

void GuidedJourney::StartWithout(std::string_view save, std::string_view changes,
                                 std::initializer_list<std::string_view> guidedChapters)
{
    StartFrom(save, changes);
    UntilBase();
    ForgetChapters(guidedChapters);
}

void GuidedJourney::ForgetChapters(std::initializer_list<std::string_view> guidedChapters)
{
    using Onboarding::TutorialManager;
    auto chapters = ParseJson<std::vector<std::string>>(
        SaveData::Instance().ReadDataAsString(TutorialManager::CompletedChaptersSaveKey));
    for (const std::string_view chapter : guidedChapters) {
        std::erase(chapters, chapter);
    }
    SaveData::Instance().WriteData(TutorialManager::CompletedChaptersSaveKey, WriteJson(chapters));
    Restart();
    UntilBase();
    if (IsShown("PlayerLevelUpPopup")) {
        Tap("PlayerLevelUpPopup/Continue");
    }
}

} // namespace Qel::Testing
