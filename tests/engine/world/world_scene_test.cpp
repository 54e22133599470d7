// Real art through the real renderer. The pictures are for looking at; the checks catch what a glance would miss.
#include "engine/motion/figure_graphic.h"
#include "engine/motion/particle_system.h"
#include "engine/motion/skeleton.h"
#include "engine/ui/image.h"
#include "engine/ui/nodes.h"
#include "engine/ui/pointer_handlers.h"
#include "engine/world/flat_camera.h"
#include "engine/world/ground_camera.h"
#include "engine/world/hit_area.h"
#include "engine/world/sprite_renderer.h"
#include "engine/world/world_nodes.h"
#include "support/engine_test.h"

namespace Qel {
namespace {

constexpr Color Gold = Color::Hex(0xFFC23D);

// Makes a tap visible in the picture. It needs a SpriteRenderer on its own object, and a HitArea
// there for the raycaster to find.
class OutlineOnClick : public Component, public ClickHandler {
    void OnPointerClick(const PointerEvent&) override { GetComponent<SpriteRenderer>()->OutlineColor = Gold; }
};

// Places a node by a pixel of the painted ground, counted from the painting's middle with y
// upwards.
Node Standing(Node node, Vec2 paintingPixels)
{
    return node.Position(GroundCamera::OnPainting(paintingPixels));
}

// Shared by the world and the interface, so both draw the same effect. The directions spread 30 to
// either side of straight up, against a gravity that pulls down.
ParticleSettings Fountain()
{
    return {.Picture = "particles/star",
            .Loop = true,
            .Rate = 30,
            .Speed = {300, 500},
            .Direction = {60, 120},
            .Gravity = {0, -500},
            .Size = {24, 56},
            .Spin = {-200, 200},
            .StartColor = {Color::White(), Gold}};
}

using WorldScene = Testing::EngineTest;

TEST_F(WorldScene, AVillageIsTappedZoomedAndFrozen)
{
    Ref<GroundCamera> camera;
    SceneObject& rig = Node().Child(Node().With<GroundCamera>().With<PhysicsRaycaster>().As(camera)).Spawn();
    rig.SetPosition(camera->RigPositionFor({0, 0, 0}, 10.8f));

    const Node hall = Standing(WorldSprite("buildings/council_2"), {0, 215}).With<HitArea>().With<OutlineOnClick>();
    const Node sinking = Standing(WorldSprite("buildings/dungeon_2"), {-430, 0});
    // The line belongs to the world and not to the sprite: it stays where it is when the building
    // is lowered after the spawn, and so cuts off what sinks past it.
    sinking.Get<SpriteRenderer>().ClipBelow = GroundLine{GroundCamera::OnPainting({-430, -130}), 0.5f};
    const Node chest = Standing(WorldSkeleton("rigs/chest"), {450, -150}).Scale(0.6f);
    Node("Village")
        .Children(Standing(WorldSprite("terrain/tree_amber"), {170, 20}), hall, sinking, chest,
                  Standing(WorldSprite("terrain/tree_pine"), {-170, 220}),
                  Standing(WorldParticles(Fountain()), {0, -250}),
                  WorldSprite("terrain/base_ground", SortingLayer::Ground))
        .Spawn();
    sinking.GetObject().SetLocalPosition(sinking.GetObject().GetLocalPosition() - Vec3(0, 1.2f, 0));
    chest.Get<Skeleton>().SetAnimation(0, "Open", false);

    // The tap needs the camera's view to turn the hall's place into a screen point, so it comes
    // after the spawn and before the zoom moves everything on the screen.
    TapAt(hall.Get<HitArea>().GetScreenCentre(camera->GetView()));
    EXPECT_EQ(hall.Get<SpriteRenderer>().OutlineColor, Gold);
    Wait(1.5f);
    Shot("world_village");

    camera->GetObject().SetLocalPosition({0, 0, 6});
    const Bitmap live = Shot("world_village_near");
    // Qualified, because within the fixture a plain Picture() is the member that returns the
    // screen as a bitmap.
    const Node still = Qel::Picture().Fill();
    // The snapshot is taken before any further wait, while the scene still stands as in the live
    // shot.
    still.Get<Image>().SetTexture(camera->TakeSnapshot());
    ScreenCanvas("Frozen").Child(still).Spawn();
    camera->SetEnabled(false);
    // The fountain would move on in this time, so equal pixels show that the picture is frozen and
    // that it covers the screen exactly as the camera did.
    Wait(0.5f);
    // Compared inside EXPECT_TRUE, so that a failure does not print both pixel buffers.
    EXPECT_TRUE(Shot("world_village_frozen").Pixels == live.Pixels);
}

TEST_F(WorldScene, AStageWithFiguresInTheInterface)
{
    Node().With<FlatCamera>().Spawn();
    const Node hero = WorldSprite("fighters/sefa[attack]").Position({-5, -3.5f, 0});
    const Node enemy = WorldSprite("fighters/hexer[idle]").Position({5, -3.5f, 0});
    hero.Get<SpriteRenderer>().OutlineColor = Gold;
    enemy.Get<SpriteRenderer>().FlipX = true;
    enemy.Get<SpriteRenderer>().Overlay.A = 0.6f;
    Node("Stage")
        .Children(WorldSprite("backdrops/ruins_0_sky"), WorldSprite("backdrops/ruins_3_ground"), hero, enemy)
        .Spawn();

    const Node open = UiSkeleton("rigs/chest").Child(UiParticles(Fountain()));
    const Node small = UiSkeleton("rigs/chest").Size(200);
    ScreenCanvas("Screen").Child(Row(small, open, UiSkeleton("rigs/marker")).Anchor(Align::Top, 120)).Spawn();
    open.Get<Skeleton>().SetSkin("Gold");
    open.Get<Skeleton>().SetAnimation(0, "IdleOpened", true);
    Wait(1);
    // No size was given to this skeleton, so it takes the width of its frame, unlike the small
    // one, which is set to 200.
    EXPECT_EQ(open.Get<RectTransform>().GetSize().x, open.Get<Skeleton>().GetFrame().Width);
    const Bitmap before = Shot("world_stage");
    // Only the skin changes, with no wait after it, and the new picture must already differ.
    small.Get<Skeleton>().SetSkin("Star");
    EXPECT_FALSE(Picture().Pixels == before.Pixels);
}

} // namespace
} // namespace Qel
