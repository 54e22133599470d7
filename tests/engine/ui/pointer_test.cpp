#include "engine/platform/desktop.h"
#include "engine/platform/surface.h"
#include "engine/render/display.h"
#include "engine/render/presenter.h"
#include "engine/render/renderer.h"
#include "engine/ui/canvas.h"
#include "engine/ui/cut_out_tint.h"
#include "engine/ui/image.h"
#include "engine/ui/pointer_router.h"
#include "engine/ui/push_button.h"
#include "engine/ui/text.h"
#include "engine/ui/text_field.h"
#include "engine/ui/ui_test.h"
#include "engine/world/camera.h"
#include "engine/world/flat_camera.h"
#include "engine/world/hit_area.h"

#include <chrono>

namespace Qel {
namespace {

struct Listener : Component, PressHandler, ClickHandler {
    std::string Heard;
    void OnPointerDown(const PointerEvent&) override { Heard += "down "; }
    void OnPointerUp(const PointerEvent&) override { Heard += "up "; }
    void OnPointerClick(const PointerEvent&) override { Heard += "click "; }
};

/// Shows something while it is held, and changes nothing.
struct Looker : Component, LookHandler {
    std::string Heard;
    void OnPointerDown(const PointerEvent&) override { Heard += "down "; }
    void OnPointerUp(const PointerEvent&) override { Heard += "up "; }
};

class UiPointer : public Testing::UiTest {
protected:
    Node Target(const std::string& name, float size = 200)
    {
        return Box(name).Size(size).OnClick(*this, [this, name] { Clicks += name; });
    }

    /// What a tap at the point clicks.
    std::string Tap(Vec2 point)
    {
        TapAt(point);
        return std::exchange(Clicks, {});
    }

    ScrollView& ShowList()
    {
        Node rows = Column().Gap(0);
        for (int i = 0; i < 10; ++i) {
            rows.Child(Target(std::to_string(i)));
        }
        Show(Scroll(rows).Name("List").Size(300, 400));
        return Find<ScrollView>("List");
    }

    std::string Clicks;
};

TEST_F(UiPointer, TheTopmostThingThatTakesThePointerGetsIt)
{
    Show(Box().Children(Target("Low"), Target("High").Alpha(1), ColorBox({}).Name("Veil").Size(400)));
    const Vec2 point = Center("Low");
    EXPECT_EQ(Tap(point), "High");
    Find<CanvasGroup>("High").BlocksPointer = false;
    EXPECT_EQ(Tap(point), "Low");

    Show(Box("Wall").Size(400).BlocksPointer());
    EXPECT_EQ(Tap(point), "");
    EXPECT_TRUE(PointerRouter::Instance().IsPointerOverUi());
    Canvas& lifted = Find("Low").GetObject().AddComponent<Canvas>();
    lifted.OverrideSorting = true;
    lifted.SortingOrder = 1;
    EXPECT_EQ(Tap(point), "Low");

    Root->RequireComponent<Canvas>().ReceivesPointer = false;
    EXPECT_EQ(Tap(point), "");
    EXPECT_FALSE(PointerRouter::Instance().IsPointerOverUi());
}

TEST_F(UiPointer, ASmallControlIsPaddedButNotAtItsNeighboursCost)
{
    Show(Row(Target("Big"), Target("Small", 20)).Gap(0).Background(Color{}));
    EXPECT_EQ(Tap(Center("Small") + Vec2(0, 40)), "Small");
    EXPECT_EQ(Tap(Center("Small") - Vec2(30, 0)), "Big");
    EXPECT_EQ(Tap(Center("Small") + Vec2(0, 60)), "");
}

TEST_F(UiPointer, AButtonGoesThroughItsStates)
{
    using State = PushButton::State;
    Show(Box("Group").Alpha(1).Child(Target("A").With<Listener>()));
    PushButton& button = Find<PushButton>("A");
    std::vector<State> states;
    Owner watcher;
    button.StateChanged.Subscribe(watcher, [&](State state, bool) { states.push_back(state); });

    MoveTo(Center("A"));
    PressAt(Center("A"));
    MoveTo({5, 5});
    Release();
    MoveTo({6, 6});
    TapAt({6, 6});
    Find<CanvasGroup>("Group").SetInteractable(false);
    EXPECT_THAT(states, testing::ElementsAre(State::Highlighted, State::Pressed, State::Highlighted, State::Selected,
                                             State::Normal, State::Disabled));
    EXPECT_EQ(Tap(Center("A")), "");
    EXPECT_EQ(Find<Listener>("A").Heard, "down up down up click ");
}

TEST_F(UiPointer, APressBubblesAndAHeardHoldIsNoClick)
{
    Show(Stack(Target("A")).Name("Card").With<Listener>());
    int holds = 0;
    Find<PushButton>("A").OnHold.Subscribe(*this, [&] { ++holds; });
    EXPECT_EQ(Tap(Center("A")), "A");
    PressAt(Center("A"));
    Wait(1);
    Release();
    EXPECT_EQ(holds, 1);
    EXPECT_EQ(Clicks, "");
    EXPECT_EQ(Find<Listener>("Card").Heard, "down up down up ");
}

TEST_F(UiPointer, AVeilThatLetsLooksThroughPassesOnlyTheLooksBehindIt)
{
    // Behind two veils that let looks through, one that taps go through to and one that takes them itself.
    Show(Box().Children(Target("Tile").With<Looker>().With<Listener>(), Box("Veil").Size(400).LetsLooksThrough(),
                        Box("Catcher").Size(400).LetsLooksThrough().OnClick(*this, [this] { Clicks += "Catcher"; })));
    const Vec2 point = Center("Tile");
    PressAt(point);
    Wait(1);
    Release();
    EXPECT_EQ(Find<Looker>("Tile").Heard, "down up ");
    EXPECT_EQ(Find<Listener>("Tile").Heard, "") << "no press, hold or tap of its own goes through";
    EXPECT_EQ(std::exchange(Clicks, {}), "Catcher") << "the tap is the catcher's";

    // A veil that blocks it all lets no look through, nor does one that lies behind the finger's way.
    Find<Looker>("Tile").Heard.clear();
    Show(Box().Children(Target("Low").With<Looker>(), Box("Veil").Size(400).LetsLooksThrough(),
                        Box("Wall").Size(400).BlocksPointer()));
    EXPECT_EQ(Tap(Center("Low")), "");
    EXPECT_EQ(Find<Looker>("Low").Heard, "");
    Show(Box().Children(Box("Veil").Size(400).LetsLooksThrough(), Target("High").With<Looker>()));
    EXPECT_EQ(Tap(Center("High")), "High");
    EXPECT_EQ(Find<Looker>("High").Heard, "down up ") << "heard once, as the pressed control";
}

TEST_F(UiPointer, AHandlerMayDestroyItsOwnObjectAndIsNotTappedTwice)
{
    Show(Target("Later").OnClick(*this, [this] { Find("Later").DestroyObject(); }));
    const Vec2 point = Center("Later");
    for (const auto phase :
         {PointerInput::Phase::Down, PointerInput::Phase::Up, PointerInput::Phase::Down, PointerInput::Phase::Up}) {
        Input::Instance().Push(PointerInput{phase, point});
    }
    Step();
    Show(Target("Now").OnClick(*this, [this] { Find("Now").GetObject().DestroyAtOnce(); }));
    EXPECT_EQ(Tap(point), "LaterNow");
    EXPECT_EQ(Tap(point), "");
}

TEST_F(UiPointer, WhatTheInterfaceLetsThroughReachesTheWorld)
{
    Node().With<FlatCamera>().With<PhysicsRaycaster>().Spawn();
    Ref<Listener> world;
    Node()
        .With<HitArea>([](HitArea& area) { area.Outline = HitArea::Box({-4, -4, 8, 8}); })
        .With<Listener>()
        .As(world)
        .Spawn();
    Show(Target("A"));
    EXPECT_EQ(Tap(Center("A")), "A");
    EXPECT_EQ(world->Heard, "");
    TapAt(Center("A") + Vec2(150, 0));
    EXPECT_EQ(world->Heard, "down up click ");
    EXPECT_FALSE(PointerRouter::Instance().DidPressStartOverUi());
}

TEST_F(UiPointer, AHoleForOneThingLetsTheTapThroughToItAloneAndTheTintTakesTheRest)
{
    // In a tint's hole over the whole screen: a thing of the world that the hole is for, a neighbour in front of its
    // right half, a mark of the interface over its middle, and a control beside it.
    Node().With<FlatCamera>().With<PhysicsRaycaster>().Spawn();
    Ref<Listener> lit;
    Ref<Listener> neighbour;
    Ref<SceneObject> thing = Node("Lit")
                                 .With<HitArea>([](HitArea& area) { area.Outline = HitArea::Box({-4, -4, 8, 8}); })
                                 .With<Listener>()
                                 .As(lit)
                                 .Spawn();
    Node("Neighbour")
        .With<HitArea>([](HitArea& area) {
            area.Outline = HitArea::Box({0, -4, 8, 8});
            area.Order = 1;
        })
        .With<Listener>()
        .As(neighbour)
        .Spawn();
    Ref<CutOutTint> tint;
    Show(Box().Fill().Children(Target("Mark", 40), Target("Beside", 40).Anchor(Align::TopLeft, {20, -20}),
                               Box("Hole").Fill(), Node("Tint").Fill().With<CutOutTint>().As(tint)));
    tint->CutOut = Find("Hole");
    const Rect area = thing->GetComponent<HitArea>()->GetScreenBounds(Camera::Main()->GetView());
    struct Case {
        const char* Where;
        Vec2 Point;
        std::string ThroughAnyHole;
        std::string ThroughItsHole;
    };
    const Case cases[] = {
        {"its left half", {area.X + area.Width / 4, area.Center().y}, "lit", "lit"},
        {"its right half, under the neighbour", {area.X + area.Width * 3 / 4, area.Center().y}, "neighbour", "lit"},
        {"its middle, under the mark", Center("Mark"), "Mark", "lit"},
        {"beside it", Center("Beside"), "Beside", ""},
    };
    for (const Ref<SceneObject>& reachesOnly : {Ref<SceneObject>(), thing}) {
        tint->ReachesOnly = reachesOnly;
        for (const Case& tapped : cases) {
            lit->Heard.clear();
            neighbour->Heard.clear();
            std::string got = Tap(tapped.Point);
            got += lit->Heard.empty() ? "" : "lit";
            got += neighbour->Heard.empty() ? "" : "neighbour";
            EXPECT_EQ(got, reachesOnly ? tapped.ThroughItsHole : tapped.ThroughAnyHole) << tapped.Where;
        }
    }
}

TEST_F(UiPointer, ADragScrollsInsteadOfClickingAndClippedRowsTakeNoTaps)
{
    ScrollView& list = ShowList();
    EXPECT_EQ(Tap(Center("2")), "");
    DragFrom(Center("1"), {0, 200});
    Wait(1);
    EXPECT_NEAR(list.GetContentPosition().y, 200, 1);
    EXPECT_NEAR(list.GetNormalizedPosition().y, 0.875f, 0.001f);
    EXPECT_EQ(Tap(Center("2")), "2");

    list.SetEnabled(false);
    DragFrom(Center("2"), {0, 300});
    EXPECT_NEAR(list.GetContentPosition().y, 200, 1);
}

// What a finger may aim at in a branch stops where a part clips what it holds: rows scrolled out of a list, cut off
// and beyond reach, widen none of it.
TEST_F(UiPointer, ThePointerBoundsOfABranchEndWhereAPartOfItClips)
{
    ShowList();
    const SceneObject& list = Find("List").GetObject();
    EXPECT_EQ(PointerRouter::GetPointerBounds(list), RectOf("List"));
    EXPECT_EQ(PointerRouter::GetPointerBounds(Find("0").GetObject()), RectOf("0"));
    EXPECT_TRUE(PointerRouter::GetPointerBounds(Find("5").GetObject()).IsEmpty()) << "a row out of sight";
}

TEST_F(UiPointer, AFlickCoastsAndTheEndsSpringBack)
{
    ScrollView& list = ShowList();
    Vec2 reported{};
    list.OnValueChanged.Subscribe(*this, [&](Vec2 position) { reported = position; });
    const Vec2 start = Center("1");
    PressAt(start);
    for (const float rise : {100.f, 200.f, 300.f}) {
        MoveTo(start + Vec2(0, rise));
    }
    Release();
    Wait(3);
    EXPECT_GT(list.GetContentPosition().y, 600);

    WheelAt(start, -50);
    Wait(1);
    EXPECT_NEAR(reported.y, 0, 0.001f);

    list.ScrollIntoView(Find("0"));
    DragFrom(start, {0, -200});
    EXPECT_LT(list.GetContentPosition().y, -20);
    Wait(1);
    EXPECT_NEAR(list.GetContentPosition().y, 0, 0.05f);
}

TEST_F(UiPointer, AGlideEasesATargetToItsShareOfTheViewAndADragTakesOver)
{
    Node tiles = Row().Gap(0);
    for (int i = 0; i < 10; ++i) {
        tiles.Child(Target(std::to_string(i)));
    }
    Show(Scroll(tiles, ScrollDirection::Horizontal).Name("Row").Size(600, 200));
    ScrollView& row = Find<ScrollView>("Row");
    const float viewLeft = row.GetViewport().GetScreenRect().X;
    const float third = row.GetViewport().GetScreenRect().Width / 3;
    const auto leftOf = [this](std::string_view tile) { return Find(tile).GetScreenRect().X; };

    // Near the start there is nothing to move; at the far end the content goes no further than it reaches.
    EXPECT_EQ(row.GetPositionShowing(Find("0"), {1.f / 3, 0}), Vec2(0, 0));
    EXPECT_EQ(row.GetPositionShowing(Find("9"), {1.f / 3, 0}).x, row.GetPositionRange().Min().x);

    row.GlideTo(row.GetPositionShowing(Find("5"), {1.f / 3, 0}), 0.5f);
    Wait(0.1f);
    EXPECT_GT(leftOf("5"), viewLeft + third + 1) << "a glide takes its time";
    EXPECT_LT(leftOf("5"), viewLeft + 5 * 200);
    Wait(0.5f);
    EXPECT_NEAR(leftOf("5"), viewLeft + third, 0.5f);

    row.GlideTo(row.GetPositionShowing(Find("0"), {0, 0}), 0.5f);
    Wait(0.1f);
    ASSERT_TRUE(row.IsGliding());
    DragFrom(Center("6"), {-100, 0});
    EXPECT_FALSE(row.IsGliding()) << "the finger has the row";
}

TEST_F(UiPointer, ASidewaysDragPassesAListThatScrollsUpAndDown)
{
    Show(Scroll(Row(Scroll(Box().Height(900)).Name("Inner").Width(900)), ScrollDirection::Horizontal)
             .Name("Outer")
             .Size(400));
    DragFrom(Center("Outer"), {-160, 20});
    EXPECT_NEAR(Find<ScrollView>("Outer").GetContentPosition().x, -160, 1);
    EXPECT_EQ(Find<ScrollView>("Inner").GetContentPosition().y, 0);
}

TEST_F(UiPointer, AListWithNothingToScrollKeepsAWanderingPressAndPassesTheDragOn)
{
    // Tiles held in lists that they fill only in part, such as the spoils of a letter; the second list lies on a page
    // that scrolls.
    const auto list = [](const std::string& tile) {
        return Scroll(Column(Box(tile).Size(200).With<Listener>())).Size(300, 400);
    };
    Show(Row(list("Lone").Name("LoneList"),
             Scroll(Column(list("Tile").Name("Inner"), Box().Height(900)).Gap(0)).Name("Page").Size(400))
             .Gap(0));
    const Listener& held = Find<Listener>("Lone");
    PressAt(Center("Lone"));
    MoveTo(Center("Lone") + Vec2(0, 30));
    Wait(0.5f);
    EXPECT_EQ(held.Heard, "down ") << "the press goes on, and with it the tile's tooltip";
    Release();
    EXPECT_EQ(held.Heard, "down up click ") << "still on the tile, a tap";
    EXPECT_EQ(Find<ScrollView>("LoneList").GetContentPosition().y, 0);

    // A drag moves the page that has somewhere to go.
    DragFrom(Center("Tile"), {0, 120});
    EXPECT_NEAR(Find<ScrollView>("Page").GetContentPosition().y, 120, 1);
    EXPECT_EQ(Find<ScrollView>("Inner").GetContentPosition().y, 0);
}

TEST_F(UiPointer, ATileHeldForItsTooltipKeepsItThoughTheFingerWandersButAQuickDragScrolls)
{
    Show(Scroll(Column(Box("Tile").Size(200).With<Looker>(), Box().Height(900)).Gap(0)).Name("List").Size(300, 400));
    const Looker& tile = Find<Looker>("Tile");
    const ScrollView& list = Find<ScrollView>("List");
    PressAt(Center("Tile"));
    Wait(1);
    MoveTo(Center("Tile") + Vec2(0, 30));
    Wait(0.5f);
    EXPECT_EQ(tile.Heard, "down ") << "the tooltip stays while it is read";
    Release();
    EXPECT_EQ(tile.Heard, "down up ");
    EXPECT_EQ(list.GetContentPosition().y, 0);

    DragFrom(Center("Tile"), {0, 120});
    EXPECT_NEAR(list.GetContentPosition().y, 120, 1) << "a drag at once scrolls the list";
    EXPECT_EQ(tile.Heard, "down up down up ");
}

TEST_F(UiPointer, AFieldEditsByCodePointWhileItHasTheFocus)
{
    Node box = Stack(Words("", {}).Name("Value")).Name("Field").Size(400, 100).With<TextField>();
    TextField& field = box.Get<TextField>();
    field.CharacterLimit = 6;
    Show(box.As("Value", field.Label));
    Type("early");
    TapAt(Center("Field"));
    Type("añb");
    Press(Key::Left);
    Press(Key::Backspace);
    Desktop::Instance().SetClipboard("1\n2345");
    Press(Key::Paste);
    EXPECT_EQ(field.GetText(), "a1 23b");

    TapAt(Center("Field") - Vec2(190, 0));
    Press(Key::Delete);
    TapAt({5, 5});
    Type("late");
    EXPECT_EQ(field.Label->GetText(), "1 23b");
}

/// Each frame is shown as the window shows it, through its presenter, on a display whose art threads the test holds
/// as those of a machine too busy to make its pictures soon.
class UiPointerOnAHeldFrame : public UiPointer {
protected:
    void TearDown() override
    {
        GetSurface().GetRenderer().SetArtHeld(false);
        UiPointer::TearDown();
    }

    void RunFrame(float seconds) override
    {
        UiPointer::RunFrame(seconds);
        // On a clock of its own, long past, so that no frame waits for its art.
        Clock += std::chrono::milliseconds(33);
        Frames.Show(GetSurface().GetRenderer(), Clock);
    }

    /// A picture whose raster is still to be made while the art is held.
    static Node LatePicture()
    {
        Node picture = Qel::Picture().Size(100);
        picture.Get<Image>().SetSprite(Sprite::FromSvg("late", R"(<svg xmlns="http://www.w3.org/2000/svg" width="8"
            height="8"><rect width="8" height="8" fill="teal"/></svg>)"));
        return picture;
    }

    Presenter Frames;
    std::chrono::steady_clock::time_point Clock = std::chrono::steady_clock::now() - std::chrono::hours(1);
};

// While the window holds a frame for the pictures of the next, the player sees and acts on a screen that has changed
// beneath: what they begin there, a tap, a drag, the wheel, a key or typed text, reaches nothing until the window shows
// what is there. A press begun on a frame that they saw still ends as ever.
TEST_F(UiPointerOnAHeldFrame, WhatThePlayerBeginsOnAHeldFrameReachesNothingOfTheScreenBeneath)
{
    Show(Target("Seen", 400));
    const Vec2 point = Center("Seen");
    ASSERT_EQ(Tap(point), "Seen");

    PressAt(point);
    GetSurface().GetRenderer().SetArtHeld(true);
    // Over it, but letting the pointer through, as pictures do.
    Show(LatePicture());
    ASSERT_TRUE(Display::Instance().IsShownFrameHeld());
    Release();
    EXPECT_EQ(std::exchange(Clicks, {}), "Seen") << "a press begun on a frame seen";

    // A list comes over it unseen, its rows under the finger.
    ScrollView& list = ShowList();
    ASSERT_TRUE(Display::Instance().IsShownFrameHeld());
    const Vec2 row = Center("0");
    std::string heard;
    Input::Instance().OnKey.Subscribe(*this, [&](Key) { heard += "key "; });
    Input::Instance().OnText.Subscribe(*this, [&](const TextInput&) { heard += "text "; });
    list.OnValueChanged.Subscribe(*this, [&](Vec2) { heard += "scrolled "; });
    const struct {
        std::string_view Act;
        std::function<void()> Do;
    } acts[] = {
        {"a tap", [&] { TapAt(row); }},          {"a drag", [&] { DragFrom(row, {0, 150}); }},
        {"the wheel", [&] { WheelAt(row, 3); }}, {"the back key", [&] { Back(); }},
        {"typed text", [&] { Type("x"); }},
    };
    for (const auto& [act, perform] : acts) {
        perform();
        Wait(0.5f);
        EXPECT_EQ(std::exchange(Clicks, {}) + std::exchange(heard, {}), "") << act << " reached the unseen list";
        EXPECT_NEAR(list.GetContentPosition().y, 0, 0.05f) << act;
    }

    GetSurface().GetRenderer().SetArtHeld(false);
    WaitUntil([] { return !Display::Instance().IsShownFrameHeld(); }, "the list in sight");
    EXPECT_EQ(Tap(row), "0") << "once in sight";
}

} // namespace
} // namespace Qel
