/*
 * Checks where the ground and flat cameras put sprites on a 1920 by 1080 screen, and which hit
 * area a screen point picks. The fixture writes three sprites to temporary content before a test
 * spawns them, and PaintedSprites then lists what is drawn, from back to front. Screen y grows
 * upwards, and at native size 100 pixels of art make one unit. Tests that use virtual cameras must
 * step frames before they read the view, since the flat camera moves and blends as time passes.
 */
#include "engine/world/flat_camera.h"
#include "engine/world/ground_camera.h"
#include "engine/world/hit_area.h"
#include "engine/world/sprite_renderer.h"
#include "engine/world/world_nodes.h"
#include "support/frames.h"
#include "support/painted.h"
#include "support/temporary_content.h"

#include <gmock/gmock.h>

namespace Qel {
namespace {

using Testing::PaintedSprites;
using Testing::StepFrames;

class WorldTest : public testing::Test {
protected:
    WorldTest()
    {
        // The last two numbers are the pivot, counted in pixels from the top left corner: the
        // ground is held at its middle, the hut and the tree at their lower edge.
        Files.WriteSprite("ground", 1920, 1080, 960, 540);
        Files.WriteSprite("hut", 200, 300, 50, 300);
        Files.WriteSprite("tree", 200, 300, 100, 300);
    }

    /// Looking at the origin, with art at its own size.
    static GroundCamera& SpawnGroundCamera()
    {
        Ref<GroundCamera> camera;
        SceneObject& rig = Node().Child(Node().With<GroundCamera>().With<PhysicsRaycaster>().As(camera)).Spawn();
        // A view 10.8 units high fills 1080 pixels, so art shows pixel for pixel. The rig carries
        // the camera as its child, which leaves the camera's local z free for zooming.
        rig.SetPosition(camera->RigPositionFor({0, 0, 0}, 10.8f));
        return *camera;
    }

    template <class T>
    static T& Spawn(Node node = Node())
    {
        return node.With<T>().Spawn().template RequireComponent<T>();
    }

    Testing::TemporaryContent Files;
};

TEST_F(WorldTest, TheGroundCameraKeepsBillboardsOnTheirSpotOfThePaintingAtAnyZoom)
{
    GroundCamera& camera = SpawnGroundCamera();
    const Vec3 spot = GroundCamera::OnPainting({300, -200});
    WorldSprite("hut").Position(spot).Spawn();
    WorldSprite("ground", SortingLayer::Ground).Spawn();
    EXPECT_EQ(PaintedSprites().at(0).Bounds, (Rect{0, 0, 1920, 1080}));
    // The spot lies at 960 + 300 = 1260 and 540 - 200 = 340. The hut's pivot is 50 pixels from its
    // left side, so its picture starts at 1210 and rises from 340.
    EXPECT_EQ(PaintedSprites().at(1).Bounds, (Rect{1210, 340, 200, 300}));

    // Half the distance doubles everything about the screen's middle: the spot moves to 960 + 600
    // = 1560 and 540 - 400 = 140, and the hut starts 100 pixels left of it.
    const float halfwayDown = glm::length(camera.GetEye()) / 2;
    camera.GetObject().SetLocalPosition({0, 0, halfwayDown});
    EXPECT_EQ(PaintedSprites().at(0).Bounds, (Rect{-960, -540, 3840, 2160}));
    EXPECT_EQ(PaintedSprites().at(1).Bounds, (Rect{1460, 140, 400, 600}));
    EXPECT_LT(glm::distance(camera.ScreenToWorldPoint({1560, 140}), spot), 1e-3f);
}

TEST_F(WorldTest, WhatIsDrawnInFrontIsPicked)
{
    GroundCamera& camera = SpawnGroundCamera();
    HitArea& hut = Spawn<HitArea>(WorldSprite("hut").Position({0, 0, -1}));
    HitArea& tree = Spawn<HitArea>(WorldSprite("tree"));
    EXPECT_EQ(PaintedSprites().back().Address, "hut");
    // Both pictures cover x = 960, and the hut wins because it is nearer. The tree starts at 860
    // and the hut further right, so 880 meets the tree alone.
    EXPECT_EQ(PhysicsRaycaster::Pick({960, 600}), &hut);
    EXPECT_EQ(PhysicsRaycaster::Pick({880, 600}), &tree);

    // An outline replaces the picture as the shape that is hit. The second point is outside the
    // plot and also below the tree's foot at 540, so nothing is left to pick there.
    hut.Outline = HitArea::Plot(2);
    EXPECT_EQ(PhysicsRaycaster::Pick({1040, 495}), &hut);
    EXPECT_EQ(PhysicsRaycaster::Pick({1040, 510}), nullptr);

    // Order outranks depth: the tree is drawn last although the hut still stands nearer.
    tree.GetComponent<SpriteRenderer>()->Order = 1;
    EXPECT_EQ(PaintedSprites().back().Address, "tree");
    camera.GetComponent<PhysicsRaycaster>()->SetEnabled(false);
    EXPECT_EQ(PhysicsRaycaster::Pick({1040, 495}), nullptr);
}

TEST_F(WorldTest, ASpriteIsMirroredOutlinedAndCutAtTheGround)
{
    SpawnGroundCamera();
    SpriteRenderer& hut = Spawn<SpriteRenderer>(WorldSprite("hut").Position({0, -1, 0}));
    hut.FlipX = true;
    hut.OutlineColor = Color::White();
    hut.ClipBelow = GroundLine{};
    ASSERT_EQ(PaintedSprites().size(), 2U);
    // The outline is painted first, 6 pixels wider at the left, right and top, but not at the cut.
    // Mirroring turns the picture about its pivot, so it starts at 960 - 150 = 810. One unit below
    // the ground hides 100 of its 300 pixels.
    EXPECT_EQ(PaintedSprites()[0].Bounds, (Rect{804, 540, 212, 206}));
    EXPECT_EQ(PaintedSprites()[1].Bounds, (Rect{810, 540, 200, 200}));
    // Four units down puts the picture, 3 units high, and its outline wholly under the line, so
    // not even an empty sprite may be painted.
    hut.GetObject().SetPosition({0, -4, 0});
    EXPECT_TRUE(PaintedSprites().empty());
}

TEST_F(WorldTest, ASnapshotOutlastsTheSceneAndADisabledCameraDrawsNothing)
{
    GroundCamera& camera = SpawnGroundCamera();
    WorldSprite("hut").Spawn();
    const auto still = camera.TakeSnapshot();
    camera.SetEnabled(false);
    EXPECT_TRUE(PaintedSprites().empty());
    // A disabled camera stays the main one; it only stops drawing.
    EXPECT_EQ(Camera::Main(), &camera);
    EXPECT_EQ(still->GetDrawing()->GetBatches().back().Sprite.GetAddress(), "hut");
}

TEST_F(WorldTest, WhatLiesBeyondTheFarDepthIsNeitherDrawnNorPicked)
{
    // A flat camera puts a step in z nowhere else on the screen.
    auto& camera = Spawn<FlatCamera>(Node().With<PhysicsRaycaster>());
    camera.FarDepth = 5;
    SceneObject& stage = Node().Child(WorldSprite("hut").With<HitArea>()).Spawn();
    const auto hut = stage.GetComponentInChildren<HitArea>();
    // The point is taken while the hut is still drawn, since nothing is painted to measure once it
    // is beyond the far depth.
    const Vec2 onHut = PaintedSprites().at(0).Bounds.Center();
    ASSERT_EQ(PhysicsRaycaster::Pick(onHut), hut);

    stage.SetLocalPosition({0, 0, 6});
    EXPECT_TRUE(PaintedSprites().empty());
    EXPECT_EQ(PhysicsRaycaster::Pick(onHut), nullptr);
    EXPECT_EQ(PhysicsRaycaster::PickEach(std::vector{onHut}), std::vector<HitArea*>{nullptr});

    stage.SetLocalPosition({0, 0, 0});
    EXPECT_EQ(PaintedSprites().size(), 1U);
    EXPECT_EQ(PhysicsRaycaster::Pick(onHut), hut);
}

TEST_F(WorldTest, TheFlatCameraBlendsToACloseUpFollowsItAndComesBack)
{
    FlatCamera& camera = Spawn<FlatCamera>();
    camera.BlendDuration = 1;
    Spawn<VirtualCamera>(Node().Position({2, 0, 0}));
    // The first virtual camera is taken over at once: half a second into a blend of one second,
    // the camera would not yet be at 2.
    StepFrames(1, 0.5f);
    EXPECT_EQ(camera.GetObject().GetPosition().x, 2);

    SceneObject& hero = Node().Position({6, 0, 0}).Spawn();
    VirtualCamera& closeUp = Spawn<VirtualCamera>();
    closeUp.Follow = hero;
    closeUp.Size = 3;
    StepFrames(1, 0.5f);
    // The newer virtual camera wins, and half of the blend has passed: x is midway between 2 and
    // 6, the size midway between 5.4 and 3.
    EXPECT_NEAR(camera.GetObject().GetPosition().x, 4, 1e-4);
    EXPECT_NEAR(camera.Size, 4.2f, 1e-4);
    hero.SetPosition({8, 0, 0});
    StepFrames(4, 0.5f);
    EXPECT_NEAR(camera.WorldToViewportPoint(hero.GetPosition()).x, 0.5f, 1e-4);

    closeUp.SetActive(false);
    // Two steps make up the whole blend of one second, which must end exactly on the first
    // camera's values, hence the comparisons without a tolerance.
    StepFrames(2, 0.5f);
    EXPECT_EQ(camera.GetObject().GetPosition().x, 2);
    EXPECT_EQ(camera.Size, NativeCameraSize);
}

// A close shot on a fighter at the end of the line stops where the wide shot ends, over which the backdrop reaches.
TEST_F(WorldTest, ACloseUpWithinTheWideShotShowsNothingPastItsEnds)
{
    FlatCamera& camera = Spawn<FlatCamera>();
    VirtualCamera& wide = Spawn<VirtualCamera>();
    StepFrames(1, 0.5f);
    const Vec2 leftEnd = camera.ViewportToWorldPoint({0, 0});
    SceneObject& hero = Node().Position({-9, 0, 0}).Spawn();
    VirtualCamera& closeUp = Spawn<VirtualCamera>();
    closeUp.Follow = hero;
    // The wide shot ends at -9.6. This one is 4.212 * 16 / 9 = 7.488 units wide to each side, so
    // centred on the hero it would reach -16.488; it has to stop at x = -2.112 instead.
    closeUp.Size = NativeCameraSize * 0.78f;
    closeUp.Within = wide;
    StepFrames(8, 0.5f);
    EXPECT_NEAR(camera.ViewportToWorldPoint({0, 0}).x, leftEnd.x, 1e-3);
    EXPECT_LT(camera.WorldToViewportPoint(hero.GetPosition()).x, 0.5f) << "it still closes in towards the hero";
}

TEST_F(WorldTest, SwayAndShakeMoveTheViewAndDieAway)
{
    FlatCamera& camera = Spawn<FlatCamera>();
    CameraSway& sway = Spawn<CameraSway>(Node().With<VirtualCamera>());
    const Vec2 middle{960, 540};
    StepFrames(2, 0.5f);
    EXPECT_NE(camera.WorldToScreenPoint({0, 0, 0}), middle);
    // The sway has to be gone before the shake, or the last check could not find the origin
    // exactly in the middle.
    sway.SetEnabled(false);
    StepFrames(1, 0.5f);
    camera.Shake({0, 0.2f});
    StepFrames(1, 0.02f);
    // A push of 0.2 units is 20 pixels. The view goes up, so the origin sinks on the screen, and
    // after 0.02 seconds more than half of the push must be left.
    EXPECT_LT(camera.WorldToScreenPoint({0, 0, 0}).y, middle.y - 10);
    StepFrames(1, 0.5f);
    EXPECT_EQ(camera.WorldToScreenPoint({0, 0, 0}), middle);
}

TEST_F(WorldTest, ANarrowScreenKeepsTheStagesWidth)
{
    FlatCamera& camera = Spawn<FlatCamera>();
    camera.MinAspect = 16.0f / 9;
    Display::Instance().SetSize({1024, 768});
    // At 4:3 a half height of 5.4 would show only 7.2 units to each side; the minimum aspect holds
    // it at 9.6. A wider screen is not held back: 5.4 * 2400 / 1080 = 12.
    EXPECT_NEAR(camera.ViewportToWorldPoint({1, 1}).x, 9.6f, 1e-4);
    Display::Instance().SetSize({2400, 1080});
    EXPECT_NEAR(camera.ViewportToWorldPoint({1, 1}).x, 12, 1e-4);
}

} // namespace
} // namespace Qel
