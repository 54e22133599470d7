/*
 * Drives the base's camera in a small scene, frame by frame: panning, focusing, zooming, and the
 * volumes and intro flight that take hold of it. The control moves a rig over the map, and the
 * camera, a child of the rig, moves along its local z to zoom. Calls set targets, and the frames
 * stepped afterwards glide towards them, so most checks need enough frames to settle. Wheel
 * notches below zero zoom out, towards MinZoom.
 */
#include "engine/render/display.h"
#include "engine/scene/node.h"
#include "engine/world/ground_camera.h"
#include "game/base/buildings/building_manager.h"
#include "game/base/map/camera_control.h"
#include "game/base/map/intro_camera.h"
#include "game/ui/popups/popup_root.h"
#include "support/frames.h"
#include "support/rules_test.h"

#include <fmt/format.h>

namespace Qel::Testing {
namespace {

using Base::CameraControl;

TEST(BaseCamera, AFingerMustMoveFurtherOnAWiderScreenBeforeItPans)
{
    struct Case {
        float Width;
        float MinPanDelta;
    };
    // The distance fits a hundredth of the width, held between 10 and 100: 800 would give 8 and is
    // raised to 10, 4000 gives 40, and 20000 would give 200 and is cut to 100.
    for (const Case test : {Case{800, 10}, Case{4000, 40}, Case{20000, 100}}) {
        EXPECT_EQ(CameraControl::MinPanDeltaFor(test.Width), test.MinPanDelta) << test.Width;
    }
}

class BaseCameraControl : public RulesTest {
protected:
    BaseCameraControl()
    {
        Template<UI::PopupRoot>::Own().Instantiate();
        Control = Spawn({0, 0, 0});
        // A frame of no length lets the control start without moving anything.
        StepFrames(1, 0);
    }

    /// A map whose camera's rig stands there, not started yet.
    static Ref<CameraControl> Spawn(Vec3 rig)
    {
        Node map("Map");
        map.With<CameraControl>([](CameraControl& control) {
            control.MinBoundX = -5;
            control.MaxBoundX = 5;
            control.MinBoundY = -3;
            control.MaxBoundY = 3;
            control.MinZoom = 0;
            control.MaxZoom = 10;
            control.DefaultZoom = 2;
        });
        Node camera = Node("Camera").With<GroundCamera>();
        map.Child(Node("Rig").Child(camera).As(map.Get<CameraControl>().Rig));
        map.Get<CameraControl>().MainCamera = camera.Get<GroundCamera>();
        // Taken before the spawn and returned after the local node is gone: the spawned object
        // lives on in the scene.
        const Ref<CameraControl> control = map.Get<CameraControl>();
        map.Spawn();
        // Placed after the spawn but before any frame runs, so the control finds the rig here when
        // it starts.
        control->Rig->SetPosition(rig);
        return control;
    }

    Vec3 Rig() const { return Control->Rig->GetPosition(); }

    Ref<CameraControl> Control;
};

TEST_F(BaseCameraControl, AFocusGlidesAsFarAsTheBoundsAllow)
{
    // The target lies at x 20, past MaxBoundX, so the rig stops at 5.
    Control->FocusOnBuilding(Base::BuildingType::Council, {20, 0, 1});
    EXPECT_EQ(Control->GetTargetZoom(), 10) << "the council's zoom, within the limits";
    StepFrames(60, 1.0f / 30);
    EXPECT_NEAR(Rig().x, 5, 0.01f);
    EXPECT_NEAR(Rig().z, 1, 0.01f);

    // The lock stops the glide, not the calls: the rig is still placed at once and the target zoom
    // still changes, while the camera stays at 10.
    Control->SetCameraLock(true);
    Control->InstantFocusOnPos({-2, 0, -2});
    Control->ForceZoomLevel(40);
    StepFrames(10, 1.0f / 30);
    EXPECT_EQ(Rig(), Vec3(-2, 0, -2)) << "placed at once";
    EXPECT_NEAR(Control->MainCamera->GetObject().GetLocalPosition().z, 10, 0.01f) << "a locked camera does not glide";
    EXPECT_EQ(Control->GetTargetZoom(), 40) << "a forced zoom is not clamped";

    Control->SetCameraLock(false);
    // One notch out from the forced 40 is still past the limit, so the target is cut to MaxZoom.
    Control->OnWheel({0, -1});
    EXPECT_EQ(Control->GetTargetZoom(), 10) << "until the next zoom";
}

// A lesson that lights a building as the base opens focuses the camera on it before the camera has started: the rig
// keeps its height, where it once came down to the ground and showed only the sky.
TEST_F(BaseCameraControl, AFocusBeforeTheCameraHasStartedKeepsTheRigsHeight)
{
    const Ref<CameraControl> early = Spawn({0, 7, 0});
    early->InstantFocusOnPos({2, 0, 1});
    EXPECT_EQ(early->Rig->GetPosition(), Vec3(2, 7, 1));
    StepFrames(1, 0);
    EXPECT_EQ(early->Rig->GetPosition(), Vec3(2, 7, 1)) << "where it started";
    // The building's own height of 0 is ignored here too, and the target keeps the rig's 7.
    early->FocusOnBuilding(Base::BuildingType::Council, {-1, 0, 2});
    EXPECT_EQ(early->GetTargetPosition(), Vec3(-1, 7, 2));
}

TEST_F(BaseCameraControl, AtEitherEndOfTheZoomInEveryCornerAndScreenShapeTheViewShowsOnlyThePainting)
{
    // From this height the farthest view is 24 high, more than the painting's 20; the nearest is 9.
    Control->MaxZoom = 30;
    // Set wider than the corners at 90 used below, so that the painting is what holds the view,
    // not these bounds.
    Control->MinBoundX = Control->MinBoundY = -100;
    Control->MaxBoundX = Control->MaxBoundY = 100;
    Control->Painting = Rect::FromCorners({-20, -10}, {20, 10});
    // A view is HeightPerDistance times its distance high, so 24 needs a distance of 24 /
    // HeightPerDistance. Multiplying by the downward part of the view direction turns that slanted
    // distance into a height above the ground.
    const Vec3 above(0, 24 / Control->MainCamera->HeightPerDistance * -GroundCamera::Forward().y, 0);
    Control->Rig->SetPosition(above);
    Control->TutorialSetCameraPosition(above, 0);
    struct Case {
        Vec2 Screen;
        // The largest view of this shape that fits the 40 by 20 painting. At 1920x1080 a height of
        // 20 needs a width of about 35.6, which fits; at 2520x1080 it would need 46.7, so the
        // width of 40 decides and leaves a height of about 17.1.
        float FarthestViewHeight;
    };
    // 16:9 and 4:3 are held by the painting's height, 21:9 by its width.
    for (const Case test : {Case{{1920, 1080}, 20}, Case{{1024, 768}, 20}, Case{{2520, 1080}, 40 * 1080.0f / 2520}}) {
        Display::Instance().SetSize(test.Screen);
        // Forty notches either way run past the limits, so the limit decides where the zoom stops.
        for (const float notches : {-40.0f, 40.0f}) {
            for (const Vec3 corner : {Vec3(-90, 0, -90), Vec3(90, 0, -90), Vec3(-90, 0, 90), Vec3(90, 0, 90)}) {
                Control->FocusOnBuilding(Base::BuildingType::Council, corner);
                Control->OnWheel({0, notches});
                StepFrames(120, 1.0f / 30);
                const WorldView view = Control->MainCamera->GetView();
                // Zoom is in pixels per world unit here, so this is half the view's size in world
                // units.
                const Vec2 half = view.ScreenSize / (2 * view.Zoom);
                // DepthRise turns depth on the ground into height on the painting, so both axes
                // can be compared with its edges.
                const Vec2 middle(view.Focus.x, view.Focus.z * view.DepthRise);
                const std::string where = fmt::format("{}x{} {} {},{}", test.Screen.x, test.Screen.y,
                                                      notches < 0 ? "out" : "in", corner.x, corner.z);
                EXPECT_GE(middle.x - half.x, -20.001f) << where;
                EXPECT_LE(middle.x + half.x, 20.001f) << where;
                EXPECT_GE(middle.y - half.y, -10.001f) << where;
                EXPECT_LE(middle.y + half.y, 10.001f) << where;
                // At 1920x1080 the half sizes are about 17.8 and 10, so the middle can move some
                // 2.2 sideways and not at all up or down.
                if (notches < 0) {
                    EXPECT_NEAR(2 * half.y, test.FarthestViewHeight, 0.01f) << where << ": as far out as it fits";
                    // Both touch the painting's edges at the corner.
                    EXPECT_NEAR(std::abs(middle.x) + half.x, 20, 0.01f) << where;
                    EXPECT_NEAR(std::abs(middle.y) + half.y, 10, 0.01f) << where;
                } else {
                    EXPECT_NEAR(2 * half.y, 9, 0.01f) << where << ": as near as the limit";
                }
            }
        }
    }
    // The display is shared by the whole process, so its size is put back for the tests that
    // follow.
    Display::Instance().SetSize({1920, 1080});
}

TEST_F(BaseCameraControl, InsideABoundsVolumeTheCameraIsHeldAtItsZoom)
{
    Node volume = Node("Edge").Position({0, 0, 0}).With<Base::CameraBoundsFix>([](Base::CameraBoundsFix& fix) {
        // Neither the default zoom of 2 nor a limit, so reaching 4 can be credited to the volume.
        fix.AllowedZoomLevel = 4;
        fix.Size = {4, 4, 4};
    });
    const Ref<Base::CameraBoundsFix> fix = volume.Get<Base::CameraBoundsFix>();
    volume.Spawn();
    struct Case {
        Vec3 Eye;
        bool Inside;
    };
    // Size is the full edge length, so a volume of 4 around the origin reaches 2 each way: 1.9 is
    // inside and 2.1 outside.
    for (const Case test : {Case{{0, 0, 0}, true}, Case{{1.9f, -1.9f, 1.9f}, true}, Case{{2.1f, 0, 0}, false},
                            Case{{0, 0, -2.1f}, false}}) {
        EXPECT_EQ(fix->Contains(test.Eye), test.Inside) << test.Eye.x << "," << test.Eye.y << "," << test.Eye.z;
    }
    // The eye stands at the rig's place, in the volume: every wheel is undone at the next physics step.
    Control->OnWheel({0, 3});
    // Shows that the wheel did move the target, so that the 4 found after the steps is the
    // volume's work.
    EXPECT_NE(Control->GetTargetZoom(), 4);
    StepFrames(2, 1.0f / 30);
    EXPECT_EQ(Control->GetTargetZoom(), 4);
    Control->InstantFocusOnPos({5, 0, 0});
    StepFrames(30, 1.0f / 30);
    Control->OnWheel({0, 3});
    StepFrames(2, 1.0f / 30);
    EXPECT_NE(Control->GetTargetZoom(), 4) << "outside it, the wheel has its way";
}

TEST_F(BaseCameraControl, ASkippedFlightWaitsForWhoeverSkippedItToEndTheIntro)
{
    Node node =
        Node("Intro").With<Base::IntroCamera>([this](Base::IntroCamera& intro) { intro.CameraControl = Control; });
    Ref<Base::IntroCamera> intro = node.Get<Base::IntroCamera>();
    node.Spawn();
    StepFrames(2, 1.0f / 30);
    intro->SkipIntroAnimation();
    // Three seconds of frames, which give a flight that was not really called off the chance to
    // end the intro by itself.
    StepFrames(90, 1.0f / 30);
    EXPECT_FALSE(intro->IsDone()) << "the flight's own end was called off";
    // Claiming stays shut for as long as the intro has not been ended, so whoever skips the flight
    // has to end it.
    EXPECT_FALSE(Base::BuildingManager::Instance().CanClaimResources);
    EXPECT_NEAR(Control->MainCamera->GetObject().GetLocalPosition().z, 2, 0.01f) << "left where the flight ends";
}

} // namespace
} // namespace Qel::Testing
