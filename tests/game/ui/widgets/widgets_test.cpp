/*
 * Exercises small interface pieces one by one: buttons, panels, lock groups, tooltips, floating
 * elements, links and particle tints. Typically a test builds a node tree, shows it, acts through
 * taps or direct calls, lets time pass with Step or Wait, and then compares state, screen
 * rectangles or pixels. Checks on motion and fading depend on how long was waited, so changing a
 * widget's duration can call for other waits here. Local types such as Subject, Host and WrenIcon
 * supply the content that the tooltip and icon widgets ask for.
 */
#include "engine/audio/audio_mixer.h"
#include "engine/motion/figure_graphic.h"
#include "engine/motion/particle_system.h"
#include "engine/platform/desktop.h"
#include "engine/world/flat_camera.h"
#include "game/ui/kit/kit.h"
#include "game/ui/layout/canvas_positioning_extensions.h"
#include "game/ui/tooltip_data_source.h"
#include "game/ui/widgets/error_animated_tooltip.h"
#include "game/ui/widgets/floating_ui_root.h"
#include "game/ui/widgets/generic_floating_text.h"
#include "game/ui/widgets/generic_icon.h"
#include "game/ui/widgets/link_opener.h"
#include "game/ui/widgets/lockable.h"
#include "game/ui/widgets/rarity_particle.h"
#include "game/ui/widgets/tooltips.h"
#include "support/screen_test.h"

namespace Qel::UI {
namespace {

using namespace Kit;
using testing::ElementsAre;
using Widgets = Testing::ScreenTest;

// The result is in screen pixels, so it can be passed to TapAt or compared with the 1280 by 720
// screen.
Rect ScreenRectOfWidget(const Component& component)
{
    return RectTransform::Of(component.GetObject())->GetScreenRect();
}

TEST_F(Widgets, ADisabledButtonSoundsDifferentAndKeepsItsNewStyle)
{
    std::string heard;
    auto& button = Show(Button("Buy").Label("common.ok").Price("icons/currency_food", "5").Restylable())
                       .RequireComponent<GenericButton>();
    button.OnClick.Subscribe(*this, [&] { heard += "click "; });
    button.OnDisabledClick.Subscribe(*this, [&] { heard += "refused "; });
    const Text& price = Find("Price").RequireComponent<Text>();
    const Image& art = *button.GetComponent<Image>();

    button.UpdateImageStyle(ButtonImageData(Style::Premium));
    // The first colour is the one for an enabled button and the third the one for a disabled
    // button, as the two checks of the price show. The empty set passed next must not wipe them.
    button.UpdateTextColors({Palette::Coral.Base, Palette::Coral.Shade, Palette::Grey.Base});
    button.UpdateTextColors({}, 2);
    Tap("Buy");
    EXPECT_EQ(price.GetColor(), Palette::Coral.Base);
    EXPECT_EQ(art.GetSprite().GetAddress(), ButtonSprite(Style::Premium));

    button.SetInteractable(false);
    // The button no longer accepts clicks, but the tap must still reach it: OnDisabledClick fires
    // in place of OnClick, so the log gains "refused" and no second "click".
    TapAt(ScreenRectOfWidget(button).Center());
    Step(2);
    EXPECT_EQ(price.GetColor(), Palette::Grey.Base);
    EXPECT_EQ(art.GetSprite().GetAddress(), DisabledButtonSprite);
    EXPECT_EQ(heard, "click refused ");
    const auto& sounds = AudioMixer::Instance().GetHistory();
    // One sound for each of the two taps. The assertion ends the test on any other count, so the
    // indexing below stays in range.
    ASSERT_EQ(sounds.size(), 2u);
    EXPECT_NE(sounds[0], sounds[1]);
}

TEST_F(Widgets, ADarkPanelHidesWhatLiesBehindIt)
{
    // The same panel over white and over black looks the same only if nothing shows through it.
    const auto over = [](Color ground, std::string name) {
        return ColorBox(ground).Size(400, 400).Child(
            Panel(Spacer()).Name(std::move(name)).Size(240, 240).Anchor(Align::Center));
    };
    Show(Row(over(Color::White(), "OverWhite"), over(Color::Black(), "OverBlack")));
    Wait(0.5f);
    const Bitmap picture = Picture();
    const Vec2 white = ScreenRectOf("OverWhite").Center();
    const Vec2 black = ScreenRectOf("OverBlack").Center();
    const std::uint32_t onWhite = picture.At(static_cast<int>(white.x), static_cast<int>(white.y));
    const std::uint32_t onBlack = picture.At(static_cast<int>(black.x), static_cast<int>(black.y));
    // Each shift brings one 8-bit colour channel down to the lowest byte; the top byte is not
    // compared. With plain blending, a panel that let 1% through would differ by about 2.5 between
    // white and black ground, more than the 1 allowed for rounding.
    for (const int shift : {0, 8, 16}) {
        EXPECT_NEAR(static_cast<int>(onWhite >> shift & 0xFF), static_cast<int>(onBlack >> shift & 0xFF), 1)
            << "what lies behind shows through, channel at bit " << shift;
    }
}

TEST_F(Widgets, OneFlagLocksAWholeGroup)
{
    Node card = Icon("icons/star").Tint(Palette::Coral.Base).With<LockableUIGroup>();
    auto& group = card.Get<LockableUIGroup>();
    Node padlock = Icon("icons/lock").Inactive();
    // The items do not enter the group by being attached to a node: each is put into
    // group.Children by hand, and SetLocked is then called on the group alone.
    Node price = Label({}, Type::Heading).With<ChangeFontOnLockUIItem>([&](auto& item) {
        group.Children.emplace_back(item);
        item.UnlockedFont = Finish::Plain;
        item.LockedFont = Finish::Red;
    });
    card.Child(padlock)
        .Child(price)
        .With<ChangeAlphaOnLockUIItem>([&](auto& item) { group.Children.emplace_back(item); })
        .With<SwitchOnLockUIItem>([&](auto& item) {
            group.Children.emplace_back(item);
            // The padlock starts inactive and is what the switch item shows while the group is
            // locked.
            padlock.As(item.LockedSubstitute);
        })
        .With<MoveOnLockUIItem>([&](auto& item) {
            group.Children.emplace_back(item);
            item.LockedPosition = {40, 0, 0};
            item.UnlockedPosition = {-8, 0, 0};
        });
    Show(card);
    const RectTransform& rect = card.Get<RectTransform>();

    // The first SetLocked(false) changes nothing, so the card stays at 0 and does not go to its
    // unlocked position. Only after a real lock, which takes it to 40, does unlocking move it to
    // -8.
    for (const auto& [locked, x] : {std::pair{false, 0.f}, {true, 40.f}, {false, -8.f}}) {
        group.SetLocked(locked);
        Wait(0.5f);
        EXPECT_EQ(card.Get<Image>().GetColor(), Palette::Coral.Base.WithAlpha(locked ? 0.5f : 1));
        EXPECT_EQ(padlock.GetObject().IsActive(), locked);
        EXPECT_EQ(price.Get<Text>().GetFontMaterial(), locked ? Finish::Red : Finish::Plain);
        EXPECT_NEAR(rect.GetAnchoredPosition().x, x, 0.01f);
    }
}

// Everything but the description is fixed, so two tooltips made from different subjects can differ
// in height only through that text.
struct Subject : ITooltipDataSource {
    explicit Subject(std::string description) : Description(std::move(description)) {}
    GameData::RarityType GetRarity() const override { return GameData::RarityType::Epic; }
    std::string GetIcon() const override { return "items/moon_glaive"; }
    std::string GetTitle() const override { return "settings.title"; }
    std::string GetDescription() const override { return Description; }
    std::string GetSubtitle() const override { return "filters.some"; }
    std::vector<FormatArg> GetSubtitleValues() const override { return {2}; }
    bool ShouldShowFrame() const override { return true; }

    std::string Description;
};

// Combines a component, which can be placed in the tree, with the tooltip root under test. The
// BuildTemplate overload below gives it its content when it is embedded.
struct Host : Component, StandardTooltipRoot {};

Node BuildTemplate(Host& host)
{
    // Corner sits in the top right so that a tooltip beside it has no room and has to be pushed
    // back onto the screen.
    return Box().Fill().Children(Icon("icons/star").Name("Corner").Anchor(Align::TopRight),
                                 Icon("icons/star").Name("Low").Anchor(Align::Bottom, 100), Tooltips(host));
}

TEST_F(Widgets, ATooltipGrowsWithItsTextAndStaysOnScreen)
{
    auto& host = Show(Embed<Host>()).RequireComponent<Host>();
    const auto brief = std::make_shared<Subject>("common.yes");
    const auto wordy = std::make_shared<Subject>("reset.confirm");
    host.ShowTooltip(*wordy, Find("Corner"));
    host.ShowTooltipMultiple({brief, wordy}, Find("Low"));
    Shot("tooltips");

    const Rect panel = ScreenRectOfWidget(*host.Tooltip);
    // The margin is given in units of a canvas 1080 high, while the screen is 720 high, so it
    // shrinks to two thirds: 30 units would be 20 pixels. The right and top edges of the tooltip
    // must stop exactly that far from the screen's edges.
    const float margin = Space::Wide * 720 / 1080;
    EXPECT_NEAR(panel.X + panel.Width, 1280 - margin, 0.5f);
    EXPECT_NEAR(panel.Y + panel.Height, 720 - margin, 0.5f);
    // Held by reference, so it follows later calls. Showing a single subject afterwards keeps the
    // second tooltip in the list but inactive, which is why group[1] can still be read below.
    const auto& group = host.MultipleTooltip->SpawnedTooltips;
    EXPECT_LT(ScreenRectOfWidget(*group[0]).Height, ScreenRectOfWidget(*group[1]).Height);

    host.HideTooltip();
    host.ShowTooltipMultiple({brief}, Find("Low"));
    Wait(0.5f);
    EXPECT_FALSE(host.Tooltip->IsActive() || group[1]->IsActive());
    EXPECT_EQ(group[0]->GetAlpha(), 1);

    // After 0.4 seconds the delay has not run out and the tooltip is still invisible. At 0.6 it
    // must be fully opaque, which leaves at most 0.1 seconds for fading in.
    host.Tooltip->Delay = 0.5f;
    host.ShowTooltip(*brief, Find("Low"));
    Wait(0.4f);
    EXPECT_EQ(host.Tooltip->GetAlpha(), 0);
    Wait(0.2f);
    EXPECT_EQ(host.Tooltip->GetAlpha(), 1);
}

struct WrenIcon : GenericLevelRankIcon {
    // The callback is called before this returns, so the face is there without waiting for a load.
    void GetFaceImage(Callback<Sprite> faceLoaded) override { faceLoaded(Sprite::Load("portraits/wren")); }
};

TEST_F(Widgets, AnErrorBubbleRestartsItsTimeAndLeavesItsTargetInPlace)
{
    Ref<ErrorAnimatedTooltip> bubble;
    // The bubble is a child of the very object it points at. Placing it must therefore move the
    // bubble alone, which the check for a slot still at zero confirms.
    SceneObject& slot = Show(Embed<WrenIcon>().Child(Embed<ErrorAnimatedTooltip>().As(bubble)));
    slot.RequireComponent<WrenIcon>().Init("ui/card_frame_rare", 0, "ui/card_ground_rare", true, 2);
    bubble->ShowError("reset.confirm_again", &slot);
    Step(2);
    // An empty message must not blank the bubble: its text is still expected to begin with "This".
    // The "1 3" before it comes from the 0 and 2 given to Init, each shown one higher.
    bubble->ShowError({}, &slot);
    Shot("error_bubble");
    EXPECT_EQ(slot.GetLocalPosition(), Vec3(0));
    EXPECT_THAT(TextOf("WrenIcon"), testing::StartsWith("1 3 This"));

    // Time counts from this last call: 1.9 seconds later the bubble is still fully visible, and by
    // 2.4 it is gone.
    bubble->ShowError({});
    Wait(1.9f);
    EXPECT_EQ(bubble->AnimationCanvasGroup->GetAlpha(), 1);
    Wait(0.5f);
    EXPECT_FALSE(bubble->IsActive());
}

TEST_F(Widgets, AFloatingTextRisesAndGoesBackToItsPool)
{
    GenericFloatingText::Pool pool(Resource::Load<GenericFloatingText>(), Show(Box()));
    const Ref<GenericFloatingText> text = pool.Rent();
    // The end callback hands the text back to the pool. It holds both by reference, so pool and
    // text have to live until the rise of one second is over.
    text->Show("common.ok", {0, 0, 0}, {0, 80, 0}, 1, {*this, [&] { pool.Return(text); }});
    Wait(0.5f);
    EXPECT_EQ(TextOf("GenericFloatingText"), "OK");
    Wait(0.6f);
    EXPECT_FALSE(text->IsActive());
    // The text rests where the rise ended and is not reset on its return. Renting again must yield
    // the same object instead of a new one.
    EXPECT_EQ(text->GetObject().GetLocalPosition().y, 80);
    EXPECT_EQ(pool.Rent(), text);
}

TEST_F(Widgets, AFloatingNoticeShowsOneAtATimeAndReusesItsTexts)
{
    SceneObject& root = Show(Box());
    FloatingNotice notice;
    notice.Show(*this, root, "common.ok", {0, 80, 0});
    Wait(0.5f);
    // The first notice is still running at half a second, so a second text is made and the first
    // is hidden at once.
    notice.Show(*this, root, "common.ok", {0, 80, 0});
    // Stops the test if a child is missing, as GetChild(1) below needs both.
    ASSERT_EQ(root.GetChildCount(), 2);
    EXPECT_FALSE(root.GetChild(0).IsActive());
    EXPECT_TRUE(root.GetChild(1).IsActive());
    Wait(1.6f);
    // By now the earlier texts are back, so this notice takes one of them and the count stays at
    // two.
    notice.Show(*this, root, "common.ok", {0, 80, 0});
    EXPECT_EQ(root.GetChildCount(), 2);
}

TEST_F(Widgets, AFloatingElementFollowsItsTargetAndGoesWithIt)
{
    const Camera& camera = SceneObject::Create("Camera").AddComponent<FlatCamera>();
    const Ref<FloatingUIRoot> root = Template<FloatingUIRoot>::Own().Instantiate();
    // One root is meant to exist at a time: the later one destroys itself, which empties this
    // reference after a step, while Find keeps returning the first.
    const Ref<FloatingUIRoot> second = Template<FloatingUIRoot>::Own().Instantiate();
    SceneObject& building = SceneObject::Create("Building");
    Ref<FloatingProgressBarFillUI> bar;
    // The bar is delivered through a callback, so it is kept in a reference declared outside. That
    // reference turns empty once the bar is destroyed along with the building.
    root->ShowFloatingUI<FloatingProgressBarFillUI>(building,
                                                    {*this, [&](Ref<FloatingProgressBarFillUI> made) { bar = made; }});
    Step();
    EXPECT_FALSE(second);
    EXPECT_EQ(FloatingUIRoot::Find(), root);

    building.SetPosition({2, 1, 0});
    Step();
    // The bar lives on the screen and the building in the world, so the building's position is
    // projected through the camera before the two are compared.
    EXPECT_LT(glm::distance(Vec2(bar->GetObject().GetPosition()), camera.WorldToScreenPoint({2, 1, 0})), 0.1f);
    building.Destroy();
    Step(2);
    EXPECT_FALSE(bar);
}

TEST_F(Widgets, AFloatingElementMovesOutFromUnderARowOfControlsAndStaysWhereItIsClear)
{
    const Ref<FloatingUIRoot> root = Template<FloatingUIRoot>::Own().Instantiate();
    // A row of menus at the top left, given as a group only: the room between its parts is the map's.
    SceneObject& menus =
        Show(Row(Box("Goals").Size(120), Box("Mail").Size(120)).Name("Menus").Gap(200).Anchor(Align::TopLeft));
    // The row alone is registered, yet its parts are what must cover. Were the rectangle of the
    // row used, the gap between Goals and Mail would count as covered too.
    root->CoveringGroups.push_back(menus);
    Step();
    const auto onCanvas = [&](Vec2 screen) {
        return Vec2{CanvasPositioningExtensions::ScreenToCanvasPosition(*root->Canvas, screen)};
    };
    // Relative to the point being tested, this reaches 40 units to either side.
    const Rect bubble{-40, -40, 80, 80};
    const Vec2 under = onCanvas(RectTransform::Of(Find("Mail"))->GetScreenRect().Center());
    const Vec2 moved = root->OutFromUnderCovers(under, bubble);
    EXPECT_NE(moved, under) << "left under the menu";
    // Feeding the answer back in must change nothing; a further move would mean that the first one
    // ended under a cover.
    EXPECT_EQ(root->OutFromUnderCovers(moved, bubble), moved) << "moved somewhere still covered";
    // Midway in the gap of 200 there are 100 units to each box. The bubble takes 40 of them, so 60
    // stay free and the point must not be moved.
    const Vec2 between = onCanvas((RectTransform::Of(Find("Goals"))->GetScreenRect().Center() +
                                   RectTransform::Of(Find("Mail"))->GetScreenRect().Center()) /
                                  2.0f);
    EXPECT_EQ(root->OutFromUnderCovers(between, bubble), between) << "the room between the menus is the map's";
}

TEST_F(Widgets, OnlyWebLinksAreOpened)
{
    SceneObject& text = Show(Label(Verbatim(R"(<link="https://qel.example/a">here</link>)")).With<LinkOpener>());
    TapAt(Vec2(text.GetPosition()));
    text.RequireComponent<Text>().SetText(R"(<link="file:///etc/passwd">here</link>)");
    // Gives the new text a frame, so that the second tap meets the file link and not the earlier
    // one. The list must still hold exactly one address: a file link opened, or the web link
    // opened twice, would add another.
    Step();
    TapAt(Vec2(text.GetPosition()));
    EXPECT_THAT(Desktop::Instance().GetOpenedUrls(), ElementsAre("https://qel.example/a"));
}

TEST_F(Widgets, ARarityTintsTheSparksThatHaveItsColoursAndSwitchesOffTheOthers)
{
    using GameData::RarityType;
    const ParticleSettings settings{.Picture = "effects/glow", .Loop = true, .Rate = 30};
    Node tinted = UiParticles(settings).Name("Tinted");
    Node legendaryOnly = UiParticles(settings).Name("LegendaryOnly");
    Node root = Stack(tinted, legendaryOnly).With<RarityParticle>();
    RarityParticle& glow = root.Get<RarityParticle>();
    ParticleSystem& first = tinted.Get<ParticleSystem>();
    ParticleSystem& second = legendaryOnly.Get<ParticleSystem>();
    // The first system has colours for Epic and Legendary, the second just a colour over lifetime
    // for Legendary. An entry in either table is enough to keep a system on for that rarity.
    RarityParticle::RarityParticleSystem both{.Particle = first};
    both.RarityColors.Set(RarityType::Epic, Gradient(Palette::Rose.Base));
    both.RarityColors.Set(RarityType::Legendary, Gradient(Palette::Gold.Base));
    both.ColorOverLifetime.Set(RarityType::Legendary, Gradient(Palette::Gold.Light));
    RarityParticle::RarityParticleSystem lastOnly{.Particle = second};
    lastOnly.ColorOverLifetime.Set(RarityType::Legendary, Gradient(Palette::Coral.Base));
    // The assignment copies both descriptions, so they have to be filled in before it.
    glow.ParticleSystems = {both, lastOnly};
    Show(root);
    Wait(0.5f);
    // Without particles at this point, the later checks that they are kept or cleared would prove
    // nothing.
    ASSERT_GT(first.GetParticleCount(), 0);

    glow.SetRarity(RarityType::Epic, /*restartOnSet*/ false);
    EXPECT_EQ(first.Settings.StartColor.Evaluate(0), Palette::Rose.Base);
    EXPECT_GT(first.GetParticleCount(), 0) << "no restart was asked for";
    EXPECT_FALSE(second.GetObject().IsActive()) << "it has no colour of that rarity";

    // The one that was switched off comes back for a rarity of its own, from the beginning.
    glow.SetRarity(RarityType::Legendary, /*restartOnSet*/ true);
    EXPECT_TRUE(second.GetObject().IsActive());
    // No frame runs between SetRarity and these checks, so a count of zero shows the restart
    // itself, before anything new is emitted.
    EXPECT_EQ(second.GetParticleCount(), 0);
    EXPECT_EQ(second.Settings.ColorOverLifetime.Evaluate(0), Palette::Coral.Base);
    EXPECT_EQ(first.Settings.StartColor.Evaluate(0), Palette::Gold.Base);
    EXPECT_EQ(first.Settings.ColorOverLifetime.Evaluate(0), Palette::Gold.Light);
    EXPECT_EQ(first.GetParticleCount(), 0) << "what was emitted is cleared";
}

} // namespace
} // namespace Qel::UI
