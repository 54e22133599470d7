/*
 * Moves the object along x at a speed that the arrow keys build up and damping wears down, and
 * shows a hint about the keys meanwhile. Start spawns the hint as a canvas of its own, so
 * OnDestroyed has to remove it.
 */
#include "game/core/dev/developer_tools.h"

#include "engine/input/input.h"
#include "engine/ui/nodes.h"
#include "foundation/frame_time.h"

#include <algorithm>

namespace Qel {
namespace {

constexpr float Damping = 1.5f;
constexpr float Acceleration = 10;
constexpr float TopSpeed = 10;
constexpr float LeftEnd = -34;
constexpr float RightEnd = 33;

constexpr float HintFontSize = 32;
constexpr float HintHeight = 100;

} // namespace

void CameraMovement::Start()
{
    Hint = ScreenCanvas("CameraHint")
               .Child(Words("Use LEFT and RIGHT arrow to move with the camera.", {})
                          .FontSize(HintFontSize)
                          .Tint(Color::White())
                          .Align(Align::Top)
                          .Height(HintHeight)
                          .Dock(Align::Top))
               .Spawn();
}

void CameraMovement::Update()
{
    const float seconds = Time::Delta();
    // While a key is held, damping and acceleration balance at 10 / 1.5, so the speed levels off
    // near 6.7 units a second.
    CameraSpeed -= seconds * CameraSpeed * Damping;
    if (Input::Instance().IsKeyHeld(Key::Left)) {
        CameraSpeed = std::max(CameraSpeed - Acceleration * seconds, -TopSpeed);
    } else if (Input::Instance().IsKeyHeld(Key::Right)) {
        CameraSpeed = std::min(CameraSpeed + Acceleration * seconds, TopSpeed);
    }
    CameraPosition.x = std::clamp(CameraPosition.x + CameraSpeed * seconds, LeftEnd, RightEnd);
    // Sets the whole position, y and z included, so the place that the scene gave the object is
    // not kept.
    GetObject().SetPosition(CameraPosition);
}

void CameraMovement::OnDestroyed()
{
    if (Hint) {
        Hint->Destroy();
    }
}

} // namespace Qel
