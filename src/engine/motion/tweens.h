// The ready-made tweens. Each goes from the value that its target has when it starts to play.
#pragma once

#include "engine/motion/tween.h"
#include "foundation/color.h"
#include "foundation/geometry.h"

#include <functional>
#include <type_traits>
#include <vector>

namespace Qel::Tweens {

/// Exact at both ends, and unlimited beyond them so that an ease can overshoot.
template <class T>
T Blend(const T& from, const T& to, float progress)
{
    if constexpr (std::is_same_v<T, Color>) {
        return progress == 1 ? to : Lerp(from, to, progress);
    } else {
        return progress == 1 ? to : Lerp<T>(from, to, progress);
    }
}

/// Any number, vector or colour that has a getter and a setter.
template <class T>
Tween To(const TweenTarget& target, std::type_identity_t<std::function<T()>> get,
         std::type_identity_t<std::function<void(T)>> set, T end, float duration)
{
    return Tween(target, duration, [get = std::move(get), set = std::move(set), end]() -> Tween::Applier {
        return [set, start = get(), end](float progress) { set(Blend(start, end, progress)); };
    });
}

/// A number between two known ends.
Tween Value(const TweenTarget& target, float from, float to, float duration, std::function<void(float)> set);

Tween LocalMove(SceneObject& object, Vec3 position, float duration);
Tween Scale(SceneObject& object, Vec3 scale, float duration);
Tween Scale(SceneObject& object, float scale, float duration);

/// Through the local waypoints on a smooth (Catmull-Rom) line. The ease applies to the distance covered.
Tween LocalPath(SceneObject& object, std::vector<Vec3> waypoints, float duration);

/// Springs out by `punch` and swings back to rest. `vibrato` is swings a second; `elasticity` (0..1) is how far they
/// pass beyond the rest.
Tween PunchScale(SceneObject& object, Vec3 punch, float duration, int vibrato = 10, float elasticity = 1);

/// Jolts the local x and y `vibrato` times a second and ends where it began. Each jolt turns back on the last, give
/// or take `randomness` degrees.
Tween ShakePosition(SceneObject& object, float duration, float strength, int vibrato = 10, float randomness = 90,
                    bool fadeOut = true);

/// For a RectTransform.
template <class Target>
Tween AnchoredMove(Target& rect, Vec2 position, float duration)
{
    return To<Vec2>(
        rect, [&rect] { return rect.GetAnchoredPosition(); }, [&rect](Vec2 value) { rect.SetAnchoredPosition(value); },
        position, duration);
}

template <class Target>
Tween SizeDelta(Target& rect, Vec2 size, float duration)
{
    return To<Vec2>(
        rect, [&rect] { return rect.GetSizeDelta(); }, [&rect](Vec2 value) { rect.SetSizeDelta(value); }, size,
        duration);
}

/// For an image, a text or a world renderer.
template <class Target>
Tween Tint(Target& target, Color color, float duration)
{
    return To<Color>(
        target, [&target] { return target.GetColor(); }, [&target](Color value) { target.SetColor(value); }, color,
        duration);
}

/// For the same, and for a canvas group.
template <class Target>
Tween Fade(Target& target, float alpha, float duration)
{
    return To<float>(
        target, [&target] { return target.GetAlpha(); }, [&target](float value) { target.SetAlpha(value); }, alpha,
        duration);
}

} // namespace Qel::Tweens
