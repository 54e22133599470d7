/*
 * Builds the ready-made tweens out of a start function and an applier. What depends on the
 * object's state is read in the start function, when the tween first plays; the swings of a punch
 * or shake are worked out when the tween is made, so every loop repeats them. The appliers hold
 * plain references to the object, which is sound because the object is also the target and a
 * timeline stops calling them once its target is gone.
 */
#include "engine/motion/tweens.h"

#include "engine/motion/effects_random.h"
#include "engine/scene/scene_object.h"
#include "foundation/numbers.h"

#include <algorithm>
#include <cmath>

namespace Qel::Tweens {
namespace {

// With two swings there is at least one key between the resting ends, so even a very short effect
// moves.
constexpr int MinSwings = 2;
constexpr int MaxSwings = 1000;
constexpr int PathSamplesPerLeg = 10;
constexpr float HalfTurn = 180;

int CountSwings(float duration, int vibrato)
{
    // Half a second at 10 a second gives 5 swings; 0.1 seconds would give 1 and is raised to 2.
    return std::clamp(TruncateToInt(duration * static_cast<float>(vibrato)), MinSwings, MaxSwings);
}

/// A smooth line through points, measured so that it can be walked at an even pace.
class Spline {
public:
    // Needs at least one point. A single one gives no legs and one key, and the line stays on that
    // point.
    explicit Spline(std::vector<Vec3> points) : Points(std::move(points))
    {
        const int samples = LastIndex() * PathSamplesPerLeg;
        float length = 0;
        Vec3 previous = Points.front();
        for (int i = 0; i <= samples; ++i) {
            const float place = static_cast<float>(i) / PathSamplesPerLeg;
            length += glm::distance(previous, At(place));
            previous = At(place);
            // Maps distance covered to place, the reverse of how it is measured, so that equal
            // shares of the length take equal time however far apart the points are.
            PlaceByDistance.AddKey({length, place});
        }
    }

    Vec3 AtShare(float share) const { return At(PlaceByDistance.Evaluate(share * PlaceByDistance.GetEndTime())); }

private:
    int LastIndex() const { return static_cast<int>(Points.size()) - 1; }

    /// Whole places are the points themselves.
    Vec3 At(float place) const
    {
        const int leg = static_cast<int>(place);
        const float t = place - static_cast<float>(leg);
        // Clamping repeats the first and last points, so the end legs have neighbours and the last
        // place can be asked for.
        const auto point = [&](int offset) { return Points[std::clamp(leg + offset, 0, LastIndex())]; };
        const Vec3 chord = point(1) - point(0);
        // The slope at a point is half the way between its neighbours. Both legs that meet there
        // use the same one, which keeps the line free of corners.
        const Vec3 leaving = (point(1) - point(-1)) / 2.0f;
        const Vec3 arriving = (point(2) - point(0)) / 2.0f;
        return point(0) +
               t * (leaving + t * (3.0f * chord - 2.0f * leaving - arriving + t * (leaving + arriving - 2.0f * chord)));
    }

    std::vector<Vec3> Points;
    AnimationCurve PlaceByDistance;
};

Tween ToProperty(SceneObject& object, Vec3 (SceneObject::*get)() const, void (SceneObject::*set)(Vec3), Vec3 end,
                 float duration)
{
    return To<Vec3>(object, std::bind_front(get, &object), std::bind_front(set, &object), end, duration);
}

} // namespace

Tween Value(const TweenTarget& target, float from, float to, float duration, std::function<void(float)> set)
{
    // The getter returns the fixed `from`, so nothing is read from the target.
    return To<float>(target, [from] { return from; }, std::move(set), to, duration);
}

Tween LocalMove(SceneObject& object, Vec3 position, float duration)
{
    return ToProperty(object, &SceneObject::GetLocalPosition, &SceneObject::SetLocalPosition, position, duration);
}

Tween Scale(SceneObject& object, Vec3 scale, float duration)
{
    return ToProperty(object, &SceneObject::GetLocalScale, &SceneObject::SetLocalScale, scale, duration);
}

Tween Scale(SceneObject& object, float scale, float duration)
{
    return Scale(object, Vec3(scale), duration);
}

Tween LocalPath(SceneObject& object, std::vector<Vec3> waypoints, float duration)
{
    return Tween(object, duration, [&object, points = std::move(waypoints)]() mutable -> Tween::Applier {
        // The path has to begin where the object is, or it would jump. From the origin, a single
        // waypoint at (1, 0, 0) becomes a path of two points. With no waypoints the object stays
        // put.
        if (points.empty() || points.front() != object.GetLocalPosition()) {
            points.insert(points.begin(), object.GetLocalPosition());
        }
        return [&object, path = Spline(points)](float share) { object.SetLocalPosition(path.AtShare(share)); };
    });
}

Tween PunchScale(SceneObject& object, Vec3 punch, float duration, int vibrato, float elasticity)
{
    const int swings = CountSwings(duration, vibrato);
    AnimationCurve spring{{0, 0}, {1, 0, Ease::OutQuad}};
    for (int i = 1; i < swings; ++i) {
        // With 5 swings the reaches are 1, 0.8, 0.6 and 0.4, at 0.2, 0.4, 0.6 and 0.8 of the time,
        // and the key at 1 brings it to rest. Even swings go to the other side, scaled by the
        // elasticity; at 0 they stop at the rest.
        const float reach = 1 - static_cast<float>(i - 1) / static_cast<float>(swings);
        const float side = i % 2 == 1 ? 1 : -std::clamp(elasticity, 0.0f, 1.0f);
        spring.AddKey({static_cast<float>(i) / static_cast<float>(swings), reach * side, Ease::OutQuad});
    }
    const auto begin = [&object, punch, spring]() -> Tween::Applier {
        return [=, &object, rest = object.GetLocalScale()](float progress) {
            object.SetLocalScale(rest + punch * spring.Evaluate(progress));
        };
    };
    // The keys carry their own easing. The default OutQuad on top would crowd the swings into the
    // beginning.
    return Tween(object, duration, begin).SetEase(Ease::Linear);
}

Tween ShakePosition(SceneObject& object, float duration, float strength, int vibrato, float randomness, bool fadeOut)
{
    const int swings = CountSwings(duration, vibrato);
    AnimationCurve x{{0, 0}, {1, 0}};
    AnimationCurve y = x;
    float degrees = EffectsRandom().Range(-HalfTurn, HalfTurn);
    for (int i = 1; i < swings; ++i) {
        const float time = static_cast<float>(i) / static_cast<float>(swings);
        // With 5 swings and a strength of 10, fading gives 10, 8, 6 and 4. Without it each jolt
        // has the full strength and only the last stretch returns to rest.
        const float reach = strength * (fadeOut ? 1 - static_cast<float>(i - 1) / static_cast<float>(swings) : 1);
        x.AddKey({time, reach * std::cos(glm::radians(degrees))});
        y.AddKey({time, reach * std::sin(glm::radians(degrees))});
        degrees += HalfTurn + EffectsRandom().Range(-randomness, randomness);
    }
    const auto begin = [&object, x, y]() -> Tween::Applier {
        return [=, &object, rest = object.GetLocalPosition()](float progress) {
            object.SetLocalPosition(rest + Vec3(x.Evaluate(progress), y.Evaluate(progress), 0));
        };
    };
    return Tween(object, duration, begin).SetEase(Ease::Linear);
}

} // namespace Qel::Tweens
