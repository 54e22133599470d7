/*
 * Runs tweens and sequences on a plain float and on scene objects, stepping frames by hand and
 * comparing the values seen after them. LinearTo builds the usual tween on the fixture's Value,
 * ExpectValues moves time and checks that Value, and Note makes callbacks whose words record which
 * ran and in what order. A tween reads its start from the current Value, so what one part of a
 * test leaves behind is where the next begins.
 */
#include "engine/motion/tweens.h"
#include "engine/scene/scene_object.h"
#include "foundation/frame_time.h"
#include "foundation/random.h"
#include "support/expected_errors.h"
#include "support/frames.h"

#include <gmock/gmock.h>

namespace Qel {
namespace {

using testing::ElementsAre;
using testing::FloatNear;
using testing::Pointwise;

class TweenTest : public testing::Test, public Owner {
protected:
    // The start is not passed in: the tween reads it through the getter when it begins to move.
    // The linear ease keeps the expected numbers simple fractions.
    Tween LinearTo(float end, float duration)
    {
        return Tweens::To<float>(
                   *this, [this] { return Value; }, [this](float value) { Value = value; }, end, duration)
            .SetEase(Ease::Linear);
    }

    Callback<> Note(std::string word)
    {
        return {*this, [this, word] { Notes.push_back(word); }};
    }

    // Steps one frame per expected value, so the length of the list also sets how much time
    // passes.
    void ExpectValues(float secondsEach, const std::vector<float>& expected)
    {
        std::vector<float> seen;
        for (std::size_t i = 0; i < expected.size(); ++i) {
            Testing::StepFrames(1, secondsEach);
            seen.push_back(Value);
        }
        EXPECT_THAT(seen, Pointwise(FloatNear(1e-4f), expected));
    }

    float Value = 0;
    std::vector<std::string> Notes;
};

TEST(Ease, EveryEaseRunsFromZeroToOneWithoutJumps)
{
    constexpr int Steps = 2000;
    // Relies on the eases from InSine to InOutBounce lying side by side in the enum.
    for (int ease = static_cast<int>(Ease::InSine); ease <= static_cast<int>(Ease::InOutBounce); ++ease) {
        for (int i = 0; i < Steps; ++i) {
            ASSERT_NEAR(Evaluate(Ease(ease), float(i) / Steps), Evaluate(Ease(ease), float(i + 1) / Steps), 0.04)
                << ease;
        }
    }
    // OutBack overshoots its end, so a value above 1 is right here.
    EXPECT_NEAR(Evaluate(*ParseEase("OutBack"), 0.58f), 1.1f, 1e-3);
}

TEST_F(TweenTest, ReadsItsStartAfterTheDelayAndEndsOnce)
{
    const Tween tween = LinearTo(10, 0.2f).SetDelay(0.2f).OnComplete(Note("done")).OnKill(Note("ended"));
    ExpectValues(0.1f, {0});
    // Changed while the delay still runs. The start is read as 2 when it ends, so halfway is 2 + 8
    // / 2 = 6; a start read at creation would give 5.
    Value = 2;
    ExpectValues(0.1f, {2, 6, 10});
    EXPECT_FALSE(tween);
    ExpectValues(0.1f, {10});
    EXPECT_THAT(Notes, ElementsAre("done", "ended"));
}

TEST_F(TweenTest, Loops)
{
    LinearTo(4, 1).SetLoops(2, LoopType::Yoyo);
    // At 1.5 seconds the yoyo is halfway back, at 2, and it ends where it began, at 0. The
    // restarting one below passes 2 on its second way up and ends at 4.
    ExpectValues(0.75f, {3, 2, 0, 0});
    LinearTo(4, 1).SetLoops(2, LoopType::Restart);
    ExpectValues(0.75f, {3, 2, 4, 4});

    Tween endless = LinearTo(0, 1).SetLoops(Tween::Forever, LoopType::Yoyo);
    // Value runs from 4 to 0. After 1001 rounds, an odd number, it is on its way back, and a
    // quarter of that way gives 1, however many rounds one frame spans.
    ExpectValues(1001.25f, {1});
    endless.Complete();
    EXPECT_EQ(Value, 0);
    EXPECT_FALSE(endless);
}

TEST_F(TweenTest, EndlessTweensMoveOnTogetherTwentyTimesASecondAndTheOthersInEveryFrame)
{
    float laterEndless = 0;
    float finite = 0;
    const auto tweenOf = [this](float& value, int loops) {
        Tweens::To<float>(
            *this, [&value] { return value; }, [&value](float now) { value = now; }, 100, 10)
            .SetEase(Ease::Linear)
            .SetLoops(loops);
    };
    // Started a frame before the other endless one, so that moving in the same frames is not just
    // a matter of a shared start.
    tweenOf(Value, Tween::Forever);
    Testing::StepFrames(1, 1.0f / 60);
    tweenOf(laterEndless, Tween::Forever);
    tweenOf(finite, 1);
    // Each shows its start at once.
    Testing::StepFrames(1, 1.0f / 60);
    EXPECT_GT(laterEndless, 0);

    int endlessSteps = 0;
    for (int frame = 0; frame < 60; ++frame) {
        const float before[] = {Value, laterEndless, finite};
        Testing::StepFrames(1, 1.0f / 60);
        EXPECT_EQ(Value != before[0], laterEndless != before[1]) << frame;
        EXPECT_NE(finite, before[2]) << frame;
        endlessSteps += Value != before[0];
    }
    EXPECT_NEAR(endlessSteps, 20, 1);
    // Where it has got to is the time that has passed, not the steps.
    Testing::StepFrames(3, 1.0f / 60);
    // 65 frames are 1.083 seconds, which at 10 a second make 10.83. What is shown may lag by up to
    // a step of 0.05 seconds, down to 10.33, hence the middle and the tolerance.
    EXPECT_NEAR(Value, 10.6f, 0.3f);
}

TEST_F(TweenTest, FollowsTheTimeScaleUnlessUnscaled)
{
    Time::SetScale(2);
    Tween scaled = LinearTo(4, 1);
    ExpectValues(0.25f, {2});
    scaled.Kill();
    Time::SetScale(0);
    // Starts from the 2 that the killed tween left: a quarter of the way to 6 is 3, with the
    // game's time standing still.
    LinearTo(6, 1).SetUnscaled();
    ExpectValues(0.25f, {3});
}

TEST_F(TweenTest, SequenceStepsStartWhereTheLastEndedInEveryLoop)
{
    for (const LoopType type : {LoopType::Restart, LoopType::Yoyo}) {
        Value = 0;
        Notes.clear();
        Sequence(*this)
            .Append(LinearTo(4, 1))
            .AppendCallback(Note("top"))
            .Append(LinearTo(2, 1))
            .PrependInterval(0.5f)
            .SetLoops(2, type);
        // The prepended pause shifts the steps: up to 4 from 0.5 to 1.5 seconds, then down to 2 at
        // 2.5.
        ExpectValues(0.5f, {0, 2, 4, 3});
        if (type == LoopType::Restart) {
            // 0.25 seconds into the second round the pause shows 0 again, so a restart puts back
            // the start of the first step.
            ExpectValues(0.75f, {0, 2, 3.5f, 2});
            EXPECT_THAT(Notes, ElementsAre("top", "top"));
        } else {
            // Backwards from 2.5 seconds, the first frame lands at 2.25 of the sequence, hence
            // 2.5. The callback is passed again on the way back but does not run.
            ExpectValues(0.75f, {2.5f, 4, 1, 0});
            EXPECT_THAT(Notes, ElementsAre("top"));
        }
    }
}

TEST_F(TweenTest, CompletingASequenceRunsItsCallbacksInTimeOrderWhenAsked)
{
    const auto build = [this] {
        return Sequence(*this)
            .AppendInterval(1)
            .Append(LinearTo(5, 1).OnComplete(Note("step")))
            .Join(Sequence(*this).AppendInterval(3))
            .InsertCallback(3.5f, Note("late"))
            .InsertCallback(0, Note("first"))
            .OnComplete(Note("done"));
    };
    // Without callbacks the inner ones are skipped, those of the steps included, but the
    // sequence's own completion is still reported.
    build().Complete(false);
    EXPECT_EQ(Value, 5);
    EXPECT_THAT(Notes, ElementsAre("done"));
    build().Complete();
    EXPECT_THAT(Notes, ElementsAre("done", "first", "step", "late", "done"));
}

TEST_F(TweenTest, ACallbackMayKillOrCompleteItsOwnSequence)
{
    Sequence sequence(*this);
    sequence.AppendCallback({*this, [&] { sequence.Kill(); }}).Append(LinearTo(5, 1)).OnComplete(Note("never"));
    // The frame is long enough to finish the step after the callback, yet a killed sequence must
    // not move Value.
    ExpectValues(2, {0});

    sequence = Sequence(*this);
    sequence.AppendCallback({*this, [&] { sequence.Complete(); }}).Append(LinearTo(5, 1)).OnComplete(Note("done"));
    // Completing from within jumps to 5 in a frame of 0.1 seconds, and the end is reported once.
    ExpectValues(0.1f, {5, 5});
    EXPECT_THAT(Notes, ElementsAre("done"));
}

TEST_F(TweenTest, EndsWithItsTargetAndIsFoundByIt)
{
    SceneObject& doomed = SceneObject::Create("Doomed");
    SceneObject& other = SceneObject::Create("Other");
    Tweens::LocalMove(doomed, {1, 0, 0}, 1).OnComplete(Note("never")).OnKill(Note("gone"));
    Sequence(*this).Append(Tweens::Scale(doomed, 2, 1)).Append(LinearTo(1, 1));
    Tweens::Scale(other, 2, 1);
    doomed.Destroy();
    // A frame of no length carries out the destruction while the other tweens stay at their start.
    Testing::StepFrames(1, 0);
    Tweens::Kill(other);
    // The step whose object is gone still takes up its second, so at 1.5 seconds the next is
    // halfway to 1.
    ExpectValues(1.5f, {0.5f});
    EXPECT_EQ(other.GetLocalScale(), Vec3(1));
    EXPECT_THAT(Notes, ElementsAre("gone"));
}

TEST_F(TweenTest, OneThatThrowsIsDroppedAndTheOthersGoOn)
{
    const Testing::ExpectedErrors errors("broken setter");
    Tweens::Value(*this, 0, 1, 1, [](float) { throw std::runtime_error("broken setter"); });
    LinearTo(4, 1);
    ExpectValues(0.25f, {1, 2});
    // Two frames but one error: the tween was dropped after its first throw, and the one added
    // after it kept moving.
    EXPECT_EQ(errors.Seen().size(), 1U);
}

TEST_F(TweenTest, PunchAndShakeComeBackToRestAndLeaveTheGamesDiceAlone)
{
    SceneObject& object = SceneObject::Create("Icon");
    object.SetLocalPosition({5, 6, 0});
    // Shaking must not draw from the shared random numbers, or an effect on screen would change
    // the outcome of the game's own rolls.
    const Random::State dice = Random::Shared().GetState();
    Tweens::PunchScale(object, Vec3(0.5f), 1, 1, 0);
    Tweens::ShakePosition(object, 1, 20, 2);
    Testing::StepFrames(1, 0.5f);
    EXPECT_EQ(object.GetLocalScale(), Vec3(1.5f));
    EXPECT_NEAR(glm::distance(object.GetLocalPosition(), Vec3(5, 6, 0)), 20, 1e-3);
    Testing::StepFrames(1, 0.5f);
    EXPECT_EQ(object.GetLocalScale(), Vec3(1));
    // Compared exactly, not nearly: the end must put back the very position, with no remainder of
    // the shake.
    EXPECT_EQ(object.GetLocalPosition(), Vec3(5, 6, 0));
    EXPECT_EQ(Random::Shared().GetState(), dice);
}

TEST_F(TweenTest, APathPassesItsWaypointsAtAnEvenPace)
{
    SceneObject& object = SceneObject::Create("Coin");
    Tweens::LocalPath(object, {{30, 0, 0}, {100, 0, 0}}, 1).SetEase(Ease::Linear);
    Testing::StepFrames(1, 0.5f);
    // Half of the time is half of the 100 travelled. Equal time for each leg would put the object
    // at 30.
    EXPECT_NEAR(object.GetLocalPosition().x, 50, 0.5);
    Testing::StepFrames(1, 0.5f);
    Tweens::LocalPath(object, {{150, 80, 0}, {200, 0, 0}}, 1).SetEase(Ease::Linear);
    Testing::StepFrames(1, 0.5f);
    // From 100 the two legs mirror each other, so half of the time falls on the waypoint itself,
    // which the path must pass through and not merely near.
    EXPECT_LT(glm::distance(object.GetLocalPosition(), Vec3(150, 80, 0)), 0.01f);
}

} // namespace
} // namespace Qel
