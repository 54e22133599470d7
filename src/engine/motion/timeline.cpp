/*
 * Turns passing time into eased values and callbacks, for single tweens and for sequences alike.
 * Seek splits a time into delay, loop and position; Show eases the position and hands it to the
 * applier or, in a sequence, to the steps, which seek in turn. The root travels down with each
 * move, so a callback that ends it stops the rest. A root ends for good in PlayTo, while a step
 * only notes that it is at its end and can be rewound for another loop.
 */
#include "engine/motion/timeline.h"

#include <algorithm>
#include <limits>
#include <ranges>
#include <stdexcept>
#include <utility>

namespace Qel {
namespace {

/// Frame times that add up to a duration on paper fall just short of it in floats.
constexpr double Tolerance = 1e-5;

/// Of the loops that one long frame passes, only this many are played.
constexpr int MaxLoopsPerMove = 16;

} // namespace

void Timeline::AddStep(double start, std::shared_ptr<Timeline> step)
{
    if (!step) {
        return;
    }
    if (step->Loops == Tween::Forever || step->IsNested || step.get() == this) {
        throw std::logic_error("A sequence cannot take an endless tween, or one that is already in a sequence");
    }
    step->IsNested = true;
    // The step's length is read here once: a delay or loop count set on it later does not lengthen
    // the sequence.
    Duration = std::max(Duration, start + step->GetLength());
    // Goes behind steps with the same start, so those run in the order they were added.
    Steps.insert(std::ranges::upper_bound(Steps, start, {}, &Step::Start), {start, std::move(step)});
}

void Timeline::ShiftSteps(double seconds)
{
    for (Step& step : Steps) {
        step.Start += seconds;
    }
    Duration += seconds;
    JoinTime += seconds;
}

void Timeline::Advance(double seconds, bool showsEndless)
{
    if (!Target.IsAlive()) {
        Kill();
        return;
    }
    // Counts on even when nothing is shown, so an endless tween catches up at its next showing.
    Running += seconds;
    if (Loops != Tween::Forever || showsEndless || !IsUnderWay) {
        PlayTo(Running, true);
    }
}

void Timeline::Complete(bool withCallbacks)
{
    if (!IsActive() || IsNested) {
        return;
    }
    // Gives an endless tween an end on a forward pass. In loop 1 of a yoyo, which runs backward,
    // Loops becomes 3 and loop 2 is the last.
    if (Loops == Tween::Forever) {
        Loops = Loop + (IsBackward(Loop) ? 2 : 1);
    }
    PlayTo(GetLength(), withCallbacks);
}

void Timeline::Kill()
{
    if (std::exchange(IsEnded, true)) {
        return;
    }
    Killed();
}

double Timeline::GetLength() const
{
    return Loops == Tween::Forever ? std::numeric_limits<double>::infinity() : Delay + Duration * Loops;
}

void Timeline::PlayTo(double time, bool withCallbacks)
{
    Elapsed = time;
    Seek(time, {*this, withCallbacks});
    if (IsAtEnd && !IsEnded) {
        // Ended first, so that the callback sees an idle handle and may start the next tween in its place.
        IsEnded = true;
        Completed();
        Killed();
    }
}

void Timeline::Seek(double time, const Move& move)
{
    if (time + Tolerance < Delay) {
        Rewind(move);
        return;
    }
    const bool reachesEnd = time + Tolerance >= GetLength();
    const double played = std::max(time - Delay, 0.0);
    // With a delay of 0.5, a duration of 2 and 3 loops, time 5 is 4.5 played: loop 2, position
    // 0.5. At 6.5 the division would give loop 3, so the end is handled apart.
    const int loop = reachesEnd ? Loops - 1 : Duration > 0 ? static_cast<int>(played / Duration) : 0;

    for (int passed = std::max(Loop, loop - MaxLoopsPerMove); passed < loop; ++passed) {
        Show(IsBackward(passed) ? 0 : Duration, move);
        if (!IsBackward(passed + 1)) {
            Rewind(move);
        }
    }
    Loop = loop;
    const double position = reachesEnd ? Duration : played - loop * Duration;
    Show(IsBackward(loop) ? Duration - position : position, move);

    // Only arriving at the end counts, so a step that stays there does not complete again.
    const bool wasAtEnd = std::exchange(IsAtEnd, reachesEnd);
    if (IsNested && reachesEnd && !wasAtEnd && move.WithCallbacks && move.Root.IsActive() && IsActive()) {
        Completed();
    }
}

void Timeline::Show(double position, const Move& move)
{
    if (!move.Root.IsActive() || !IsActive()) {
        return;
    }
    IsUnderWay = true;
    const float progress = Duration > 0 ? static_cast<float>(position / Duration) : 1;
    const float eased = EaseCurve.IsEmpty() ? Evaluate(NamedEase, progress) : EaseCurve.Evaluate(progress);
    if (Begin) {
        Apply = std::exchange(Begin, nullptr)();
    }
    if (Apply) {
        Apply(eased);
    } else {
        ShowSteps(eased * Duration, move);
    }
}

void Timeline::ShowSteps(double position, const Move& move)
{
    // Where steps share a value, the one nearest to the position must write last.
    if (position >= std::exchange(StepsPosition, position)) {
        // A callback may add steps to this sequence, hence the index and the copy, which also
        // keeps the content alive.
        for (std::size_t i = 0; i < Steps.size() && Steps[i].Start <= position + Tolerance; ++i) {
            if (const Step step = Steps[i]; !step.Content->IsAtEnd) {
                step.Content->Seek(position - step.Start, move);
            }
        }
        return;
    }
    // Steps that start after the position get a negative time, which rewinds them and lets their
    // callbacks run again on the next forward pass.
    for (const Step& step : Steps | std::views::reverse) {
        if (position < step.Start + step.Content->GetLength()) {
            step.Content->Seek(position - step.Start, {move.Root, false});
        }
    }
}

void Timeline::Rewind(const Move& move)
{
    if (!std::exchange(IsUnderWay, false) || !move.Root.IsActive()) {
        return;
    }
    if (Apply && IsActive()) {
        Apply(EaseCurve.Evaluate(0));
    }
    for (const Step& step : Steps | std::views::reverse) {
        step.Content->Rewind(move);
    }
    StepsPosition = 0;
    Loop = 0;
    IsAtEnd = false;
}

} // namespace Qel
