/*
 * Carries out the checks and moves that game-playing tests share: it starts the game from a save,
 * taps and waits as a player would, then measures what stands on the screen. Most checks compare
 * screen rectangles in pixels or ask which object a tap would reach, so they judge the state at
 * the moment of the call and need a running game with the right screen up. Launch holds the
 * settings for the next start, its size and content folder, and some methods change it before
 * starting. Failures are mostly recorded without stopping the test, and the teardown then pictures
 * the last screen before the game is quit.
 */
#include "support/journey.h"

#include "drive/inspection.h"
#include "engine/render/png.h"
#include "engine/scene/scenes.h"
#include "engine/ui/image.h"
#include "engine/ui/pointer_router.h"
#include "engine/ui/push_button.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_view.h"
#include "engine/ui/text.h"
#include "engine/ui/world_canvas.h"
#include "engine/world/ground_camera.h"
#include "game/base/map/camera_control.h"
#include "game/combat/managers/combat_manager.h"
#include "game/combat/managers/combat_manager_spawner.h"
#include "support/engine_test.h"
#include "support/painted.h"

#include <fmt/format.h>

#include <algorithm>
#include <ranges>

namespace Qel::Testing {
namespace {

/// The parchment of the screens over a fight, and what every fighter's body is drawn from.
constexpr std::string_view SheetArt = "ui/panel_dialog";
// A prefix of the address, whereas the sheet's address above has to match whole.
constexpr std::string_view FighterArt = "fighters/";

} // namespace

Bitmap Journey::Shot(std::string_view name)
{
    return SavePicture(PicturePath(name));
}

// Multiplies the horizontal scales from the object upwards, stopping before the screen, whose own
// scale is left out. A font of 30 under one parent scaled to 0.5 counts as 15 and fails.
void Journey::ExpectReadable(const SceneObject& object, const SceneObject& screen)
{
    constexpr float CaptionSize = 24;
    float scale = 1;
    for (const SceneObject* step = &object; step && step != &screen; step = step->GetParent()) {
        scale *= step->GetLocalScale().x;
    }
    for (Text* text : object.GetComponentsInChildren<Text>()) {
        EXPECT_GE(text->GetShownFontSize() * scale, CaptionSize) << text->GetText() << " is too small to read";
    }
}

// Probes the centres of an 8 by 8 grid, column by column, and returns the first that hits. Across
// a width of 80 from X = 0 the columns lie at 5, 15 and so on to 75, so no probe falls on the very
// edge of the rectangle.
std::optional<Vec2> Journey::SpotThatReaches(std::string_view path, Rect within)
{
    constexpr int Steps = 8;
    const SceneObject& target = Find(path);
    for (int column = 0; column < Steps; ++column) {
        for (int row = 0; row < Steps; ++row) {
            const Vec2 point{within.X + within.Width * (static_cast<float>(column) + 0.5f) / Steps,
                             within.Y + within.Height * (static_cast<float>(row) + 0.5f) / Steps};
            // Compares identity, so a marker inside the target or a cover above it that would take
            // the tap rules the point out.
            if (PointerRouter::Instance().FindClickTargetAt(point) == &target) {
                return point;
            }
        }
    }
    return std::nullopt;
}

void Journey::ExpectTheNavigationButtonsCoverNothing()
{
    std::vector<std::pair<std::string, Rect>> buttons;
    for (const char* name : {"HomeButton", "NavigationBackButton"}) {
        if (IsShown(name)) {
            buttons.emplace_back(name, ScreenRectOf(name));
        }
    }
    // With a button missing, the loop below would have less to compare and could pass without
    // proving anything.
    ASSERT_EQ(buttons.size(), 2U) << "the home and back buttons show";
    const SceneObject& navigation = Find("Navigation");
    // Backdrops that catch a tap anywhere stand behind everything; what the buttons may cover is shorter.
    const float tallest = Launch.Size.y / 2;
    int looked = 0;
    // The lambda is handed itself as its first argument, since it has no name of its own to
    // recurse by.
    const auto look = [&](const auto& self, const SceneObject& object) -> void {
        // Leaving here drops the whole subtree: the buttons' own, which would overlap themselves,
        // and hidden ones.
        if (&object == &navigation || !Drive::IsShown(object)) {
            return;
        }
        const RectTransform* rect = RectTransform::Of(object);
        if (rect && (object.GetComponent<PushButton>() || object.GetComponent<Text>())) {
            const Rect shown = rect->GetScreenRect();
            if (shown.Height < tallest) {
                ++looked;
                for (const auto& [name, button] : buttons) {
                    EXPECT_FALSE(button.Overlaps(shown))
                        << name << " lies over " << object.GetName() << " " << Drive::OwnText(object).value_or("");
                }
            }
        }
        for (const auto& child : object.GetChildren()) {
            self(self, *child);
        }
    };
    for (const SceneObject* tree : Scenes::Instance().GetTopLevelObjects()) {
        look(look, *tree);
    }
    // Guards against an empty pass: without it, a screen that had not yet been built would count
    // as uncovered.
    EXPECT_GT(looked, 10) << "the screen's controls were looked at";
}

void Journey::ExpectAShortRowInTheMiddle(std::string_view row)
{
    const SceneObject& items = Find(row);
    const ScrollView* view = items.GetComponentInParent<ScrollView>();
    ASSERT_TRUE(view) << row << " does not scroll";
    const Rect shown = view->GetViewport().GetScreenRect();
    Rect tiles;
    for (const auto& child : items.GetChildren()) {
        if (const RectTransform* tile = RectTransform::Of(*child); tile && child->IsActive()) {
            tiles = tiles.United(tile->GetScreenRect());
        }
    }
    ASSERT_FALSE(tiles.IsEmpty()) << row << " is empty";
    // A row wider than its viewport has to scroll and has no middle to stand in, so the check
    // below would mean nothing for it.
    ASSERT_LT(tiles.Width, shown.Width) << row << " holds more than it shows";
    EXPECT_NEAR(tiles.Center().x, shown.Center().x, 1)
        << row << ": the tiles stand from " << tiles.X << " to " << tiles.Max().x << " in a row from " << shown.X
        << " to " << shown.Max().x;
}

// The order matters: the checks at rest and the taps on the forward arrow expect the row at its
// start, and the taps back return it there so that the drags have the full way to go.
void Journey::ExpectEveryCardOfARowInReach(std::string_view row, const std::vector<const SceneObject*>& cards,
                                           const SceneObject& screen, int leastInSight)
{
    ASSERT_FALSE(cards.empty());
    const std::string more = fmt::format("{}/MoreAfter", row);
    // Measured anew at each call, because the cards move as the row scrolls.
    const auto shown = [&cards](std::size_t index) { return RectTransform::Of(*cards[index])->GetScreenRect(); };
    const auto inSight = [&](std::size_t index) { return shown(index).Overlaps(ScreenRectOf(row)); };
    const auto whole = [&](std::size_t index) { return shown(index).Intersection(ScreenRectOf(row)) == shown(index); };
    int wholeInSight = 0;
    for (std::size_t index = 0; index < cards.size(); ++index) {
        ExpectReadable(*cards[index], screen);
        // A card may be whole or wholly out of sight, but nothing between.
        EXPECT_TRUE(whole(index) || !inSight(index)) << "card " << index << " is cut";
        wholeInSight += whole(index) ? 1 : 0;
    }
    EXPECT_GE(wholeInSight, leastInSight) << "too few are in sight at once";
    ASSERT_TRUE(IsShown(more)) << "an arrow says that more lie further along";
    for (std::size_t index = 0; index < cards.size(); ++index) {
        // The arrow may reach over a card in sight by less than half its own width: one 40 wide
        // may overlap by 39 percent, not by 50.
        EXPECT_TRUE(!inSight(index) ||
                    ScreenRectOf(more).Intersection(shown(index)).Width < ScreenRectOf(more).Width / 2)
            << "the arrow covers card " << index;
    }
    // The arrows look as if they could be tapped, so they take taps: along to the last card, and back to the first.
    const std::string less = fmt::format("{}/MoreBefore", row);
    // As many taps as there are cards is the limit, so an arrow that does nothing ends in the
    // failure below rather than in an endless loop. The wait lets the row move before it is
    // measured again.
    for (std::size_t tap = 0; tap < cards.size() && !whole(cards.size() - 1); ++tap) {
        Tap(more);
        Wait(0.5f);
    }
    EXPECT_TRUE(whole(cards.size() - 1)) << "taps on the arrow bring the last card into sight";
    EXPECT_FALSE(IsShown(more));
    for (std::size_t tap = 0; tap < cards.size() && !whole(0); ++tap) {
        Tap(less);
        Wait(0.5f);
    }
    EXPECT_TRUE(whole(0)) << "taps on the arrow back bring the first card into sight again";
    EXPECT_FALSE(IsShown(less));
    // Each drag pulls three card widths to the left from the row's middle. The count is bounded
    // for the same reason as the taps.
    for (int drag = 0; drag < 2 * static_cast<int>(cards.size()) && !whole(cards.size() - 1); ++drag) {
        DragFrom(ScreenRectOf(row).Center(), {-shown(0).Width * 3, 0});
    }
    Wait(0.5f);
    EXPECT_TRUE(whole(cards.size() - 1)) << "the last card comes into sight";
    EXPECT_FALSE(IsShown(more));
}

// The second round taps the opener again, so the first way back must also leave the opener within
// reach.
void Journey::ExpectABackClosesOnly(std::string_view opener, std::string_view layer, std::string_view under)
{
    for (const bool byKey : {true, false}) {
        SCOPED_TRACE(byKey ? "the back key" : "the way back on screen");
        Tap(opener);
        Until(layer);
        if (byKey) {
            Back();
        } else {
            Tap("NavigationBackButton");
        }
        Step(2);
        EXPECT_FALSE(IsShown(layer)) << layer << " stays open";
        EXPECT_TRUE(IsShown(under)) << under << " does not stand again under " << layer;
    }
}

// The size is set before each start, and each game is quit before the next. A fatal assertion
// inside `play` only leaves `play`, so the other shapes are still tried. Launch keeps the last
// size, 2520x1080, afterwards.
void Journey::AtEveryScreenShape(std::string_view save, std::string_view changes, const std::function<void()>& play)
{
    for (const Vec2 size : {Vec2(1280, 720), Vec2(1024, 768), Vec2(2520, 1080)}) {
        SCOPED_TRACE(fmt::format("{}x{}", size.x, size.y));
        Launch.Size = size;
        StartFrom(save, changes);
        play();
        Quit();
    }
}

void Journey::EndTheGame(GameEnd end)
{
    switch (end) {
    case GameEnd::Closed:
        Quit();
        return;
    case GameEnd::PausedAndKilled:
        Pause();
        // A paused game is killed too; the pause has to come first, while the game still runs.
        [[fallthrough]];
    case GameEnd::Killed:
        Kill();
        return;
    }
}

// Each pass tries both controls, since a tap on one may bring up the other, and stops as soon as
// the claim can be tapped. Twenty passes bound the loop.
void Journey::SkipToTheClaim()
{
    for (int tap = 0; tap < 20 && !CanTap("WinScreen/Claim"); ++tap) {
        for (const char* control : {"WinScreen/Skip", "WinScreen/Next"}) {
            if (CanTap(control)) {
                Tap(control);
            }
        }
        Wait(0.5f);
    }
    Until("WinScreen/Claim");
}

// Gives up through the combat manager itself rather than by a control, then polls up to 240 times,
// 0.25 apart, which makes 60 in sum. The offer is looked for in each pass because it may come up
// late or not at all.
void Journey::GiveUpTheFight()
{
    Find("CombatScene").RequireComponent<Combat::CombatManagerSpawner>().CombatManager->GiveUp();
    for (int step = 0; step < 240 && !IsShown("LoseScreen"); ++step) {
        if (IsShown("RecoveryUI/GiveUp")) {
            Tap("RecoveryUI/GiveUp");
        }
        Wait(0.25f);
    }
    Until("LoseScreen");
}

void Journey::ExpectTheBaseShowsOnlyItsPainting()
{
    const Base::CameraControl& camera = *Base::CameraControl::Find();
    const WorldView view = camera.MainCamera->GetView();
    const Rect painting = camera.Painting;
    // Projects two opposite corners of the painting to the screen. The painting's Y is divided by
    // DepthRise to give a depth on the ground, the third coordinate, while the height stays 0.
    const Rect shown = Rect::FromCorners(view.ToScreen({painting.X, 0, painting.Y / view.DepthRise}),
                                         view.ToScreen({painting.Max().x, 0, painting.Max().y / view.DepthRise}));
    const Vec2 screen = Launch.Size;
    // The projected painting must reach every screen edge, with half a pixel allowed for rounding:
    // at 1280 wide, from 0.5 or less to 1279.5 or more.
    EXPECT_LE(shown.X, 0.5f);
    EXPECT_LE(shown.Y, 0.5f);
    EXPECT_GE(shown.Max().x, screen.x - 0.5f);
    EXPECT_GE(shown.Max().y, screen.y - 0.5f);
}

void Journey::ExpectTheFightersHidden()
{
    for (const WorldCanvas* canvas : Find("CombatScene/Fighters").GetComponentsInChildren<WorldCanvas>()) {
        const SceneObject& marks = canvas->GetObject();
        const auto pictures = marks.GetComponentsInChildren<Image>();
        // An active canvas may still draw nothing, so it counts only if some picture on it is
        // enabled, shown and not fully transparent.
        const bool drawn = std::ranges::any_of(pictures, [](const Image* picture) {
            return picture->IsEnabled() && picture->GetColor().A > 0 && Drive::IsShown(picture->GetObject());
        });
        if (canvas->IsEnabled() && Drive::IsShown(marks) && drawn) {
            // Named by the fighter's slot and the slot's part that holds it, its health bar or its status icons.
            const SceneObject* part = &marks;
            // Climbs until the grandparent is "Fighters". From Fighters/A/B/C it stops at B, and
            // the message reads "A's B".
            while (part->GetParent() && part->GetParent()->GetParent() &&
                   part->GetParent()->GetParent()->GetName() != "Fighters") {
                part = part->GetParent();
            }
            ADD_FAILURE() << part->GetParent()->GetName() << "'s " << part->GetName()
                          << " shows beside the screen over the fight";
        }
    }
    // From the front back: a fighter drawn before the sheet, part under it and part beside it.
    const std::vector<PaintedSprite> painted = PaintedSprites();
    // Searching from the back of the list finds the sheet painted last, the frontmost one. Without
    // a sheet there is no edge to cut anything.
    const auto sheet = std::ranges::find(painted | std::views::reverse, std::string(SheetArt), &PaintedSprite::Address);
    if (sheet == painted.rend()) {
        return;
    }
    for (auto drawn = std::next(sheet); drawn != painted.rend(); ++drawn) {
        const Rect under = drawn->Bounds.Intersection(sheet->Bounds);
        // Only a partial overlap fails: a body wholly beneath the sheet is hidden, and one that
        // does not meet it stands free. A body 100 wide with 40 under the sheet is cut.
        if (drawn->Address.starts_with(FighterArt) && under.Width > 0 && under.Height > 0 && under != drawn->Bounds) {
            ADD_FAILURE() << drawn->Address << " is cut by the edge of the sheet over the fight";
        }
    }
}

// GoogleTest accepts only letters, digits and underscores in these names, so the sizes must be
// whole numbers: a fraction would bring in a dot.
std::string ScreenName(const testing::TestParamInfo<ScreenAndLanguage>& info)
{
    return fmt::format("{}x{}{}", std::get<0>(info.param).x, std::get<0>(info.param).y, std::get<1>(info.param));
}

// Builds a new numbered folder for each call, always from the shipped content, so a second call
// does not keep the table that the first one replaced.
void Journey::ReplaceTable(const std::string& file, std::optional<std::string> text)
{
    namespace fs = std::filesystem;
    const fs::path copy = ContentCopies.GetPath() / std::to_string(++Copies);
    fs::create_directories(copy / "tables");
    for (const fs::path folder : {"", "tables"}) {
        for (const auto& entry : fs::directory_iterator(ShippedContent / folder)) {
            const fs::path name = entry.path().filename();
            // "tables" is a real folder in the copy, not a link, so that a table written there
            // stays out of the shipped content. The replaced file is not linked either, which
            // alone makes it missing when no text is given.
            if (name != "tables" && name != file) {
                fs::create_symlink(entry.path(), copy / folder / name);
            }
        }
    }
    if (text) {
        Files::WriteAtomically(copy / "tables" / file, *text);
    }
    Launch.ContentDir = copy;
}

void Journey::TearDown()
{
    // The picture and the outline need the screen, so they are taken before the game quits.
    if (HasFailure()) {
        const auto file =
            PicturePath(fmt::format("failed/{}", testing::UnitTest::GetInstance()->current_test_info()->name()));
        WritePng(Picture(), file);
        fmt::print("The last screen, pictured in {}:\n{}", file.string(), Drive::DescribeScreen());
    }
    Quit();
}

} // namespace Qel::Testing
