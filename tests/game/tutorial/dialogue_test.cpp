/*
 * Checks dialogues in two stages: how the manager turns rows of the "dialogues" table into lines
 * with a name, a side and a picture, and how the screen plays them. The screen's tests ask for a
 * dialogue over the bus and then tap through it or skip it. Its end is seen in two ways, by the
 * request's own callback and by the DialogueCompleted event, so that both can be held to one
 * report per dialogue. The last tests look at what lies around a dialogue, the scene behind it and
 * the interface that fades for it.
 */
#include "engine/ui/canvas.h"
#include "engine/ui/text.h"
#include "foundation/bus.h"
#include "game/events/tutorial_events.h"
#include "game/tutorial/dialogue_manager.h"
#include "game/tutorial/dialogue_ui.h"
#include "support/screen_test.h"

namespace Qel::UI {
namespace {

using Dialogue::DialogueCharacterSide;
using Dialogue::DialogueManager;
using testing::ElementsAre;

/// The lines' talkers, by side.
std::vector<std::pair<std::string, DialogueCharacterSide>> Talkers(std::string_view id)
{
    std::vector<std::pair<std::string, DialogueCharacterSide>> talkers;
    // The manager hands out lines that are already worked out, so these are the resolved name keys
    // and sides and not the raw columns.
    for (const auto& line : DialogueManager::Intance().GetProcessedDialogueData(id)) {
        talkers.emplace_back(line.NameKey, line.Side);
    }
    return talkers;
}

class DialogueManagerTest : public Testing::ScreenTest {};

TEST_F(DialogueManagerTest, TalkersTakeTheirSidesInTheOrderTheySpeak)
{
    Table("dialogues", R"({
      "talk": [{"Talker": "narrator", "Text": "a"}, {"Talker": "roadronin", "Text": "b"},
               {"Talker": "hexer", "Text": "c"}, {"Talker": "roadronin", "Text": "d"},
               {"Talker": "Someone", "Side": "Center", "Text": "e"}],
      "guide": [{"Talker": "tutorial", "Text": "a"}, {"Talker": "ch1", "Sprite": "ch1[idle]", "Text": "b"},
                {"Talker": "ch2", "Sprite": "ch2[idle]", "Text": "c"}]
    })");
    using enum DialogueCharacterSide;
    // The narrator has a side apart and uses up neither Left nor Right. The first other talker
    // gets Left, the next Right, and "roadronin" keeps Left on speaking again. A Side given in the
    // row wins, and an unknown talker's name passes through unchanged.
    EXPECT_THAT(Talkers("talk"), ElementsAre(std::pair{"narrator", Narrator}, std::pair{"hero.wren.name", Left},
                                             std::pair{"enemy.hexer.name", Right}, std::pair{"hero.wren.name", Left},
                                             std::pair{"Someone", Center}));
    // With nobody in the party, every generic talker is played by the same fallback hero, picture and all.
    const auto lines = DialogueManager::Intance().GetProcessedDialogueData("guide");
    // Sides alternate, so the third talker is back on Left. "ch1" and "ch2" become the same hero
    // and still stand on different sides, so the side does not follow from the resolved name.
    EXPECT_THAT(Talkers("guide"), ElementsAre(std::pair{"tutorial.name", Left}, std::pair{"hero.wren.name", Right},
                                              std::pair{"hero.wren.name", Left}));
    // The generic name in the picture is replaced, while the pose in brackets stays.
    EXPECT_EQ(lines[1].Sprite, "fighters/wren[idle]");
    EXPECT_FALSE(DialogueManager::Intance().IsValidDialogueId(""));
    EXPECT_FALSE(DialogueManager::Intance().IsValidDialogueId("nowhere"));
}

class DialogueScreenTest : public Testing::ScreenTest {
protected:
    DialogueScreenTest()
    {
        Table("dialogues", R"({
          "pair": [{"Talker": "tutorial", "Sprite": "guide/tansy_idle", "Text": "dialogue.01_01_arrival.2"},
                   {"Talker": "roadronin", "Sprite": "fighters/wren[idle]", "Text": "dialogue.01_01_arrival.3"}],
          "short": [{"Talker": "narrator", "Text": "dialogue.01_01_arrival.1"}]
        })");
        // The table is filled first, and the screen is there before any request goes out.
        Screen = Embed<DialogueUI>().Spawn().RequireComponent<DialogueUI>();
    }

    void Play(std::string id)
    {
        // The callback is tied to the fixture and counts only dialogues started through Play.
        Bus::Publish(Events::ShowDialogue{.Id = std::move(id), .OnDone = {*this, [this] { ++Ends; }}});
    }

    int Visible(std::string_view box) const { return Find(box).RequireComponent<Text>().GetVisibleCharacters(); }

    Ref<DialogueUI> Screen;
    int Ends = 0;
    // As a member initialiser this starts recording before the constructor's body runs, so no
    // completion is missed. The reference sees later events without being fetched again.
    std::vector<Events::DialogueCompleted>& Completed = Record<Events::DialogueCompleted>();
};

TEST_F(DialogueScreenTest, LinesAppearLetterByLetterATapHurriesThemAndTheEndIsReported)
{
    Play("pair");
    EXPECT_TRUE(Screen->IsDialogueActive());
    Until("LeftBox/Words");
    EXPECT_EQ(TextOf("LeftBox/Title"), "Tansy");
    // Long enough for some letters and too short for the whole line, which the two bounds below
    // depend on.
    Wait(0.3f);
    const int partly = Visible("LeftBox/Words");
    EXPECT_GT(partly, 0);
    EXPECT_LT(partly, static_cast<int>(TextOf("LeftBox/Words").size()));
    // A tap now only hurries the line, so nothing invites one yet.
    EXPECT_FALSE(IsShown("TapHint"));
    Shot("dialogue_speaking");

    Tap("DialogueWidget");
    // A line shown whole has this special value as its count, not its length.
    EXPECT_EQ(Visible("LeftBox/Words"), Text::AllCharacters);
    EXPECT_EQ(Screen->GetCurrentDialogueLineIndex(), 0);
    EXPECT_EQ(TextOf("TapHint"), "Tap to continue") << "a line hurried whole invites the tap that moves on";
    Tap("DialogueWidget");
    Until("RightBox/Words");
    EXPECT_EQ(TextOf("RightBox/Title"), "Wren");
    EXPECT_FALSE(IsShown("LeftBox"));
    EXPECT_FALSE(IsShown("TapHint"));
    // This time the line is left to finish by itself, without a tap.
    Wait(3);
    EXPECT_TRUE(IsShown("TapHint")) << "so does a line told whole";
    Shot("dialogue_told");
    // The last line being told does not end the dialogue; that takes one more tap.
    EXPECT_EQ(Ends, 0);
    Tap("DialogueWidget");
    EXPECT_FALSE(Screen->IsDialogueActive());
    EXPECT_EQ(Ends, 1);
    ASSERT_EQ(Completed.size(), 1u);
    EXPECT_EQ(Completed[0].Id, "pair");
}

TEST_F(DialogueScreenTest, SkipEndsItOnceAndAnUnknownIdEndsAtOnce)
{
    Play("pair");
    Until("LeftBox/Words");
    Tap("Skip");
    EXPECT_FALSE(Screen->IsDialogueActive());
    // One more frame, in which a second report of the same end would show.
    Step();
    EXPECT_EQ(Ends, 1);
    EXPECT_EQ(Completed.size(), 1u);

    // Nothing is played, but the callback and the event still come, so whoever waits for the end
    // is not left waiting.
    Play("nowhere");
    EXPECT_FALSE(Screen->IsDialogueActive());
    EXPECT_EQ(Ends, 2);
    ASSERT_EQ(Completed.size(), 2u);
    EXPECT_EQ(Completed[1].Id, "nowhere");
}

TEST_F(DialogueScreenTest, ADialogueAskedForByTheEndOfAnotherPlaysWhole)
{
    // The next dialogue is asked for from inside the end of the first, so the screen has to finish
    // closing one without wiping out the other.
    Bus::Publish(Events::ShowDialogue{.Id = "short", .OnDone = {*this, [this] { Play("pair"); }}});
    Until("NarratorBox/Words");
    Tap("Skip");
    EXPECT_TRUE(Screen->IsDialogueActive());
    EXPECT_EQ(Screen->GetCurrentDialogueID(), "pair");
    Until("LeftBox/Words");
    Tap("Skip");
    // "short" came with its own callback, so only the end of "pair" is counted.
    EXPECT_EQ(Ends, 1);
    ASSERT_EQ(Completed.size(), 2u);
    EXPECT_EQ(Completed[0].Id, "short");
    EXPECT_EQ(Completed[1].Id, "pair");

    // One asked for while another plays ends that one first.
    Play("pair");
    Play("short");
    // The count went from 1 to 2 because "pair" was cut off; "short" is still playing.
    EXPECT_EQ(Ends, 2);
    EXPECT_EQ(Screen->GetCurrentDialogueID(), "short");
}

} // namespace
} // namespace Qel::UI

namespace Qel::UI {
namespace {

TEST_F(DialogueScreenTest, TheSceneBehindADialogueIsDimmed)
{
    Show(ColorBox(Color::White()).Name("Scene").Fill());
    Play("short");
    Until("NarratorBox");
    Wait(1);
    // A corner, away from the words and the Skip button.
    const std::uint32_t corner = Picture().At(2, 2);
    // One colour channel of the pixel. The white scene alone would give 0xFF, so less than 0x80
    // means that under half of its brightness is left.
    EXPECT_LT((corner >> 8) & 0xFF, 0x80u) << "the scene shows through at full strength";
}

TEST_F(DialogueScreenTest, TheInterfaceFadesForADialogueButNotForAnIdThatNamesNone)
{
    // As on the base's bars: with no group named, it fades the one it stands on.
    const Node faded = Node("Faded").Alpha(1).With<FadeOnDialogueShow>();
    const Ref<CanvasGroup> group = Show(faded).RequireComponent<CanvasGroup>();
    Play("nowhere");
    // Time enough for a fade to show, had the unknown id started one.
    Wait(1);
    EXPECT_EQ(group->GetAlpha(), 1);
    Play("short");
    Wait(1);
    EXPECT_EQ(group->GetAlpha(), 0);
    Tap("Skip");
    Wait(1);
    EXPECT_EQ(group->GetAlpha(), 1);
}

} // namespace
} // namespace Qel::UI
