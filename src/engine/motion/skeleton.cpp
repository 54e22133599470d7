/*
 * Plays a rig's animations on numbered tracks and draws the posed parts. Update only advances the
 * tracks' clocks; Draw samples the curves at those times and turns them into a transform for each
 * bone and an opacity for each slot. Tracks apply in rising order without blending, so a later one
 * replaces whatever its own curves set. Skin and the tracks' animations point into the rig that
 * Data keeps alive, which is why SetRig renews them all together.
 */
#include "engine/motion/skeleton.h"

#include "foundation/frame_time.h"
#include "foundation/numbers.h"

#include <cmath>
#include <stdexcept>

namespace Qel {
namespace {

// Starts as the rest pose, in the file's directions; PoseBones flips them.
struct BonePose {
    float Clockwise = 0;
    Vec2 RightAndDown{0, 0};
    Vec2 Scale{1, 1};
};

void Sample(const AnimationCurve& curve, float time, float& value)
{
    // Leaving the value alone lets the rest pose or a lower track show through.
    if (!curve.IsEmpty()) {
        value = curve.Evaluate(time);
    }
}

} // namespace

void Skeleton::SetRig(std::shared_ptr<const Rig> rig)
{
    Tracks.clear();
    Data = std::move(rig);
    Skin = Data ? &Data->Skins.front() : nullptr;
}

const Rig& Skeleton::GetRig() const
{
    if (!Data) {
        throw std::logic_error("The skeleton has no rig");
    }
    return *Data;
}

void Skeleton::SetSkin(std::string_view name)
{
    Skin = &GetRig().GetSkin(name);
}

void Skeleton::SetAnimation(int track, std::string_view name, bool loop)
{
    // Tracks skipped over stay without an animation, and the other methods pass them by. A
    // negative number gets past this test, and at() throws for it.
    if (track >= std::ssize(Tracks)) {
        Tracks.resize(track + 1);
    }
    Tracks.at(track) = {.Animation = &GetRig().GetAnimation(name), .Loop = loop};
}

std::string Skeleton::GetAnimation(int track) const
{
    return track < std::ssize(Tracks) && Tracks.at(track).Animation ? Tracks[track].Animation->Name : "";
}

void Skeleton::Update()
{
    const float seconds = Time::Delta() * TimeScale;
    // A negative TimeScale therefore holds the pose instead of playing backwards.
    if (seconds <= 0) {
        return;
    }
    // Told afterwards, because a handler usually starts the next animation.
    std::vector<std::string> ended;
    for (Track& track : Tracks) {
        if (!track.Animation || track.IsFinished) {
            continue;
        }
        const float duration = track.Animation->Duration;
        track.Time += seconds;
        if (track.Time >= duration) {
            // A loop of length 1 at 1.2 goes on at 0.2. A loop without length finishes, since the
            // remainder by zero would be NaN; a finished track keeps its last pose.
            track.IsFinished = !track.Loop || duration <= 0;
            track.Time = track.IsFinished ? duration : std::fmod(track.Time, duration);
            // Loops are reported too, once an update however many laps it covered.
            ended.push_back(track.Animation->Name);
        }
    }
    for (const std::string& name : ended) {
        Completed.Emit(name);
    }
}

void Skeleton::Draw(DrawList& list, const Placement& placement) const
{
    if (!Data) {
        return;
    }
    const std::vector<Transform> bones = PoseBones();
    const std::vector<float> alphas = PoseAlphas();
    // The detail is that of the rest pose, so that a swelling part is not rasterised again on its way.
    const float detail = glm::length(placement.ToScreen.XAxis);
    for (std::size_t i = 0; i < Data->Slots.size(); ++i) {
        const Rig::Slot& slot = Data->Slots[i];
        // Parts run parallel to Slots; an empty sprite counts as false and draws nothing.
        if (const Sprite& part = Skin->Parts[i]) {
            list.AddQuad({.Sprite = part, .Scale = detail, .Effect = placement.Effect, .Blend = slot.Blend},
                         QuadOf(Data->Canvas, placement.ToScreen * bones[slot.Bone]),
                         placement.Tint.WithAlpha(placement.Tint.A * Clamp01(alphas[i])));
        }
    }
}

/// For each bone, what it does to a point of the canvas.
std::vector<Transform> Skeleton::PoseBones() const
{
    std::vector<BonePose> poses(Data->Bones.size());
    for (const Track& track : Tracks) {
        if (!track.Animation) {
            continue;
        }
        for (const Rig::BoneTrack& keys : track.Animation->Bones) {
            BonePose& pose = poses[keys.Bone];
            Sample(keys.Rotate, track.Time, pose.Clockwise);
            Sample(keys.MoveX, track.Time, pose.RightAndDown.x);
            Sample(keys.MoveY, track.Time, pose.RightAndDown.y);
            Sample(keys.ScaleX, track.Time, pose.Scale.x);
            Sample(keys.ScaleY, track.Time, pose.Scale.y);
        }
    }

    std::vector<Transform> transforms;
    for (std::size_t i = 0; i < poses.size(); ++i) {
        const Rig::Bone& bone = Data->Bones[i];
        const BonePose& pose = poses[i];
        const Vec3 place(bone.Pivot + pose.RightAndDown * Vec2(1, -1), 0);
        // Read from the right: the pivot goes to the origin, the part is scaled and turned there,
        // then put back with its shift. At rest this changes nothing. The angle is negated because
        // the file counts clockwise.
        const Transform own =
            Transform::From(place, -pose.Clockwise, Vec3(pose.Scale, 1)) * Transform{.Origin = Vec3(-bone.Pivot, 0)};
        // The parent stands earlier in the list, so its transform is ready and already includes
        // its own ancestors.
        transforms.push_back(bone.Parent ? transforms[*bone.Parent] * own : own);
    }
    return transforms;
}

std::vector<float> Skeleton::PoseAlphas() const
{
    std::vector<float> alphas;
    for (const Rig::Slot& slot : Data->Slots) {
        alphas.push_back(slot.Alpha);
    }
    for (const Track& track : Tracks) {
        if (!track.Animation) {
            continue;
        }
        for (const Rig::SlotTrack& keys : track.Animation->Slots) {
            // Replaces the slot's alpha instead of multiplying it: 0.5 in the slot and 1 on the
            // curve give 1. An ease that overshoots can leave 0..1, and Draw clamps the result.
            Sample(keys.Alpha, track.Time, alphas[keys.Slot]);
        }
    }
    return alphas;
}

} // namespace Qel
