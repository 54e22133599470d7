/*
 * Works the showroom with taps, drags and typing, and checks the recorded clicks, the screen
 * rectangles and the pictures. Every test gets its own Room; Find looks below that object, and Tap
 * presses the middle of what Find returns. Screen rectangles count y up from the bottom while a
 * picture's rows count down, so reading a pixel needs a flip. Waits and steps stand between a
 * change and its check where layout or an animation has to catch up first.
 */
#include "game/ui/kit/showroom.h"

#include "engine/render/display.h"
#include "engine/ui/text_field.h"
#include "engine/ui/ui.h"
#include "game/ui/kit/kit.h"
#include "support/engine_test.h"

#include <fmt/format.h>

namespace Qel::Testing {
namespace {

using testing::ElementsAre;

class ShowroomTest : public EngineTest {
protected:
    RectTransform& Find(std::string_view path) const
    {
        return Ref<SceneObject>(Room->GetObject().Find(path))->RequireComponent<RectTransform>();
    }
    Vec2 Center(std::string_view path) const { return Find(path).GetScreenRect().Center(); }

    // The place is worked out once, before the press, so the target must have come to rest. The
    // wait afterwards lets what the click started finish before the next tap.
    void Tap(std::string_view path)
    {
        TapAt(Center(path));
        Wait(0.4f);
    }

    // A text that does not fit may either overflow or be shown in a smaller font, so both are
    // ruled out for the texts in sight. The checks do not stop the test, and the picture is taken
    // even when one fails.
    void CheckedShot(const std::string& name)
    {
        for (Text* text : Ui::GetVisibleTexts()) {
            EXPECT_FALSE(text->Overflows()) << text->GetText();
            EXPECT_EQ(text->GetShownFontSize(), text->GetFontSize()) << text->GetText();
        }
        Shot(name);
    }

    // The fixture is built anew for every test, so Clicks starts empty and nothing moved or
    // disabled in one test carries over to another.
    Ref<Showroom> Room = Template<Showroom>::Own().Instantiate();
};

class ShowroomAtSize : public ShowroomTest, public testing::WithParamInterface<std::pair<int, int>> {};

TEST_P(ShowroomAtSize, WorksByPointer)
{
    const auto [width, height] = GetParam();
    const std::string size = fmt::format("{}x{}", width, height);
    Display::Instance().SetSize(Vec2(width, height));
    // Of the sizes below only 2400x1080 is this wide (2400 > 2160); 2560x1440 is not (2560 <
    // 2880).
    if (width > 2 * height) {
        Display::Instance().SetSafeInsets({.Left = 110, .Bottom = 20});
    }
    Wait(0.4f);
    Tap("Card1");
    // The drag begins on the card just tapped and must not count as a second click: Card1 is
    // expected once.
    DragFrom(Center("Card1"), {0, 60});
    Tap("Name");
    // The tag is typed to prove that the box shows markup as plain characters instead of turning
    // the text bold.
    Type("Warden <b>Ash");
    EXPECT_EQ(Find("Name/Value").GetComponent<Text>()->GetShownText(), "Warden <b>Ash");
    CheckedShot("showroom_screen_" + size);

    Tap("Open");
    CheckedShot("showroom_dialog_" + size);
    // With the dialog open, Power lies covered and SpeedUp is disabled, so neither is recorded.
    // Finish and CloseButton are, and the second tap on Power counts because the dialog has closed
    // by then.
    for (const char* button : {"Power", "SpeedUp", "Finish", "CloseButton", "Power"}) {
        Tap(button);
    }
    EXPECT_THAT(Room->Clicks, ElementsAre("Card1", "Open", "Finish", "CloseButton", "Power"));
}

// A sheet's title ribbon rises out of its top. However tall the sheet, up to what the room under the screen's header
// holds, the ribbon stays under the header's band, the sheet on screen, and a result's sheet over its Skip; a short one
// stands in the middle of the room. A dialog of a list that the screen cannot hold stands so too.
TEST_P(ShowroomAtSize, ASheetsRibbonStaysUnderTheHeaderBeneathHoweverTallTheSheet)
{
    using namespace Kit;
    const auto [width, height] = GetParam();
    Display::Instance().SetSize(Vec2(width, height));
    Wait(0.4f);
    const Rect band = Find("HeaderBand").GetScreenRect();
    const Rect screen{0, 0, static_cast<float>(width), static_cast<float>(height)};
    // The checks look up Ribbon and Sheet under whatever Make returns, so every frame must hold
    // parts of those names; those made from TitledParchment name their sheet themselves.
    struct Frame {
        const char* Name;
        Node (*Make)(const Node& content);
    };
    const Frame frames[] = {
        {"dialog", [](const Node& content) { return DialogFrame(Verbatim("Upgrade Lantern Hall"), content); }},
        {"beside", [](const Node& content) { return DialogFrameBeside(Verbatim("The Last Lamp Post"), content); }},
        {"picture",
         [](const Node& content) {
             return SheetBesidePicture(Box("Pose").Size(440, 460),
                                       TitledParchment(Verbatim("Brannoch"), content).Name("Sheet"));
         }},
        {"result",
         [](const Node& content) {
             return Box().Fill().Children(
                 ResultFrame(TitledParchment(Verbatim("Victory!"), content).Name("Sheet").Width(ResultSheetWidth)),
                 Button("Skip", Style::Secondary).Label(Verbatim("Skip")).Anchor(Align::BottomRight, Space::Wide));
         }},
    };
    // From a few lines to as tall as the room of a dialog at 16:9, and a list that no screen holds.
    for (const float tall : {100.f, 450.f, 620.f, 690.f, 736.f, 0.f}) {
        for (const Frame& frame : frames) {
            SCOPED_TRACE(fmt::format("{} {}", frame.Name, tall));
            // A result is checked at 100, 450 and 620 and with the list, whose 0 passes this test
            // too.
            if (std::string_view(frame.Name) == "result" && tall > 624) {
                continue;
            }
            std::vector<Node> rows;
            // A height of 0 stands for the list: only then are the 40 rows made.
            for (int row = 0; tall == 0 && row < 40; ++row) {
                rows.push_back(StatRow("icons/power", Verbatim("Power"), "12"));
            }
            const Node content = tall > 0 ? Box("Content").Height(tall) : ScrollList(rows).Name("Content");
            // Spawned under the Room, since Find looks nowhere else.
            SceneObject& shown = frame.Make(content).Name("Shown").Spawn(*Room);
            Wait(0.4f);
            const Rect ribbon = Find("Shown/Ribbon").GetScreenRect();
            const Rect sheet = Find("Shown/Sheet").GetScreenRect();
            // Screen rectangles run up from the bottom edge.
            EXPECT_LE(ribbon.Max().y, band.Y) << "the ribbon over the header's band";
            // A rectangle equals its intersection with the screen only when it lies wholly inside
            // it.
            EXPECT_EQ(sheet.Intersection(screen), sheet) << "the sheet runs off the screen";
            if (std::string_view(frame.Name) == "result") {
                EXPECT_FALSE(sheet.Overlaps(Find("Shown/Skip").GetScreenRect())) << "the sheet over the Skip";
            }
            if (tall == 100) {
                // The room runs from the bottom edge, 0, up to the band's lower edge, so its
                // middle is half of band.Y. The sheet may stand off by less than a tenth of the
                // screen's height, 72 at 720.
                const float middle = band.Y / 2;
                EXPECT_LT(std::abs(sheet.Center().y - middle), height / 10.f)
                    << "a short sheet stands away from the middle of what the header leaves of the screen";
            }
            CheckedShot(fmt::format("showroom_sheet_{}_{}_{}x{}", frame.Name, tall, width, height));
            // The next pass spawns another object called Shown, so this one must be gone before
            // that name is looked up again.
            shown.Destroy();
            Step();
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Sizes, ShowroomAtSize,
                         testing::Values(std::pair(1280, 720), std::pair(1024, 768), std::pair(2400, 1080),
                                         std::pair(2560, 1440)));

TEST_F(ShowroomTest, TheSpotlightLetsThePointerThroughItsHoleAlone)
{
    Wait(0.4f);
    Room->Spotlight->SetActive(true);
    // The hole is put over Sell, which leaves Power under the tint: of the two taps only the one
    // on Sell may arrive.
    Find("Hole").GetObject().SetPosition({Center("Sell"), 0});
    Tap("Power");
    Tap("Sell");
    EXPECT_THAT(Room->Clicks, ElementsAre("Sell"));

    const Bitmap picture = Shot("showroom_spotlight");
    const auto redAt = [&](Vec2 point) { return picture.At(int(point.x), picture.Height - int(point.y)) >> 16 & 0xFF; };
    // The Danger button keeps its strong red inside the hole, while the tint pulls the red beside
    // Power down.
    EXPECT_GT(redAt(Center("Sell") + Vec2(55, 0)), 200u);
    EXPECT_LT(redAt(Center("Power") + Vec2(80, 0)), 120u);
}

TEST_F(ShowroomTest, AButtonDipsWhilePressedAndShowsWhenItIsDisabled)
{
    Step();
    PressAt(Center("Sell"));
    Wait(0.2f);
    EXPECT_FLOAT_EQ(Find("Sell").DrawScale, 0.94f);
    Release();
    Wait(0.2f);
    EXPECT_FLOAT_EQ(Find("Sell").DrawScale, 1);

    const Image& art = *Find("Sell").GetComponent<Image>();
    // Nothing is awaited between the switch and the check: the sprite has to change at once, both
    // ways.
    Find("Sell").GetComponent<PushButton>()->SetInteractable(false);
    EXPECT_EQ(art.GetSprite().GetAddress(), Kit::DisabledButtonSprite);
    Find("Sell").GetComponent<PushButton>()->SetInteractable(true);
    EXPECT_EQ(art.GetSprite().GetAddress(), Kit::ButtonSprite(Kit::Style::Danger));
}

TEST_F(ShowroomTest, ADialogFitsItsContentAndScrollsWhatTheScreenCannotHold)
{
    using namespace Kit;
    Ref<Text> question;
    const Node content = Column(
        Paragraph(Verbatim("Your base, your heroes and everything that you have bought will be lost for good. "
                           "Do you really want to start again?"))
            .As(question),
        ScrollList().Name("List").Inactive(),
        Row(Button("No", Style::Secondary).Label(Verbatim("No")), Button("Yes", Style::Danger).Label(Verbatim("Yes"))));
    DialogFrame(Verbatim("Start again?"), content, {*Room, [] {}}).Name("Reset").Spawn(*Room);
    Wait(0.4f);
    CheckedShot("showroom_small_dialog");
    // The inactive list must take no height, or the small dialog would not stay this short.
    EXPECT_LT(Find("Reset/Sheet").GetSize().y, 480);
    EXPECT_EQ(question->GetColor(), Palette::Sepia);

    // Thirty rows are more than the screen holds. The list has to scroll them, so that Yes, which
    // stands below it, keeps its lower edge above the bottom of the screen.
    Find("Reset/List").SetActive(true);
    for (int i = 0; i < 30; ++i) {
        StatRow("icons/power", Verbatim("Power"), "12").Spawn(Find("Reset/Items"));
    }
    Step();
    CheckedShot("showroom_list_dialog");
    EXPECT_GT(Find("Reset/Yes").GetScreenRect().Y, 0);
    EXPECT_EQ(Find("Reset/Items/Value").GetComponent<Text>()->GetColor(), Palette::Ink);
}

} // namespace
} // namespace Qel::Testing
