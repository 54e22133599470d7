/*
 * Checks the stack of popups that PopupRoot keeps: which one is in front, where the dimming lies,
 * what hides or comes back beneath, and what is published as they change. Small notes stand for
 * real popups, and Drawn turns the root's active children into a short text, such as a-b for b
 * over the dimming over a. A popup is not there yet when Popups->Open returns, so the fixture's
 * Open waits for it and Drawn steps a frame before it looks. Further note types shade or block the
 * scene rightly and wrongly, for the picture check to tell apart.
 */
#include "game/ui/popups/popup_root.h"

#include "drive/inspection.h"
#include "foundation/bus.h"
#include "game/events/liveops_events.h"
#include "game/events/tutorial_events.h"
#include "game/events/ui_events.h"
#include "game/tutorial/dialogue_ui.h"
#include "game/ui/kit/kit.h"
#include "game/ui/popups/base_ui_loader.h"
#include "game/ui/popups/canvas_blocker.h"
#include "game/ui/popups/popup_event_handler.h"
#include "support/expected_errors.h"
#include "support/screen_test.h"

#include <fmt/format.h>
#include <gmock/gmock.h>

namespace Qel::UI {
namespace {

struct Knock {
    std::string Name;
};

struct Note : BasePopupUI, IOpenableByEvent<Knock> {
    static constexpr std::string_view Address = "Test/Note";

    void OpenWith(const Knock& knock) override { SetKind(knock.Name); }
    // The object takes the same name, by which Drawn and the taps find the note.
    void SetKind(const std::string& kind) { GetObject().SetName(Kind = kind); }
    // The first letter is the type, so a1 and a2 are two popups of type a; an empty Kind gives an
    // empty type, as substr allows a start at the very end.
    std::string GetPopupType() const override { return Kind.substr(0, 1); }
    // A forced close leaves Refusals alone. An unforced one counts it down: with Refusals at 1 the
    // first try finds 1, is refused and leaves 0, and the second try finds 0 and goes on to the
    // base's Hide.
    bool Hide(bool forceClose) override { return (forceClose || Refusals-- <= 0) && BasePopupUI::Hide(forceClose); }

    std::string Kind;
    int Refusals = 0;
};

// Shares Note's address and template but is a type of its own, by which the lookups by type can be
// told apart.
struct LongNote : Note {};

// Serves LongNote as well, by conversion to its base; the note types below have overloads of their
// own, which fit them better.
Node BuildTemplate(Note& note)
{
    return Kit::Dialog(note, "common.ok", Kit::Message("common.yes"));
}

/// The note's dialog over the whole screen in `ground`, which, where it `blocks`, takes every tap there.
Node DialogOver(Note& note, Color ground, bool blocks = false)
{
    Node cover = ColorBox(ground).Fill();
    if (blocks) {
        cover.BlocksPointer();
    }
    return Box().Fill().Children(cover, Kit::Dialog(note, {}, Kit::Message("common.yes")));
}

/// A dialog that says that it needs no shade, for it brings its own.
struct ShadedNote : Note {
    static constexpr std::string_view Address = "Test/ShadedNote";
};

Node BuildTemplate(ShadedNote& note)
{
    note.DimsWhatIsBeneath = false;
    return DialogOver(note, Kit::Palette::Dim);
}

/// The same, which forgot to say so.
struct TwiceShadedNote : Note {
    static constexpr std::string_view Address = "Test/TwiceShadedNote";
};

Node BuildTemplate(TwiceShadedNote& note)
{
    // DimsWhatIsBeneath stays at its default, so the root dims as well and the two shades add up.
    return DialogOver(note, Kit::Palette::Dim);
}

/// A dialog whose shade has been forgotten.
struct BareNote : Note {
    static constexpr std::string_view Address = "Test/BareNote";
};

Node BuildTemplate(BareNote& note)
{
    note.DimsWhatIsBeneath = false;
    return Kit::Dialog(note, {}, Kit::Message("common.yes"));
}

/// A full screen, such as a list of items, from which a dialog opens.
struct ScreenNote : Note {
    static constexpr std::string_view Address = "Test/ScreenNote";
};

Node BuildTemplate(ScreenNote& note)
{
    return Kit::Screen(note, "common.ok", Kit::Message("common.yes"));
}

/// A dialog that stands beside a scene that the player goes on using; the others, which say so too, dim that scene
/// all the same, or take every tap over it with a clear catcher.
struct SideNote : Note {
    static constexpr std::string_view Address = "Test/SideNote";
};
struct ShadedSideNote : Note {
    static constexpr std::string_view Address = "Test/ShadedSideNote";
};
struct WalledSideNote : Note {
    static constexpr std::string_view Address = "Test/WalledSideNote";
};

Node BuildTemplate(SideNote& note)
{
    note.LeavesWhatIsBeneathInReach = true;
    return Kit::Dialog(note, {}, Kit::Message("common.yes"));
}

Node BuildTemplate(ShadedSideNote& note)
{
    note.LeavesWhatIsBeneathInReach = true;
    return DialogOver(note, Kit::Palette::Dim);
}

Node BuildTemplate(WalledSideNote& note)
{
    note.LeavesWhatIsBeneathInReach = true;
    // The clear colour changes nothing in sight, so the cover makes itself felt only in the taps
    // it takes.
    return DialogOver(note, Color::Clear(), true);
}

class PopupStack : public Testing::ScreenTest {
protected:
    // SetKind runs as the popup's set-up, so the name is there before the popup is shown. With
    // isParentHidden the popup beneath is to be hidden while this one is open.
    Ref<Note> Push(const char* name, bool isParentHidden = false)
    {
        return Open<Note>({&Note::SetKind, name}, isParentHidden);
    }

    /// What the picture check finds once the popups have settled, after which they are closed.
    std::vector<std::string> FaultsThenClose()
    {
        Wait(1);
        const std::vector<std::string> faults = Drive::FindPictureFaults();
        Popups->Clear();
        Step();
        return faults;
    }

    /// From the back to the front; "-" is the dimming, and what is inactive is left out.
    std::string Drawn()
    {
        // Lets pending loads and closes take effect before the children are read.
        Step();
        std::string names;
        for (const auto& child : Popups->GetObject().GetChildren()) {
            if (child->IsActive()) {
                // Whatever is not a Note counts as the dimming, so another kind of popup would
                // show as a dash too.
                names += child->GetComponent<Note>() ? child->GetName() : "-";
            }
        }
        return names;
    }
};

TEST_F(PopupStack, TheDimmingStaysUnderTheTopAndAHiddenParentComesBack)
{
    const auto& settingsButton = Record<Events::ShowSettingsButton>();
    Push("a");
    Push("b");
    // c hides its parent b, so only a, the dimming and c are drawn; with c gone b is active again
    // and the dimming moves under it.
    Push("c", true);
    EXPECT_EQ(Drawn(), "a-c");
    Tap("c/CloseButton");
    EXPECT_EQ(Drawn(), "a-b");
    EXPECT_FALSE(CanTap("a/CloseButton"));
    EXPECT_FALSE(settingsButton.back().Show);

    Popups->Clear();
    EXPECT_EQ(Drawn(), "");
    EXPECT_TRUE(settingsButton.back().Show);
}

// Opened to take the place of the popup beneath, a dialog does so over another dialog, but stands over a full screen
// in the shade, as over the base: the screen that it was opened from stays in sight, rather than give way to the base
// behind the dialog. Another full screen takes a full screen's place.
TEST_F(PopupStack, APopupTakesThePlaceOfAFullScreenOnlyWhereItIsAFullScreenToo)
{
    const auto open = [this](bool full, const char* name) {
        if (full) {
            Open<ScreenNote>({&Note::SetKind, name}, true);
        } else {
            Push(name, true);
        }
    };
    struct Case {
        bool LowerIsFull;
        bool UpperIsFull;
        const char* Drawn;
    };
    // In the first case alone, a dialog over a screen, the lower one stays in sight beneath the
    // dimming; in the others it is hidden and only b is drawn.
    const Case cases[] = {
        {true, false, "a-b"},
        {true, true, "-b"},
        {false, false, "-b"},
        {false, true, "-b"},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(fmt::format("{} under {}", test.LowerIsFull ? "a screen" : "a dialog",
                                 test.UpperIsFull ? "a screen" : "a dialog"));
        open(test.LowerIsFull, "a");
        Wait(1);
        open(test.UpperIsFull, "b");
        EXPECT_EQ(Drawn(), test.Drawn);
        Popups->GoBack();
        EXPECT_EQ(Drawn(), "-a") << "the one beneath is back once the other has closed";
        Popups->Clear();
        Step();
    }
}

TEST_F(PopupStack, TheInitFunctionOutlivesItsCallerButCannotTouchIt)
{
    const Ref<Note> caller = Push("a");
    const auto init = [](Note& note, const std::string& name, Ref<Note> opener, Callback<> tellOpener) {
        note.SetKind(name);
        tellOpener();
        EXPECT_ANY_THROW(opener->SetKind("x"));
    };
    // Only asks for the load. By the time init runs the caller is destroyed: the callback bound to
    // it then does nothing, so FAIL is not reached, and the Ref to it throws when used.
    Popups->Open<Note>({init, "b", caller, Callback<>(*caller, [] { FAIL(); })});
    caller->Close();
    caller->GetObject().DestroyAtOnce();
    EXPECT_FALSE(Popups->IsAnyShowing());
    EXPECT_EQ(Drawn(), "-b");
}

TEST_F(PopupStack, CloseTakesTheTopAndAnnouncesIt)
{
    const Ref<Note> lower = Push("a");
    Push("b");
    const auto& closes = Record<Events::UICloseClicked>();
    const auto& anyOpen = Record<Events::AnyPopupsOpen>();
    // Close on the lower note takes off b, which lies on top; the second call, with a alone left,
    // closes a.
    lower->Close();
    EXPECT_EQ(Drawn(), "-a");
    lower->Close();

    std::string types;
    for (const auto& close : closes) {
        types += close.typeString;
    }
    EXPECT_EQ(types, "baaa");
    // Recorded from after the two were opened: closing b reports that one is still open, closing a
    // that none is.
    ASSERT_EQ(anyOpen.size(), 2u);
    EXPECT_TRUE(anyOpen[0].IsAnyOpen && !anyOpen[1].IsAnyOpen);
}

TEST_F(PopupStack, ARefusalHoldsAgainstCloseAndTheBackgroundCountsOnlyWhenAllowed)
{
    const Ref<Note> note = Push("a");
    note->Refusals = 1;
    note->Close();
    // The refusal has been used up by the close before, so it is the background setting alone that
    // keeps the note open here.
    TapAt({5, 5});
    EXPECT_EQ(Drawn(), "-a");
    note->AllowsCloseOnBackgroundTap = true;
    const auto& anyOpen = Record<Events::AnyPopupsOpen>();
    TapAt({5, 5});
    EXPECT_EQ(Drawn(), "");
    // A lesson waiting for a clear screen hears of it, as after the close button or the back key.
    ASSERT_FALSE(anyOpen.empty());
    EXPECT_FALSE(anyOpen.back().IsAnyOpen);
}

TEST_F(PopupStack, ClosingSeveralForcesThemAndLeavesATopThatShows)
{
    // Each round starts from a1, b, c and a2, with b hidden by c. Keeping type b brings b back
    // into sight, and keeping type a leaves both, with a1 now in front of a2.
    const std::pair<void (*)(PopupRoot&), std::string> cases[] = {
        {[](PopupRoot& root) { root.CloseAllButCurrent(); }, "-a2"},
        {[](PopupRoot& root) { root.CloseAllOfTypeButCurrent("a"); }, "c-a2"},
        {[](PopupRoot& root) { root.CloseAllButType("b"); }, "-b"},
        {[](PopupRoot& root) { root.CloseAllButType("a"); }, "a2-a1"},
        {[](PopupRoot& root) { root.CloseAllButType("z"); }, ""},
    };
    for (const auto& [close, left] : cases) {
        // With one refusal each, an unforced close would leave these three standing.
        Push("a1")->Refusals = 1;
        Push("b")->Refusals = 1;
        Push("c", true)->Refusals = 1;
        Push("a2");
        close(*Popups);
        EXPECT_EQ(Drawn(), left);
        Popups->Clear();
    }
}

TEST_F(PopupStack, TheHomeAndBackButtonsFollowTheTopHoweverTheOneOverItCloses)
{
    // "a" stays, "b" over it is closed; the buttons must end as "a" asks, or off when nothing is left.
    const std::pair<const char*, void (*)(PopupRoot&, Note& top)> ways[] = {
        {"its own close button", [](PopupRoot&, Note& top) { top.Close(); }},
        {"back", [](PopupRoot& root, Note&) { root.GoBack(); }},
        {"a lesson that keeps the lower one", [](PopupRoot& root, Note&) { root.CloseAllButType("a"); }},
        {"home", [](PopupRoot& root, Note&) { root.Clear(); }},
    };
    const auto& navigation = Record<Events::ShowNavigationButtons>();
    const auto push = [this](const char* name, bool asks) {
        const auto init = [](Note& note, const std::string& kind, bool navigation) {
            note.SetKind(kind);
            note.ShowNavigationButtons = navigation;
        };
        return Open<Note>({init, name, asks});
    };
    for (const auto& [way, close] : ways) {
        for (const bool lowerAsks : {false, true}) {
            push("a", lowerAsks);
            // The upper note asks for the opposite of the lower, so that, other than for home, the
            // closing has to publish a change: with a asking and b not, the buttons go from off to
            // on.
            const Ref<Note> upper = push("b", !lowerAsks);
            ASSERT_EQ(navigation.back().Show, !lowerAsks);
            close(*Popups, *upper);
            Step();
            const bool home = std::string_view(way) == "home";
            EXPECT_EQ(navigation.back().Show, lowerAsks && !home) << way << (lowerAsks ? ", over a dialog" : "");
            Popups->Clear();
            Step();
        }
    }
}

TEST_F(PopupStack, APopupThatClosesDuringItsSetUpIsNeverShown)
{
    const auto& shown = Record<Events::OnUIShow>();
    Open<Note>(&Note::Close);
    EXPECT_EQ(Drawn(), "");
    EXPECT_TRUE(shown.empty());
}

TEST_F(PopupStack, AFailedLoadGivesBackTheParent)
{
    Push("a");
    const Testing::ExpectedErrors errors("Test/Missing");
    // The parent is to be hidden for a popup that never comes, so its hiding has to be undone.
    Popups->Open<Note>({}, true, "Test/Missing");
    EXPECT_EQ(Drawn(), "-a");
}

TEST_F(PopupStack, TwoOpensInOneFrameStillDimFully)
{
    // Not waited for, so that the second popup is opened in the same frame.
    Popups->Open<Note>();
    Open<LongNote>();
    Wait(1);
    EXPECT_EQ(Popups->BackgroundColor(), Kit::Palette::Dim);
    EXPECT_TRUE(Popups->IsShown<LongNote>());
    // IsShown asks for the one on top by its exact type: a LongNote is no answer for Note, though
    // it derives from it, and the Note beneath does not count.
    EXPECT_FALSE(Popups->IsShown<Note>());
    EXPECT_NE(Popups->TryGetPopupOfType<Note>(), nullptr);
}

TEST_F(PopupStack, ADialogStandsOverOneShadeTheRootsOrItsOwnAndThePictureCheckFaultsNoneOrTwo)
{
    using testing::ElementsAre;
    using testing::HasSubstr;
    using testing::IsEmpty;
    // A screen under the dialogs, which is bright and covers all.
    Show(ColorBox(Kit::Palette::Plaster.Light).Fill());
    EXPECT_THAT(FaultsThenClose(), IsEmpty()) << "with no popup there is nothing to dim for";
    Open<Note>();
    Wait(1);
    EXPECT_EQ(Popups->BackgroundColor(), Kit::Palette::Dim);
    EXPECT_THAT(FaultsThenClose(), IsEmpty());
    Open<ShadedNote>();
    Wait(1);
    EXPECT_EQ(Popups->BackgroundColor(), Color::Clear()) << "the root does not dim it twice";
    EXPECT_THAT(FaultsThenClose(), IsEmpty());
    Open<TwiceShadedNote>();
    EXPECT_THAT(FaultsThenClose(), ElementsAre(HasSubstr("PopupRoot/TwiceShadedNote brings a shade of its own over "
                                                         "the popup root's, which dims the scene twice")));
    Open<BareNote>();
    EXPECT_THAT(FaultsThenClose(),
                ElementsAre(HasSubstr("PopupRoot/BareNote stands over a scene that nothing dims: TestCanvas")));
}

TEST_F(PopupStack, APopupBesideTheSceneLeavesItBareAndInReachWhileOnTopAndThePictureCheckHoldsItToThat)
{
    using testing::ElementsAre;
    using testing::HasSubstr;
    using testing::IsEmpty;
    int taps = 0;
    Show(ColorBox(Kit::Palette::Plaster.Light).Fill().Name("Scene").OnClick(Callback<>(*Popups, [&taps] { ++taps; })));
    Open<SideNote>();
    Wait(1);
    EXPECT_FALSE(IsShown("PopupBackground"));
    // If the dialog's left edge lies at 200, the tap goes to 100, midway between the screen's edge
    // and the sheet.
    const Rect dialog = ScreenRectOf("SideNote/Sheet");
    TapAt({dialog.X / 2, dialog.Center().y});
    EXPECT_EQ(taps, 1) << "a tap beside it reaches the scene";
    EXPECT_TRUE(Popups->IsShown<SideNote>());
    // A dialog over it dims all beneath as ever; once it has gone, the scene is bare again.
    Open<Note>();
    Wait(1);
    EXPECT_TRUE(IsShown("PopupBackground"));
    EXPECT_EQ(Popups->BackgroundColor(), Kit::Palette::Dim);
    EXPECT_THAT(Drive::FindPictureFaults(), IsEmpty());
    Tap("Note/CloseButton");
    Wait(1);
    EXPECT_FALSE(IsShown("PopupBackground"));
    EXPECT_THAT(FaultsThenClose(), IsEmpty());

    Open<ShadedSideNote>();
    EXPECT_THAT(FaultsThenClose(), ElementsAre(HasSubstr("PopupRoot/ShadedSideNote leaves the scene beneath in reach, "
                                                         "yet PopupRoot/ShadedSideNote/")));
    Open<WalledSideNote>();
    EXPECT_THAT(FaultsThenClose(), ElementsAre(HasSubstr("PopupRoot/WalledSideNote leaves the scene beneath in reach, "
                                                         "yet takes every tap over it")));
}

TEST_F(PopupStack, APopupThatCoversTheBarsSinksUnderTheNext)
{
    Open<Note>([](Note& note) {
        note.SetKind("a");
        note.OverrideBackgroundSorting = true;
    });
    Push("b");
    // a was set to cover the bars and still must lie under b, or b's button could not be reached
    // first.
    Tap("b/CloseButton");
    Tap("a/CloseButton");
    EXPECT_EQ(Drawn(), "");
}

TEST_F(PopupStack, TheNewestRootServesAndOutlivesTheOneBefore)
{
    // The new root is made while the old one still lives, and the old one is then destroyed; its
    // end must not take away the new root's standing as the one in use.
    const Ref<PopupRoot> older = std::exchange(Popups, Template<PopupRoot>::Own().Instantiate());
    PopupEventHandler::Instance().Bind<Knock, Note>();
    older->GetObject().DestroyAtOnce();

    Bus::Publish(Knock{"a"});
    EXPECT_EQ(Drawn(), "-a");
    Open<LongNote>({&Note::SetKind, "b"});
    // The Note already open takes the second Knock through OpenWith: a becomes c in its place
    // beneath b, and no third popup is opened.
    Bus::Publish(Knock{"c"});
    EXPECT_EQ(Drawn(), "c-b");
}

TEST_F(PopupStack, TheBlockerBlocksUntilItIsLifted)
{
    Template<CanvasBlocker>::Own().Instantiate();
    Push("a");
    EXPECT_FALSE(CanTap("a/CloseButton"));
    Bus::Publish(Events::UpdataCanvasBlocker{false});
    Tap("a/CloseButton");
}

// A popup that comes over another while a story is told waits hidden for its end, and for the end of a story that
// follows on from it, asked for as the first ended, before it shows.
TEST_F(PopupStack, APopupThatWaitsForAStoryWaitsForOneThatFollowsOnFromItToo)
{
    Table("dialogues", R"({"first": [{"Talker": "narrator", "Text": "dialogue.01_01_arrival.1"}],
                          "then": [{"Talker": "narrator", "Text": "dialogue.01_01_arrival.1"}]})");
    const Ref<DialogueUI> story = Embed<DialogueUI>().Spawn().RequireComponent<DialogueUI>();
    Push("A");
    // OnDone publishes the second story as the first ends, which leaves the popup no gap to show
    // in.
    Bus::Publish(Events::ShowDialogue{.Id = "first",
                                      .OnDone = {*this, [] { Bus::Publish(Events::ShowDialogue{.Id = "then"}); }}});
    Push("B");
    const Ref<BasePopupUI> waiting = Popups->GetTop();
    ASSERT_TRUE(waiting);
    EXPECT_FALSE(waiting->GetObject().IsActive()) << "it waits for the story";
    Until("NarratorBox/Words");
    Tap("Skip");
    ASSERT_EQ(story->GetCurrentDialogueID(), "then");
    Step();
    EXPECT_FALSE(waiting->GetObject().IsActive()) << "it waits for the story that follows on";
    Until("NarratorBox/Words");
    Tap("Skip");
    Step();
    ASSERT_TRUE(waiting);
    EXPECT_TRUE(waiting->GetObject().IsActiveInHierarchy()) << "and shows once no story stands";
    EXPECT_EQ(Popups->GetTop(), waiting.Get());
}

struct Widget : BaseUI {
    static constexpr std::string_view Address = "Test/Widget";
};

Node BuildTemplate(Widget& widget)
{
    // The loader is to take this over from the widget once that is loaded.
    widget.CanMoveCamera = true;
    return Box().Inactive();
}

TEST_F(PopupStack, ALoaderStandsInForItsWidgetOnceThatHasArrived)
{
    auto& loader = Show(Box()).AddComponent<BaseUILoader<Widget>>();
    loader.Init();
    // Comes before the widget has arrived and is not made up for later: after the step the loader
    // knows its widget, but that stays inactive until the next Show.
    loader.Show();
    EXPECT_FALSE(loader.ShowTopUI());
    Step();
    EXPECT_TRUE(loader.ShowTopUI() && loader.CanMoveCamera);
    EXPECT_FALSE(loader.GetProxiedUI()->IsActive());
    loader.Show();
    EXPECT_TRUE(loader.GetProxiedUI()->IsActive());
    loader.Hide(false);
    EXPECT_FALSE(loader.GetProxiedUI()->IsActive());
}

} // namespace
} // namespace Qel::UI
