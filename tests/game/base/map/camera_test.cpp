#include "engine/render/display.h"
#include "engine/scene/node.h"
#include "engine/world/ground_camera.h"
#include "game/base/buildings/building_manager.h"
#include "game/base/map/camera_control.h"
#include "game/base/map/intro_camera.h"
#include "game/ui/popups/popup_root.h"
#include "support/frames.h"
#include "support/rules_test.h"

namespace Qel::Testing {
namespace {

using Base::CameraControl;

TEST(BaseCamera, AFingerMustMoveFurtherOnAWiderScreenBeforeItPans)
{
    struct Case {
        float Width;
        float MinPanDelta;
    };
    for (const Case test : {Case{800, 10}, Case{4000, 40}, Case{20000, 100}}) {
        EXPECT_EQ(CameraControl::MinPanDeltaFor(test.Width), test.MinPanDelta) << test.Width;
    }
}

class BaseCameraControl : public RulesTest {
protected:
    BaseCameraControl()
    {
        Template<UI::PopupRoot>::Own().Instantiate();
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
        Control = map.Get<CameraControl>();
        map.Spawn();
        StepFrames(1, 0);
    }

    Vec3 Rig() const { return Control->Rig->GetPosition(); }

    Ref<CameraControl> Control;
};

TEST_F(BaseCameraControl, AFocusGlidesAsFarAsTheBoundsAllow)
{
    Control->FocusOnBuilding(Base::BuildingType::Council, {20, 0, 1});
    EXPECT_EQ(Control->GetTargetZoom(), 10) << "the council's zoom, within the limits";
    StepFrames(60, 1.0f / 30);
    EXPECT_NEAR(Rig().x, 5, 0.01f);
    EXPECT_NEAR(Rig().z, 1, 0.01f);

    Control->SetCameraLock(true);
    Control->InstantFocusOnPos({-2, 0, -2});
    Control->ForceZoomLevel(40);
    StepFrames(10, 1.0f / 30);
    EXPECT_EQ(Rig(), Vec3(-2, 0, -2)) << "placed at once";
    EXPECT_NEAR(Control->MainCamera->GetObject().GetLocalPosition().z, 10, 0.01f) << "a locked camera does not glide";
    EXPECT_EQ(Control->GetTargetZoom(), 40) << "a forced zoom is not clamped";

    Control->SetCameraLock(false);
    Control->OnWheel({0, -1});
    EXPECT_EQ(Control->GetTargetZoom(), 10) << "until the next zoom";
}

TEST_F(BaseCameraControl, AWiderScreenPansLessFarSoThatOnlyThePaintingShows)
{
    Control->BoundsAspect = 16.0f / 9;
    Control->BoundXPerAspect = 3;
    struct Case {
        Vec2 Screen;
        float FarthestX;
    };
    // 2520x1080 is 5/9 wider than 16:9, so each bound comes 5/3 nearer; far wider screens keep to the middle.
    for (const Case test :
         {Case{{1920, 1080}, 5}, Case{{1024, 768}, 5}, Case{{2520, 1080}, 10.0f / 3}, Case{{8000, 1000}, 0}}) {
        Display::Instance().SetSize(test.Screen);
        Control->FocusOnBuilding(Base::BuildingType::Council, {20, 0, 0});
        StepFrames(90, 1.0f / 30);
        EXPECT_NEAR(Rig().x, test.FarthestX, 0.01f) << test.Screen.x << "x" << test.Screen.y;
    }
    Display::Instance().SetSize({1920, 1080});
}

TEST_F(BaseCameraControl, ASkippedFlightWaitsForWhoeverSkippedItToEndTheIntro)
{
    Node node =
        Node("Intro").With<Base::IntroCamera>([this](Base::IntroCamera& intro) { intro.CameraControl = Control; });
    Ref<Base::IntroCamera> intro = node.Get<Base::IntroCamera>();
    node.Spawn();
    StepFrames(2, 1.0f / 30);
    intro->SkipIntroAnimation();
    StepFrames(90, 1.0f / 30);
    EXPECT_FALSE(intro->IsDone()) << "the flight's own end was called off";
    EXPECT_FALSE(Base::BuildingManager::Instance().CanClaimResources);
    EXPECT_NEAR(Control->MainCamera->GetObject().GetLocalPosition().z, 2, 0.01f) << "left where the flight ends";
}

} // namespace
} // namespace Qel::Testing
