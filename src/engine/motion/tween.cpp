/*
 * Connects the handles that game code holds to the timelines that do the work. Making a tween puts
 * its timeline in the runner, which owns it and advances it at every animation step, while the
 * handle keeps only a weak reference. Adding it to a sequence makes the sequence a second owner,
 * and the runner lets go at its next step. Setters write straight into the timeline, so they also
 * affect one that is already playing.
 */
#include "engine/motion/tween.h"

#include "engine/motion/timeline.h"
#include "engine/scene/frame_loop.h"
#include "engine/scene/scene_object.h"
#include "foundation/frame_time.h"
#include "foundation/log.h"
#include "foundation/singleton.h"

#include <algorithm>
#include <vector>

namespace Qel {
namespace {

using Timelines = std::vector<std::shared_ptr<Timeline>>;

/// Owns the tweens that play by themselves and advances them in the order they were made.
class TweenRunner : public Owner {
public:
    TweenRunner() { FrameLoop::Instance().At(FramePhase::Animate).Subscribe(*this, &TweenRunner::Advance); }

    std::shared_ptr<Timeline> Add(const TweenTarget& target)
    {
        return Running.emplace_back(std::make_shared<Timeline>(target));
    }

    Timelines Find(const TweenTarget& target) const
    {
        // Returns a copy, since callbacks run by the caller may make tweens and so change Running.
        // Steps are left out: they are reached through their sequence.
        Timelines found;
        std::ranges::copy_if(Running, std::back_inserter(found),
                             [&](const auto& tween) { return tween->IsFree() && tween->Target.Is(target); });
        return found;
    }

private:
    void Advance()
    {
        const bool showsEndless = Time::IsEndlessStep();
        // Walks a copy, because callbacks may make tweens; those wait for the next step. IsFree is
        // asked again for each one, as an earlier callback may have ended it or put it in a
        // sequence.
        for (const auto& tween : Timelines(Running)) {
            const float seconds = Time::Delta(tween->IsUnscaled ? TimeMode::Unscaled : TimeMode::Scaled);
            if (tween->IsFree() && !Guarded([&] { tween->Advance(seconds, showsEndless); })) {
                // A tween that failed is ended, so that it does not fail again every frame. Its
                // kill callback may throw too and gets its own guard.
                Guarded([&] { tween->Kill(); });
            }
        }
        std::erase_if(Running, [](const auto& tween) { return !tween->IsFree(); });
    }

    Timelines Running;
};

/// The timeline is kept for the call, whatever its callbacks do to the handle.
template <class Handle, class Action>
Handle& With(Handle& handle, const std::weak_ptr<Timeline>& state, Action action)
{
    if (const std::shared_ptr<Timeline> timeline = state.lock()) {
        action(*timeline);
    }
    return handle;
}

} // namespace

TweenTarget::TweenTarget(SceneObject& object) : Identity(&object), Object(object) {}

Tween::Tween(const TweenTarget& target, float duration, std::function<Applier()> begin)
{
    const std::shared_ptr<Timeline> timeline = Singleton<TweenRunner>().Add(target);
    // Negative durations and NaN both fail the comparison and become 0, which shows the end at
    // once.
    timeline->Duration = duration > 0 ? duration : 0;
    // Must come before the move below, which empties `begin`. Only sequences pass none.
    timeline->NamedEase = begin ? Ease::OutQuad : Ease::Linear;
    timeline->Begin = std::move(begin);
    State = timeline;
}

Tween& Tween::SetEase(Ease ease)
{
    return With(*this, State, [&](Timeline& tween) {
        tween.NamedEase = ease;
        // A curve takes precedence over the named ease, so an old one has to go.
        tween.EaseCurve = {};
    });
}

Tween& Tween::SetEase(const AnimationCurve& curve)
{
    return With(*this, State, [&](Timeline& tween) { tween.EaseCurve = curve; });
}

Tween& Tween::SetDelay(float seconds)
{
    return With(*this, State, [&](Timeline& tween) { tween.Delay = std::max(0.0f, seconds); });
}

Tween& Tween::SetLoops(int count, LoopType type)
{
    return With(*this, State, [&](Timeline& tween) {
        // Any negative count means Forever: -3 is stored as -1.
        tween.Loops = count < 0 ? Forever : std::max(count, 1);
        tween.Looping = type;
    });
}

Tween& Tween::SetUnscaled(bool unscaled)
{
    return With(*this, State, [&](Timeline& tween) { tween.IsUnscaled = unscaled; });
}

Tween& Tween::OnComplete(Callback<> callback)
{
    return With(*this, State, [&](Timeline& tween) { tween.Completed = std::move(callback); });
}

Tween& Tween::OnKill(Callback<> callback)
{
    return With(*this, State, [&](Timeline& tween) { tween.Killed = std::move(callback); });
}

bool Tween::IsActive() const
{
    const std::shared_ptr<Timeline> timeline = State.lock();
    return timeline && timeline->IsActive();
}

void Tween::Kill()
{
    With(*this, State, [](Timeline& tween) { tween.Kill(); });
}

void Tween::Complete(bool withCallbacks)
{
    With(*this, State, [&](Timeline& tween) { tween.Complete(withCallbacks); });
}

// Starts with no length and no applier; each step or interval added extends it.
Sequence::Sequence(const TweenTarget& owner) : Tween(owner, 0, nullptr) {}

Sequence& Sequence::Append(const Tween& tween)
{
    // Moves the join point even if the tween turns out to be gone, so a following Join starts at
    // the old end.
    With(*this, State, [](Timeline& sequence) { sequence.JoinTime = sequence.Duration; });
    return Join(tween);
}

Sequence& Sequence::Join(const Tween& tween)
{
    return With(*this, State, [&](Timeline& sequence) { sequence.AddStep(sequence.JoinTime, tween.State.lock()); });
}

Sequence& Sequence::Insert(float time, const Tween& tween)
{
    // Leaves JoinTime alone: a later Join still goes beside the step appended last.
    return With(*this, State, [&](Timeline& sequence) { sequence.AddStep(std::max(0.0f, time), tween.State.lock()); });
}

Sequence& Sequence::AppendInterval(float seconds)
{
    return With(*this, State, [&](Timeline& sequence) {
        // The join point is the start of the wait. After 2 seconds of steps and an interval of 1,
        // Join starts at 2 and Append at 3.
        sequence.JoinTime = sequence.Duration;
        sequence.Duration += std::max(0.0f, seconds);
    });
}

Sequence& Sequence::PrependInterval(float seconds)
{
    return With(*this, State, [&](Timeline& sequence) { sequence.ShiftSteps(std::max(0.0f, seconds)); });
}

Sequence& Sequence::AppendCallback(Callback<> callback)
{
    // The callback becomes the completion of an empty sequence with the same target, so it is not
    // run once that target is gone. Having no length, it leaves the end where it was, and the next
    // Append starts at the same time but after it.
    return With(*this, State, [&](Timeline& sequence) { Append(Sequence(sequence.Target).OnComplete(callback)); });
}

Sequence& Sequence::InsertCallback(float time, Callback<> callback)
{
    return With(*this, State,
                [&](Timeline& sequence) { Insert(time, Sequence(sequence.Target).OnComplete(callback)); });
}

void Tweens::Kill(const TweenTarget& target)
{
    // Components call this while the app is being torn down, when the runner may be gone.
    if (const TweenRunner* runner = FindSingleton<TweenRunner>()) {
        for (const auto& tween : runner->Find(target)) {
            tween->Kill();
        }
    }
}

void Tweens::Complete(const TweenTarget& target, bool withCallbacks)
{
    if (const TweenRunner* runner = FindSingleton<TweenRunner>()) {
        for (const auto& tween : runner->Find(target)) {
            // An earlier callback in this loop may have ended this tween; Complete then does
            // nothing.
            tween->Complete(withCallbacks);
        }
    }
}

} // namespace Qel
