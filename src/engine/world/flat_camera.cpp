/*
 * Turns the competing virtual cameras into one view. LateUpdate picks the live one, lets it follow
 * its target and sway, holds the shot within its wider one, and blends the camera object's
 * position and Size towards it. GetView reads those two and adds the shakes, which stay out of the
 * object so that a later blend starts from an undisturbed place.
 */
#include "engine/world/flat_camera.h"

#include "engine/render/display.h"
#include "foundation/frame_time.h"
#include "foundation/numbers.h"
#include "foundation/singleton.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <utility>

namespace Qel {
namespace {

constexpr float Turn = 2 * std::numbers::pi_v<float>;
constexpr float ShakeSwings = 3;
constexpr float SwayFadeSeconds = 0.5f;
/// No simple ratio, so that the drift never repeats itself visibly.
constexpr float VerticalSwayRatio = std::numbers::phi_v<float>;
/// After its damping time a follower has 1/e^4, about 2%, of the way left.
constexpr float DampingStrength = 4;

struct VirtualCameraList {
    std::vector<Ref<VirtualCamera>> InOrderEnabled;
};

VirtualCamera* FindLiveCamera()
{
    VirtualCamera* live = nullptr;
    for (VirtualCamera* camera : Singleton<VirtualCameraList>().InOrderEnabled) {
        // The list runs from first to last enabled, so >= lets the later of two equals win:
        // priorities 1, 2, 2 give the third.
        if (camera && camera->IsActiveAndEnabled() && (!live || camera->Priority >= live->Priority)) {
            live = camera;
        }
    }
    return live;
}

} // namespace

void VirtualCamera::OnEnabled()
{
    std::vector<Ref<VirtualCamera>>& cameras = Singleton<VirtualCameraList>().InOrderEnabled;
    // Enabling again moves a camera to the end, which makes it the newest. References that have
    // gone null are dropped on the way.
    std::erase_if(cameras, [this](const VirtualCamera* camera) { return !camera || camera == this; });
    cameras.push_back(*this);
    HasCaughtUp = false;
}

Vec2 VirtualCamera::Advance(float seconds)
{
    Vec3 position = GetObject().GetPosition();
    if (Follow) {
        const bool glides = std::exchange(HasCaughtUp, true) && Damping > 0;
        // The exponential makes the glide independent of the frame rate: with Damping 0.3, a step
        // of 0.1 s covers 1 - e^-1.33, about 74%, and two steps of 0.05 s towards a still target
        // cover the same.
        const float share = glides ? 1 - std::exp(-DampingStrength * seconds / Damping) : 1;
        position = Vec3(Lerp(Vec2(position), Vec2(Follow->GetPosition()) + FollowOffset, share), position.z);
        GetObject().SetPosition(position);
    }

    const CameraSway* sway = GetComponent<CameraSway>();
    if (!sway) {
        return position;
    }
    SwayWeight = MoveTowards(SwayWeight, sway->IsEnabled() ? 1 : 0, seconds / SwayFadeSeconds);
    SwayTime += seconds;
    const float angle = Turn * SwayTime / sway->Period;
    return Vec2(position) + Vec2(std::sin(angle), std::sin(angle * VerticalSwayRatio)) * sway->Amplitude * SwayWeight;
}

void FlatCamera::Shake(Vec2 kick, float duration)
{
    if (duration > 0) {
        Impulses.push_back({kick, duration});
    }
}

WorldView FlatCamera::GetView() const
{
    Vec2 centre = GetObject().GetPosition();
    for (const Impulse& impulse : Impulses) {
        const float age = impulse.Age / impulse.Duration;
        // Three full swings under a falling line, so a kick begins and ends at zero offset.
        centre += impulse.Kick * std::sin(age * ShakeSwings * Turn) * (1 - age);
    }
    const Vec2 screen = Display::Instance().GetSize();
    return {Vec3(centre, 0), FittedHeight(screen) / (2 * Size), 0, screen};
}

float FlatCamera::FittedHeight(Vec2 screen) const
{
    return MinAspect > 0 ? std::min(screen.y, screen.x / MinAspect) : screen.y;
}

void FlatCamera::LateUpdate()
{
    FollowLiveCamera(Time::Delta());
    for (Impulse& impulse : Impulses) {
        impulse.Age += Time::Delta();
    }
    std::erase_if(Impulses, [](const Impulse& impulse) { return impulse.Age >= impulse.Duration; });
}

void FlatCamera::FollowLiveCamera(float seconds)
{
    const Vec3 position = GetObject().GetPosition();
    VirtualCamera* live = FindLiveCamera();
    if (live != Live) {
        Live = live;
        // From where the view is now, which may be midway through another blend. The first shot is a cut.
        BlendFromCentre = position;
        BlendFromSize = Size;
        BlendLeft = std::exchange(HasHadShot, true) ? BlendDuration : 0;
    }
    if (!live) {
        return;
    }
    BlendLeft = std::max(BlendLeft - seconds, 0.0f);
    // Taking 1 at the end also avoids dividing by a BlendDuration of 0.
    const float share = BlendLeft > 0 ? Evaluate(BlendEase, 1 - BlendLeft / BlendDuration) : 1;
    Vec2 shot = live->Advance(seconds);
    if (const VirtualCamera* within = live->Within.Get(); within && within != live) {
        const Vec2 screen = Display::Instance().GetSize();
        const Vec2 halfView{screen.x / FittedHeight(screen), 1};
        // The shot may stray by the difference between the two half views: sizes 5.4 and 3.4 on
        // 1920 x 1080 leave about 3.56 units sideways and 2 up or down. A shot larger than the
        // outer one has no room and is held to the middle.
        const Vec2 room = glm::max(halfView * (within->Size - live->Size), Vec2{0, 0});
        const Vec2 middle = within->GetObject().GetPosition();
        shot = glm::clamp(shot, middle - room, middle + room);
    }
    GetObject().SetPosition(Vec3(Lerp(shot, BlendFromCentre, 1 - share), position.z));
    Size = std::lerp(BlendFromSize, live->Size, share);
}

} // namespace Qel
