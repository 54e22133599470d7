// The verbs must fail where a player would, or no journey means anything.
#include "drive/inspection.h"
#include "engine/ui/canvas.h"
#include "engine/ui/may_leave_screen.h"
#include "engine/ui/nodes.h"
#include "engine/world/flat_camera.h"
#include "engine/world/hit_area.h"
#include "foundation/timer.h"
#include "support/engine_test.h"

namespace Qel {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;

// Takes its click as a component's handler, where the buttons of Button take theirs as a closure;
// the count shows a click that came twice as well as one that never came.
class Door : public Component, public ClickHandler {
public:
    int Knocks = 0;

    void OnPointerClick(const PointerEvent&) override { ++Knocks; }
};

class Playing : public Testing::EngineTest, public Owner {
protected:
    // The closure copies the name, as the parameter is gone by the time a click comes. Clicked
    // then holds the names in the order of the clicks.
    Node Button(std::string name)
    {
        return Box(name).Size(200, 100).OnClick(*this, [this, name] { Clicked.push_back(name); });
    }

    std::vector<std::string> Clicked;
};

TEST_F(Playing, ATapFailsWithTheReasonWhenAPlayerCouldNotMakeIt)
{
    // Buried comes before Sheet among the children, so the sheet lies over it and blocks its
    // pointer. Swapped, the two would leave the button in reach.
    ScreenCanvas("Screen")
        .Children(Button("Hidden").Inactive(), Button("Faded").Alpha(0),
                  Button("Away").Anchor(Align::Center, {3000, 0}),
                  Scroll(Column(Button("Deaf").IgnoresPointer())).Size(300).Anchor(Align::Left), Button("Buried"),
                  Box("Sheet").Size(400).Background(Color::Black()).BlocksPointer())
        .Spawn();
    // Both names in "Sheet/Buried" exist, but as siblings: a path must not match where the second
    // is not inside the first.
    const std::pair<std::string_view, std::string_view> cases[] = {
        {"Nothing", "no such object"},
        {"Sheet/Buried", "no such object"},
        {"Hidden", "hidden"},
        {"Faded", "hidden"},
        {"Away", "off screen"},
        {"Deaf", "does not take the pointer"},
        {"Buried", "covered by Screen/Sheet"},
    };
    for (const auto& [path, reason] : cases) {
        EXPECT_THAT([&] { Tap(path); }, testing::ThrowsMessage<Drive::DriveError>(HasSubstr(reason))) << path;
    }
    // A tap that clicked first and threw afterwards would pass the loop above, and fails here.
    EXPECT_THAT(Clicked, ElementsAre());
}

TEST_F(Playing, ATapFindsItsControlByPathNumberOrTextAndScrollsOrWaitsForIt)
{
    // Twenty rows with buttons 100 high do not fit a list of 400, so the tap on the seventeenth
    // has to scroll.
    std::vector<Node> cards;
    for (int i = 1; i <= 20; ++i) {
        cards.push_back(Row(Button("Info").Size(50), Button("Buy" + std::to_string(i))).Name("Card"));
    }
    Ref<SceneObject> late;
    ScreenCanvas("Screen")
        .Children(Scroll(Column(cards)).Name("List").Size(400), Button("Late").Anchor(Align::Top).As(late).Inactive(),
                  Button("Confirm").Anchor(Align::Bottom).Child(Words("<b>Yes</b>/Ja", {})))
        .Spawn();
    // The closure refers to a local of this test. The last tap waits for Late, so the timer has
    // fired before the local goes.
    Timer::After(*this, 2, [&] { late->SetActive(true); });

    // The slash in "=Yes/Ja" is part of the text sought, not a step of a path, and the bold tags
    // are left out.
    for (const std::string_view path : {"List/Card#17", "Card#2/Info", "Screen/=Yes/Ja", "Late"}) {
        Tap(path);
    }
    EXPECT_THAT(Clicked, ElementsAre("Buy17", "Info", "Confirm", "Late"));
    EXPECT_EQ(TextOf("Confirm"), "Yes/Ja");
    EXPECT_THAT(Drive::DescribeScreen(), HasSubstr("  Confirm [tap]\n"));
}

TEST_F(Playing, ATapReachesIntoTheWorld)
{
    Node("Camera").With<FlatCamera>().With<PhysicsRaycaster>().Spawn();
    const auto plot = [](HitArea& area) { area.Outline = HitArea::Plot(2); };
    // The outline is on a nameless child and the Door on its parent, so the click has to climb
    // from what was hit to what handles it.
    const SceneObject& farm = Node("Farm").Position({2, 1, 0}).With<Door>().Child(Node().With<HitArea>(plot)).Spawn();
    Tap("Farm");
    EXPECT_EQ(farm.GetComponent<Door>()->Knocks, 1);
}

TEST_F(Playing, APictureIsCheckedForOverflowRawKeysLostControlsAndHoldersWithoutRoom)
{
    // Beside the faults stand lookalikes that must pass: a bubble allowed off screen, texts with
    // dots that are no keys, and a Stack that gives its child room where the plain Holder does
    // not.
    ScreenCanvas("Screen")
        .Children(Words("Far too long for its box", {}).Size(60, 30), Words("shop.buy_button", {}),
                  Button("Lost").Anchor(Align::Right, {100, 0}),
                  Button("Bubble").Anchor(Align::Left, {-300, 0}).With<MayLeaveScreen>(),
                  Column(Words("1.5K", {}), Words("v1.2", {}), Words("loading...", {})).Anchor(Align::Top),
                  Row(Box("Holder").Child(ColorBox(Color::Hex(0x806040)).Name("Portrait").Size(100, 100)),
                      Stack(ColorBox(Color::Hex(0x806040)).Size(100, 100)), Spacer())
                      .Anchor(Align::Bottom))
        .Spawn();
    // ElementsAre also fails on a fifth fault, so a lookalike reported by mistake breaks the test.
    EXPECT_THAT(Drive::FindPictureFaults(),
                ElementsAre(HasSubstr("box\" overflows"), HasSubstr("raw text key"),
                            HasSubstr("off screen: Screen/Lost"), HasSubstr("Holder/Portrait hangs from a holder")));
    EXPECT_THROW(Shot("picture_with_faults"), Drive::DriveError);
}

} // namespace
} // namespace Qel
