/*
 * Drives the tween components through frames of fixed length and checks the scales, positions,
 * sprites and callbacks that result. The tests hang tweens on a shared root node, spawn it, then
 * step time and read the state back. Completions are counted by one callback that belongs to the
 * fixture, so the expected counts add up within a test. Many expected values depend on the exact
 * number and length of the frames, so changing a step means working out the values after it again.
 */
#include "engine/ui/nodes.h"
#include "engine/ui/text.h"
#include "game/ui/animations/add_tweens.h"
#include "game/ui/animations/enable_object_with_tween.h"
#include "game/ui/animations/gallery_ui_item_animations.h"
#include "game/ui/animations/image_animators.h"
#include "game/ui/animations/material_color_tween.h"
#include "game/ui/animations/shake_tweener.h"
#include "game/ui/animations/text_appear_tween.h"
#include "game/ui/animations/tween_sequence.h"
#include "support/frames.h"

#include <gmock/gmock.h>

namespace Qel::UI::Animations {
namespace {

using Testing::StepFrames;

class TweenComponents : public testing::Test, public Owner {
protected:
    /// Scales a new child of the root from 0 to 1 at an even pace, when told to.
    ScaleTween& AddGrowth(float duration)
    {
        const Node node = Box();
        Root.Child(node);
        ScaleTween& tween = AddScaleTween(node, 0, 1, duration, Ease::Linear);
        // Tests start the tween themselves, so that spawning the root does not set it off before
        // they have prepared their case.
        tween.StartOnEnabled = false;
        return tween;
    }

    // Puts the component on the root's own object, not on a child, so several added in one test
    // sit side by side and share its transform.
    template <class T>
    T& Add()
    {
        return Root.GetObject().AddComponent<T>();
    }

    static float ScaleOf(const ScaleTween& tween) { return tween.Target->GetLocalScale().x; }

    Node Root = Box("Root");
    int Completions = 0;
    Callback<> Count{*this, [this] { ++Completions; }};
};

TEST_F(TweenComponents, SharedSettingsDriveDelaysLoopsAndTheStartOnEnabling)
{
    ScaleTween& tween = AddGrowth(100);
    // The tween's own duration of 100 would leave the scale close to 0 throughout, and its own
    // start on enabling is off; that it plays, and takes 1 to grow, shows that the shared settings
    // win.
    tween.SettingsObject = std::make_shared<TweenSettingsObject>(TweenSettingsObject{
        .StartDelay = 0.5f, .LoopDelay = 0.5f, .Duration = 1, .LoopCount = 2, .EaseCurve = AnimationCurve::Linear()});
    Root.Spawn();
    std::vector<float> scales;
    for (int i = 0; i < 9; ++i) {
        StepFrames(1, 0.5f);
        scales.push_back(ScaleOf(tween));
    }
    // The second loop runs backwards: the scale rises through 0.5 to 1, waits there for the loop
    // delay, and falls through 0.5 to 0.
    EXPECT_THAT(scales, testing::ElementsAre(0, 0, 0.5f, 1, 1, 1, 0.5f, 0, 0));
    EXPECT_FALSE(tween.IsPlaying());
}

TEST_F(TweenComponents, DisablingStopsResetsOrCompletes)
{
    ScaleTween& tween = AddGrowth(1);
    Root.Spawn();
    const struct {
        bool Reset, Complete;
        float Scale;
        // The counts are running totals over the rows, so the row that completes comes last. In
        // the second row both flags are set and the reset wins: the scale is 0 and no completion
        // is reported.
        int Completions;
    } cases[] = {{false, false, 0.5f, 0}, {true, true, 0, 0}, {false, true, 1, 1}};
    for (const auto& row : cases) {
        tween.ResetOnDisable = row.Reset;
        tween.CompleteOnDisable = row.Complete;
        tween.SetActive(true);
        tween.StartAnimation(Count);
        StepFrames(1, 0.5f);
        tween.SetActive(false);
        // A further whole second would finish the half that is left, so an unchanged scale proves
        // that disabling stopped the tween.
        StepFrames(1, 1);
        EXPECT_EQ(ScaleOf(tween), row.Scale);
        EXPECT_EQ(Completions, row.Completions);
    }

    // Completing a tween that is not running still puts it at its end value, but the callback from
    // the earlier start is not called again.
    tween.ResetAnimation();
    tween.CompleteAnimation();
    EXPECT_EQ(ScaleOf(tween), 1);
    EXPECT_EQ(Completions, 1);
}

TEST_F(TweenComponents, AListReportsOnceAfterItsSlowestMember)
{
    TweenAnimationsList list;
    // An empty list has nothing to wait for and reports at once.
    list.StartAnimations(Count);
    EXPECT_EQ(Completions, 1);
    list.Add(AddGrowth(2));
    list.Add(AddGrowth(1));
    list.Add(Add<MoveTween>());
    Root.Spawn();
    list.StartAnimations(Count);
    // The tween of length 1 may be over by now, but the one of length 2 is not, so the count must
    // not have moved.
    StepFrames(1, 1);
    EXPECT_EQ(Completions, 1);
    StepFrames(2, 1);
    EXPECT_EQ(Completions, 2);
}

TEST_F(TweenComponents, ASequencePlaysInTurnAndCanBeCompleted)
{
    ScaleTween& first = AddGrowth(1);
    ScaleTween& second = AddGrowth(1);
    ScaleTween& third = AddGrowth(1);
    TweenSequence& sequence = Add<TweenSequence>();
    sequence.Animations = {{first, true}, {second, true}, {third, true}};
    sequence.StartOnEnable = true;
    Root.Spawn();
    StepFrames(3, 0.5f);
    // Three scales are packed in a vector to compare them in one go. After 1.5 the first tween is
    // done, the second half way and the third not begun.
    EXPECT_EQ(Vec3(ScaleOf(first), ScaleOf(second), ScaleOf(third)), Vec3(1, 0.5f, 0));
    // Completing also carries the third tween to its end, although its turn had not come.
    sequence.CompleteSequence();
    EXPECT_EQ(ScaleOf(third), 1);
    EXPECT_FALSE(third.IsPlaying());

    // Stopped half way through its second step, it stays there and goes no further.
    sequence.StartSequence();
    StepFrames(3, 0.5f);
    ASSERT_TRUE(second.IsPlaying());
    sequence.StopSequence();
    const Vec3 stopped(ScaleOf(first), ScaleOf(second), ScaleOf(third));
    EXPECT_EQ(stopped.y, 0.5f);
    // These frames add up to 2, more than the 1.5 that the rest of the second and the whole third
    // tween would take, so a sequence still running would show.
    StepFrames(4, 0.5f);
    EXPECT_EQ(Vec3(ScaleOf(first), ScaleOf(second), ScaleOf(third)), stopped);
    EXPECT_FALSE(second.IsPlaying() || third.IsPlaying());
}

TEST_F(TweenComponents, MovingInEndsAtThePlaceThatTheLayoutGives)
{
    const Node inRow = Box().Size(100);
    const Node inCorner = Box().Size(100).Anchor(Align::TopRight);
    MoveInTween& first = AddMoveInTween(inRow, {0, -50}, 1, Ease::Linear);
    AddMoveInTween(inCorner, {300, 0}, 1);
    ScreenCanvas("Screen").Children(Row(Box().Size(100), inRow).Gap(0), inCorner).Spawn();
    StepFrames(2, 0.5f);
    // Two boxes of 100 centred on a 1920 wide screen span 860 to 1060, which puts the second at
    // 1010. Its height is 540 less half of the 50 offset, so 515: of the two frames, one moves it.
    EXPECT_EQ(inRow.GetObject().GetPosition(), Vec3(1010, 515, 0));
    // Restarted from half way, the tween must still land on 540, not on a place reckoned from 515.
    first.StartAnimation();
    StepFrames(1, 1);
    EXPECT_EQ(inRow.GetObject().GetPosition(), Vec3(1010, 540, 0));
    EXPECT_EQ(inCorner.Get<RectTransform>().GetScreenRect().Max(), Vec2(1920, 1080));
}

TEST_F(TweenComponents, APunchThatIsRestartedMidwayStillEndsAtRest)
{
    PunchScaleTween& punch = AddPunchScaleTween(Root.Scale(2), 0.5f, 1);
    Root.Spawn();
    StepFrames(2, 0.1f);
    EXPECT_GT(Root.GetObject().GetLocalScale().x, 2.4f);
    // The punch is restarted while the scale is above 2.4. Taking that as the rest scale would
    // leave the node swollen, so it must come back to 2.
    punch.StartAnimation();
    StepFrames(1, 1);
    EXPECT_EQ(Root.GetObject().GetLocalScale(), Vec3(2));
}

TEST_F(TweenComponents, HidingDeactivatesAfterItsTweensUnlessShownAgain)
{
    EnableObjectWithTween& button = Add<EnableObjectWithTween>();
    button.OnHideTweens.Add(AddGrowth(1));
    Root.Spawn();
    button.SetEnabled(false);
    StepFrames(1, 0.5f);
    button.SetEnabled(true);
    StepFrames(1, 1);
    EXPECT_TRUE(button.IsActive());
    // The second call comes while hiding is under way and must not begin it anew: two halves make
    // up the tween's length of 1, whereas a restart would leave the object active here.
    for (int i = 0; i < 2; ++i) {
        button.SetEnabled(false);
        StepFrames(1, 0.5f);
    }
    EXPECT_FALSE(button.IsActive());
}

TEST_F(TweenComponents, ACellAppearsAfterItsDelayUnlessReset)
{
    GalleryUIItemAnimations& cell = Add<GalleryUIItemAnimations>();
    ScaleTween& growth = AddGrowth(1);
    cell.OnAppearTweens.Add(growth);
    Root.Spawn();
    cell.ShowAppearAnimation(1);
    // The reset follows before any frame has passed, so the pending appearance must be dropped;
    // four frames later the scale is still 0.
    cell.ResetOnAppearAnimation();
    StepFrames(4, 1);
    EXPECT_EQ(ScaleOf(growth), 0);
    cell.ShowAppearAnimation(1);
    StepFrames(4, 1);
    EXPECT_EQ(ScaleOf(growth), 1);
}

TEST_F(TweenComponents, TextAppearsByCharactersNotBytes)
{
    TextAppearTween& reveal = Add<TextAppearTween>();
    reveal.Duration = 1;
    Root.Child(Words("<b>¡Mañana</b> sí", {}).As(reveal.Target)).Spawn();
    std::vector<int> shown;
    for (int i = 0; i < 6; ++i) {
        StepFrames(1, 0.25f);
        shown.push_back(reveal.Target->GetVisibleCharacters());
    }
    // The text has 10 characters without its tags, but more bytes, as the accented ones take two
    // each in UTF-8. Each quarter adds 2.5 characters, rounded down: 2, 5, 7, 10.
    EXPECT_THAT(shown, testing::ElementsAre(0, 2, 5, 7, 10, 10));
    EXPECT_FALSE(reveal.IsPlaying());
    reveal.StartAnimation();
    reveal.CompleteAnimation();
    StepFrames(1, 0.25f);
    // Completing lifts the limit altogether instead of leaving it at 10, and the frame after it
    // must not bring the limit back.
    EXPECT_EQ(reveal.Target->GetVisibleCharacters(), Text::AllCharacters);
}

TEST_F(TweenComponents, TheOutlinedMaterialIsWornUntilTheStop)
{
    MaterialColorTween& glow = Add<MaterialColorTween>();
    glow.Image = Add<MaterialImage>();
    glow.OutlinedMaterial = ImageMaterial{.OutlineWidth = 4};
    glow.StartColor = Color::Clear();
    glow.Duration = 1;
    Root.Spawn();
    StepFrames(2, 0.5f);
    EXPECT_EQ(glow.Image->Material.value().Colors.GetOr(glow.ColorName, {}).A, 0.75f);
    glow.StopAnimation();
    // Stopping takes the material off the image, and does not just freeze its colour.
    EXPECT_FALSE(glow.Image->Material);
}

TEST_F(TweenComponents, AShakeIsNotStartedTwice)
{
    ShakeTweener& lock = Add<ShakeTweener>();
    lock.Target = Root.Spawn();
    const auto ended = lock.Shake();
    ended->Subscribe(Count);
    StepFrames(1, 0.1f);
    // While a shake runs, a second call hands back the same handle, so the subscriber is told once
    // and the target returns to its place.
    EXPECT_EQ(lock.Shake(), ended);
    StepFrames(1, 1);
    EXPECT_EQ(Completions, 1);
    EXPECT_EQ(lock.Target->GetLocalPosition(), Vec3(0));
    EXPECT_NE(lock.Shake(), ended);
}

TEST_F(TweenComponents, ImagesLeafThroughSpritesAndScroll)
{
    const std::vector<Sprite> sprites{Sprite::Load("icons/back"), Sprite::Load("icons/close")};
    Image& image = Add<Image>();
    // The sprite changer is given no image and works on the one beside it on the root, while the
    // scroller is told its target.
    Add<AnimateImageSpritesChange>().SpritesToAnimate = sprites;
    AnimateRawImageUV& scroll = Add<AnimateRawImageUV>();
    scroll.TargetImage = image;
    scroll.OffsetSpeed = {2, 0};
    Root.Spawn();
    StepFrames(1, 0.125f);
    EXPECT_EQ(image.GetSprite(), sprites[1]);
    StepFrames(1, 0.125f);
    // The second change wraps round from the last sprite to the first.
    EXPECT_EQ(image.GetSprite(), sprites[0]);
    // A speed of 2 over two frames of 0.125 moves the offset by 0.5; the size of the rectangle
    // stays 1 by 1.
    EXPECT_EQ(image.GetUvRect(), (Rect{0.5f, 0, 1, 1}));
}

} // namespace
} // namespace Qel::UI::Animations
