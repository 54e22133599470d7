// The state behind a tween or sequence handle. Only the tween code includes this.
#pragma once

#include "engine/motion/tween.h"

#include <memory>
#include <vector>

namespace Qel {

/// A stretch of time that can be shown at any moment. A tween has an applier, a sequence has steps, and a callback in
/// a sequence is a timeline of no length with only a completion.
class Timeline {
public:
    explicit Timeline(TweenTarget target) : Target(std::move(target)) {}

    const TweenTarget Target;

    std::function<Tween::Applier()> Begin;
    double Duration = 0;
    double Delay = 0;
    int Loops = 1;
    LoopType Looping = LoopType::Restart;
    Ease NamedEase = Ease::Linear;
    AnimationCurve EaseCurve;
    bool IsUnscaled = false;
    Callback<> Completed;
    Callback<> Killed;

    /// Where the step appended last starts.
    double JoinTime = 0;

    bool IsActive() const { return !IsEnded && Target.IsAlive(); }
    /// Playing by itself rather than as a step of a sequence.
    bool IsFree() const { return !IsEnded && !IsNested; }

    void AddStep(double start, std::shared_ptr<Timeline> step);
    void ShiftSteps(double seconds);

    /// An endless one that is under way shows where it has got to only with `showsEndless`.
    void Advance(double seconds, bool showsEndless = true);
    void Complete(bool withCallbacks);
    void Kill();

private:
    struct Step {
        double Start;
        std::shared_ptr<Timeline> Content;
    };

    /// One move through time. A callback on the way may end the root, which stops the move.
    struct Move {
        const Timeline& Root;
        bool WithCallbacks;
    };

    double GetLength() const;
    bool IsBackward(int loop) const { return Looping == LoopType::Yoyo && loop % 2 == 1; }

    void PlayTo(double time, bool withCallbacks);
    void Seek(double time, const Move& move);
    void Show(double position, const Move& move);
    void ShowSteps(double position, const Move& move);
    void Rewind(const Move& move);

    Tween::Applier Apply;
    std::vector<Step> Steps;

    /// The time that has passed, and the time last shown, which an endless tween lets fall behind by a step.
    double Running = 0;
    double Elapsed = 0;
    double StepsPosition = 0;
    int Loop = 0;
    bool IsUnderWay = false;
    bool IsAtEnd = false;
    bool IsNested = false;
    bool IsEnded = false;
};

} // namespace Qel
