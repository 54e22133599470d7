// The fixture for tests that boot the real game and play it. docs/testing.md shows how.
#pragma once

#include "drive/driver.h"
#include "engine/assets/content.h"
#include "foundation/files.h"

#include <gmock/gmock.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

namespace Qel::Testing {

class Journey : public testing::Test, public Drive::Driver {
public:
    /// Writes the picture to PicturePath(name), and fails the test if it has faults.
    Bitmap Shot(std::string_view name);
    /// Fails the test where a text of `object` is drawn smaller than a caption, the smallest that reads, counting the
    /// scales of `object` and of its parents up to `screen`, the screen that it is part of.
    void ExpectReadable(const SceneObject& object, const SceneObject& screen);
    /// Checks a row that scrolls across, at `row`, of `cards` on `screen`: at least `leastInSight` are in sight, every
    /// one in sight is whole and reads, and the arrow at the row's end covers none of
    /// them; tapped, the arrows take the row to its last card and back to its first; drawn along, the row brings its
    /// last card whole into sight and its arrow goes.
    void ExpectEveryCardOfARowInReach(std::string_view row, const std::vector<const SceneObject*>& cards,
                                      const SceneObject& screen, int leastInSight);
    /// Fails the test where the tiles at `row`, in a row that scrolls across, all fit in sight but do not stand in its
    /// middle, under their heading.
    void ExpectAShortRowInTheMiddle(std::string_view row);
    /// Fails the test where the home or back button, which must be showing, lies over a control or a text of the
    /// screens beneath them, or over the balances.
    void ExpectTheNavigationButtonsCoverNothing();
    /// A point of `within`, in screen pixels, where a tap reaches the object at `path` itself rather than anything over
    /// it or in it, such as a bare stretch of a map between its markers; none where there is no such point.
    std::optional<Vec2> SpotThatReaches(std::string_view path, Rect within);
    /// Starts from the save and plays at 16:9, at the squarest screen that the game holds and at the widest, in
    /// turn: the shapes at which to try a layout.
    void AtEveryScreenShape(std::string_view save, const std::function<void()>& play)
    {
        AtEveryScreenShape(save, "{}", play);
    }
    /// The same, with `changes` laid over the save as StartFrom lays them.
    void AtEveryScreenShape(std::string_view save, std::string_view changes, const std::function<void()>& play);
    /// Opens a layer over a screen by a tap on `opener`, and goes back from it twice over, by the back key and then by
    /// the way back on screen: each back must close `layer` alone and leave `under` in sight.
    void ExpectABackClosesOnly(std::string_view opener, std::string_view layer, std::string_view under);
    /// How a game ends on the screen it shows: closed by the player, killed (nothing more reaches the backend), or
    /// paused, as a phone's game is sent away, and then killed.
    enum class GameEnd { Closed, Killed, PausedAndKilled };
    void EndTheGame(GameEnd end);
    /// Gives the fight under way up, and declines the second chance where it is offered, until the defeat's screen
    /// shows.
    void GiveUpTheFight();
    /// Skips through a win screen's results and rewards until they can be claimed.
    void SkipToTheClaim();
    /// Fails where the base's camera shows anything beyond the painting of its map, which would be a band of night.
    void ExpectTheBaseShowsOnlyItsPainting();
    /// Fails where a fighter's health bar or status icons show while a screen of the fight's own, such as its result,
    /// covers it, or where the edge of that screen's sheet cuts a fighter's body.
    void ExpectTheFightersHidden();
    /// Gives the next starts a content folder in which one table is `text`, or is missing, and the rest is shipped.
    void ReplaceTable(const std::string& file, std::optional<std::string> text);

protected:
    /// A test that has failed leaves a picture and an outline of its last screen.
    void TearDown() override;

    const std::filesystem::path ShippedContent = std::filesystem::absolute(Content::GetRoot());

private:
    Files::TemporaryFolder ContentCopies;
    int Copies = 0;
};

/// A size of screen and the language that the device speaks, for a journey played at several of each.
using ScreenAndLanguage = std::tuple<Vec2, const char*>;
/// Names a case of such a journey, such as "1280x720es".
std::string ScreenName(const testing::TestParamInfo<ScreenAndLanguage>& info);

} // namespace Qel::Testing

namespace Qel {
using namespace std::chrono_literals;
using Testing::Journey;
} // namespace Qel
