// Tweens change a value over time; sequences arrange tweens, waits and callbacks on one timeline.
#pragma once

#include "engine/motion/curve.h"
#include "engine/motion/ease.h"
#include "engine/scene/ref.h"
#include "foundation/callback.h"

#include <functional>
#include <memory>

namespace Qel {

class Timeline;

enum class LoopType { Restart, Yoyo };

/// Whom a tween belongs to: a scene object, or any owner such as a component.
class TweenTarget {
public:
    TweenTarget(const Owner& owner) : Identity(&owner), Life(owner.GetLifetime()) {}
    TweenTarget(SceneObject& object);

    bool IsAlive() const { return Object || Life.IsAlive(); }
    bool Is(const TweenTarget& other) const { return Identity == other.Identity && IsAlive(); }

private:
    const void* Identity;
    Lifetime Life;
    Ref<SceneObject> Object;
};

/// A copyable handle on a running tween; `Tweens` (tweens.h) makes the usual ones.
///
/// A tween plays by itself from the next animation step on, whether or not the handle is kept, and follows the time
/// scale. It ends when it completes, when it is killed or when its target is gone. After that the handle is inactive
/// and every call on it does nothing.
class Tween {
public:
    static constexpr int Forever = -1;

    /// Shows an eased progress: 0 at the start, 1 at the end, beyond them in an overshoot.
    using Applier = std::function<void(float)>;

    Tween() = default;

    /// `begin` runs once, when the tween first plays (after its delay), so that it can read the start value then.
    /// Neither it nor its result runs after `target` is gone.
    Tween(const TweenTarget& target, float duration, std::function<Applier()> begin);

    /// The default is OutQuad, and Linear for a sequence.
    Tween& SetEase(Ease ease);
    /// An empty curve leaves the named ease in charge.
    Tween& SetEase(const AnimationCurve& curve);
    /// Waited once, before the first loop.
    Tween& SetDelay(float seconds);
    /// Plays `count` times in all (0 is read as 1), or Forever. Each way of a yoyo counts as one.
    Tween& SetLoops(int count, LoopType type = LoopType::Restart);
    Tween& SetUnscaled(bool unscaled = true);

    /// After the last loop; not when killed.
    Tween& OnComplete(Callback<> callback);
    /// However it ends; after OnComplete.
    Tween& OnKill(Callback<> callback);

    bool IsActive() const;
    explicit operator bool() const { return IsActive(); }

    /// Ends it where it stands.
    void Kill();
    /// Jumps to the end (of one pass, when it loops forever) and runs OnComplete. With `withCallbacks`, so do the
    /// callbacks that a sequence passes on the way.
    void Complete(bool withCallbacks = true);

protected:
    std::weak_ptr<Timeline> State;

    friend class Sequence;
};

/// A tween made of others. A tween that is added belongs to the sequence from then on: add it in the frame it was made,
/// with its delay and loops already set. Callbacks run on forward passes only.
///
///     Sequence(*this).Append(Tweens::Scale(star, 1.2f, 0.2f)).Join(Tweens::Fade(glow, 1, 0.2f))
///         .AppendInterval(1).OnComplete({*this, &Banner::Close});
class Sequence : public Tween {
public:
    Sequence() = default;
    explicit Sequence(const TweenTarget& owner);

    /// After everything so far. An inactive tween adds nothing.
    Sequence& Append(const Tween& tween);
    /// Beside the step appended last.
    Sequence& Join(const Tween& tween);
    Sequence& Insert(float time, const Tween& tween);

    Sequence& AppendInterval(float seconds);
    /// Unlike a delay, it is part of every loop.
    Sequence& PrependInterval(float seconds);

    Sequence& AppendCallback(Callback<> callback);
    Sequence& InsertCallback(float time, Callback<> callback);
};

namespace Tweens {

/// These find tweens by the very object or component they were made for, and sequences by their owner.
void Kill(const TweenTarget& target);
void Complete(const TweenTarget& target, bool withCallbacks = true);

} // namespace Tweens
} // namespace Qel
