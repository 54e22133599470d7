#include "engine/ui/aspect_ratio_canvas_scaler.h"
#include "engine/ui/canvas.h"
#include "engine/ui/device_change.h"
#include "engine/ui/nodes.h"
#include "game/ui/screen/ui_aspect_ratio_scaler.h"
#include "support/frames.h"

#include <gmock/gmock.h>

namespace Qel::UI {
namespace {

using NotchHandling::DeviceChange;
using Testing::StepFrames;

TEST(ScreenAdaptation, ChangesAreReportedOnceTheyHaveSettled)
{
    Owner listener;
    std::vector<Vec2> sizes;
    std::vector<DeviceOrientation> turns;
    DeviceChange::OnResolutionChange().Subscribe(listener, [&](Vec2 size) { sizes.push_back(size); });
    DeviceChange::OnOrientationChange().Subscribe(listener, [&](DeviceOrientation turn) { turns.push_back(turn); });
    Node().With<DeviceChange>().Spawn();
    StepFrames(1, 0);

    Display::Instance().SetSize({2000, 1080});
    StepFrames(3, 0.25f);
    EXPECT_TRUE(sizes.empty());
    Display::Instance().SetSize({2400, 1080});
    StepFrames(1, 0.25f);
    EXPECT_THAT(sizes, testing::ElementsAre(Vec2(2400, 1080)));

    using enum DeviceOrientation;
    for (const DeviceOrientation turn : {FaceUp, LandscapeLeft, LandscapeRight}) {
        Display::Instance().SetOrientation(turn);
        StepFrames(8, 0.25f);
    }
    EXPECT_THAT(turns, testing::ElementsAre(LandscapeRight));
}

TEST(ScreenAdaptation, WiderScreensScaleMoreByHeight)
{
    const Node canvas = ScreenCanvas("Screen");
    canvas.Get<AspectRatioCanvasScaler>().MaxReferenceResolution = {2436, 1125};
    canvas.Spawn();
    for (const auto& [size, match] : {std::pair(Vec2(1920, 1080), 0.814f), {{1024, 768}, 0.6f}, {{2520, 1080}, 1}}) {
        Display::Instance().SetSize(size);
        canvas.Get<AspectRatioCanvasScaler>().Refresh();
        EXPECT_NEAR(canvas.Get<CanvasScaler>().GetMatchWidthOrHeight().value(), match, 1e-3);
    }
}

TEST(ScreenAdaptation, EveryScreenCanvasTakesItsMatchFromTheScreensShape)
{
    // On a 4:3 screen the interface keeps 60% of its height match, so it is drawn larger than a plain fit would.
    for (const auto& [size, width] : {std::pair(Vec2(1024, 768), 1616.0f), {{1280, 720}, 1920}, {{2520, 1080}, 2520}}) {
        Display::Instance().SetSize(size);
        const Ref<SceneObject> canvas = ScreenCanvas("Screen").Spawn();
        StepFrames(1, 0);
        EXPECT_NEAR(canvas->RequireComponent<RectTransform>().GetSize().x, width, 1) << size.x << "x" << size.y;
        canvas->Destroy();
    }
}

TEST(ScreenAdaptation, AScreenCanvasTakesItsMatchAgainOnceAResizedWindowHasSettled)
{
    // A window may be resized while a screen is open: the screen's canvas must still show the whole of what it fits
    // to, and not the width or the height of the shape it was opened at.
    Display::Instance().SetSize({1280, 720});
    Node().With<DeviceChange>().Spawn();
    const Ref<SceneObject> canvas = ScreenCanvas("Screen").Spawn();
    StepFrames(1, 0);
    for (const auto& [size, extent] :
         {std::pair(Vec2(1024, 768), Vec2(1616, 1211)), {{2520, 1080}, {2520, 1080}}, {{1280, 720}, {1920, 1080}}}) {
        Display::Instance().SetSize(size);
        StepFrames(6, 0.25f);
        const Vec2 shown = canvas->RequireComponent<RectTransform>().GetSize();
        EXPECT_NEAR(shown.x, extent.x, 1) << size.x << "x" << size.y;
        EXPECT_NEAR(shown.y, extent.y, 1) << size.x << "x" << size.y;
    }
}

TEST(ScreenAdaptation, OnlyAShapeAboveTheThresholdIsWide)
{
    for (const auto& [width, scale] : {std::pair(150.0f, 0.5f), {151, 2}}) {
        Node panel = Box().Size(width, 100).With<UIAspectRatioHandlerScale>([](auto& handler) {
            handler.LowScale = 0.5f;
            handler.HighScale = 2;
        });
        panel.With<UIAspectRatioScaler>([&](auto& scaler) { panel.As(scaler.Target).As(scaler.Handlers); });
        ScreenCanvas("Screen").Child(panel).Spawn();
        StepFrames(1, 0);
        EXPECT_EQ(panel.GetObject().GetLocalScale(), Vec3(scale));
    }
}

TEST(ScreenAdaptation, AScreensWideOrNarrowLookFollowsAResizedWindowOnceItHasSettled)
{
    // A window opened wide and made narrow while the base is shown: its balances must take the narrow look, or they
    // stand over what the narrow layout keeps beside them.
    Display::Instance().SetSize({2520, 1080});
    Node().With<DeviceChange>().Spawn();
    Node panel = Box().Fill().With<UIAspectRatioHandlerScale>([](auto& handler) {
        handler.LowScale = 0.5f;
        handler.HighScale = 1;
    });
    panel.With<UIAspectRatioScaler>([&](auto& scaler) { panel.As(scaler.Target).As(scaler.Handlers); });
    ScreenCanvas("Screen").Child(panel).Spawn();
    StepFrames(1, 0);
    EXPECT_EQ(panel.GetObject().GetLocalScale(), Vec3(1));
    for (const auto& [size, scale] : {std::pair(Vec2(1024, 768), 0.5f), {{2520, 1080}, 1}, {{1280, 960}, 0.5f}}) {
        Display::Instance().SetSize(size);
        StepFrames(6, 0.25f);
        EXPECT_EQ(panel.GetObject().GetLocalScale(), Vec3(scale)) << size.x << "x" << size.y;
    }
}

} // namespace
} // namespace Qel::UI
