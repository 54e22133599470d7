/*
 * Pushes key events at a camera with CameraMovement and checks where it comes to rest.
 */
#include "engine/input/input.h"
#include "game/core/dev/developer_tools.h"
#include "support/frames.h"

#include <gtest/gtest.h>

namespace Qel {
namespace {

TEST(DeveloperTools, TheArrowKeysPanBetweenTheEndsAndLeftWins)
{
    SceneObject& camera = SceneObject::Create("Camera");
    camera.AddComponent<CameraMovement>();
    const auto positionAfter = [&](InputEvent event) {
        Input::Instance().Push(std::move(event));
        Testing::StepFrames(200, 0.1f);
        return camera.GetPosition();
    };
    EXPECT_EQ(positionAfter(Key::Right), Vec3(33, 0, -2.5f));
    // Right is still held from the step before, so Left wins while both are down, and releasing it
    // sends the camera back to 33.
    EXPECT_EQ(positionAfter(Key::Left).x, -34);
    EXPECT_EQ(positionAfter(KeyRelease{Key::Left}).x, 33);
}

} // namespace
} // namespace Qel
