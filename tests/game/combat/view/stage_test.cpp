/*
 * Checks the scenery around the fighters: the backdrop's fade, change and drift, the camera's
 * framing, and the effects with their pools and flights. The tests work on the stage's own camera,
 * tint and spawner, or spawn small nodes where exact positions matter. Backdrops and effects may
 * arrive some frames after they are requested, so the tests step or wait before they look. Motion
 * is compared at points in game time, with tolerances for where a frame happens to fall.
 */
#include "engine/assets/catalogue.h"
#include "engine/render/display.h"
#include "engine/world/flat_camera.h"
#include "engine/world/sprite_renderer.h"
#include "game/combat/view/combat_background.h"
#include "game/combat/view/combat_camera.h"
#include "game/combat/view/combat_layout.h"
#include "game/combat/view/combat_particle_spawner.h"
#include "game/combat/view/combat_stage.h"

namespace Qel::Combat {
namespace {

using CombatScenery = CombatStage;

// Reversing a fade halfway must finish the first one's callback at once, inside the second call,
// since a move may be held up by it. The colour does not jump: the new fade starts from the
// halfway tint, so one step later it is still not white.
TEST_F(CombatScenery, AFadeCutShortStillCallsBackOnce)
{
    SceneObject& backdrop = Catalogue::Instance().Find(CombatBackgroundProvider::DefaultBackground).Build().Spawn();
    backdrop.RequireComponent<CombatBackground>().Setup(Camera->Camera->GetObject());
    int darkened = 0;
    int restored = 0;
    Tint->Fade(true, {*this, [&] { ++darkened; }});
    Wait(Tint->Duration / 2);
    const Color halfway = Tint->Renderers.front()->Tint;
    EXPECT_NE(halfway, Color::White());
    Tint->Fade(false, {*this, [&] { ++restored; }});
    EXPECT_EQ(darkened, 1) << "a move waits on it";
    Step();
    EXPECT_NE(Tint->Renderers.front()->Tint, Color::White()) << "the restore starts from the colour reached";
    Wait(1);
    EXPECT_EQ(darkened, 1);
    EXPECT_EQ(restored, 1);
    EXPECT_EQ(Tint->Renderers.front()->Tint, Color::White());
}

TEST_F(CombatScenery, AChangedBackdropTakesThePlaceOfTheOneShownAndOnlyTheLastAskedForStays)
{
    auto& provider =
        Node("Provider").With<CombatBackgroundProvider>().Spawn().RequireComponent<CombatBackgroundProvider>();
    const auto backdrops = [&] {
        std::vector<const SceneObject*> shown;
        for (const auto& child : provider.GetObject().GetChildren()) {
            // A replaced backdrop can remain among the children while its destruction is pending,
            // so those being destroyed are not counted as shown.
            if (!child->IsBeingDestroyed() && child->GetComponent<CombatBackground>()) {
                shown.push_back(child.get());
            }
        }
        return shown;
    };
    provider.ChangeBackground(std::string(CombatBackgroundProvider::DefaultBackground));
    Wait(0.5f);
    ASSERT_EQ(backdrops().size(), 1u);
    const SceneObject* first = backdrops().front();
    // Asked twice before either has come: the first to come is not the one that stays.
    provider.ChangeBackground(std::string(CombatBackgroundProvider::ArenaBackground));
    provider.ChangeBackground(std::string(CombatBackgroundProvider::DungeonBackground));
    Wait(0.5f);
    ASSERT_EQ(backdrops().size(), 1u);
    EXPECT_NE(backdrops().front(), first);
    // The published backdrop must be the one on screen, or listeners would hold on to one that has
    // been replaced.
    EXPECT_EQ(provider.SpawnedBackground.Get(), backdrops().front());
}

TEST_F(CombatScenery, LayersDriftAgainstTheCamera)
{
    SceneObject& camera = Node("Eye").Spawn();
    SceneObject& layer = Node("Layer").Position({3, 1, 5}).Spawn();
    SceneObject& still = Node("Still").Position({-3, 0, 0}).Spawn();
    auto& parallax = Node("Parallax").With<BackgroundParallax>().Spawn().RequireComponent<BackgroundParallax>();
    // Each layer moves against the camera by its own factor. The camera goes by (2, 4), so the
    // factors (0.5, 0.25) give a shift of (1, 1) and the layer goes from (3, 1) to (2, 0), keeping
    // its depth of 5. Factors of zero leave a layer where it was.
    parallax.Layers = {{layer, {0.5f, 0.25f}}, {still, {0, 0}}};
    // Set up while the camera is still at its starting place, from which the drift is measured;
    // only then is the camera moved.
    parallax.Setup(camera);
    camera.SetPosition({2, 4, 0});
    Step();
    EXPECT_EQ(layer.GetLocalPosition(), Vec3(2, 0, 5));
    EXPECT_EQ(still.GetLocalPosition(), Vec3(-3, 0, 0));
}

TEST_F(CombatScenery, TheCameraClosesInAndComesBack)
{
    Camera->Center();
    EXPECT_FALSE(Camera->IsTargeting()) << "centring with no target changes nothing";
    // Well within the room that the wide shot leaves the close one, so that it is reached.
    Camera->Target(Vec3(1.5f, 1, 0));
    Wait(1);
    EXPECT_TRUE(Camera->IsTargeting());
    EXPECT_NEAR(Camera->Camera->GetObject().GetPosition().x, 1.5f, 0.3f);
    Camera->Center();
    Wait(1.5f);
    EXPECT_NEAR(Camera->Camera->GetObject().GetPosition().x, 0, 0.3f);
}

// The feet of both lines must keep a margin of 5% of the width at either edge. On a screen 1024
// wide that means between 51.2 and 972.8. Narrow and very wide shapes are both tried, since a
// camera framed for one could push the outer slots off another.
TEST_F(CombatScenery, BothLinesOfFiveStayInSightOnEveryScreenShape)
{
    for (const Vec2 screen : {Vec2(1920, 1080), Vec2(1024, 768), Vec2(2560, 1080)}) {
        Display::Instance().SetSize(screen);
        Step();
        const WorldView view = Camera->Camera->GetView();
        for (const bool player : {true, false}) {
            for (int index = 0; index < SlotsPerSide; ++index) {
                const Vec2 feet = view.ToScreen(FighterSlotPosition(player, index));
                EXPECT_GT(feet.x, 0.05f * screen.x) << screen.x << "x" << screen.y << " slot " << index;
                EXPECT_LT(feet.x, 0.95f * screen.x) << screen.x << "x" << screen.y << " slot " << index;
            }
        }
    }
}

TEST_F(CombatScenery, AKindOfEffectRequestedTwiceEndsWithOnePool)
{
    auto& spawner = *CombatParticleSpawner::Find();
    spawner.SpawnParticle(ParticleType::RogueBasicHit, {0, 0, 0});
    spawner.SpawnParticle(ParticleType::RogueBasicHit, {1, 0, 0});
    // Both requests are made before a frame has passed, so the second comes while the first may
    // still be preparing the pool. One pool must end up serving both, with two effects made.
    Step(2);
    const auto* pool = spawner.GetPool(ParticleType::RogueBasicHit);
    ASSERT_NE(pool, nullptr);
    EXPECT_EQ(pool->GetMadeCount(), 2);
    Wait(1);
    spawner.SpawnParticle(ParticleType::RogueBasicHit, {0, 0, 0});
    EXPECT_EQ(pool->GetMadeCount(), 2) << "a finished effect is used again";
}

TEST_F(CombatScenery, AShotFliesToItsTarget)
{
    auto& spawner = *CombatParticleSpawner::Find();
    Ref<TargetedParticle> shot;
    spawner.SpawnParticle(ParticleType::ArcherArrow, {-4, 0, 0}, [&](BuildingParticleBehaviour& particle) {
        shot = dynamic_cast<TargetedParticle&>(particle);
        shot->MoveTo({4, 1, 0});
    });
    Step(2);
    ASSERT_TRUE(shot);
    // The flight runs from -4 to 4, so an x above 3 means that more than seven eighths of the way
    // is covered.
    Wait(shot->MoveDuration + 0.05f);
    EXPECT_GT(shot->MovingPart->GetPosition().x, 3) << "its last frame within the flight, not snapped";
    Wait(1);
    EXPECT_FALSE(shot->GetObject().IsActive()) << "back in its pool";
}

// Height is compared with a formula at the share of the way covered, not at a clock time, so frame
// timing does not matter. Halfway, the early curve gives 0.75 of the rise: 1.5 for a target at 2.
// For one at -2 it gives -1.5, or -0.5 when mirrored, as the mirrored curve is the square of the
// share. The arc adds 1 at its peak, making 2.5.
TEST_F(CombatScenery, AShotOnCurvesRisesByItsOwnCurveMirroredForALowerTargetAndAddsItsArc)
{
    const AnimationCurve early = AnimationCurve::FromEase(Ease::OutQuad);
    const AnimationCurve arc{{0, 0}, {0.5f, 1}, {1, 0}};
    struct Case {
        const char* What;
        float TargetY;
        bool Flip;
        bool WithArc;
        float (*Expected)(float share, float rise);
    };
    const Case cases[] = {
        {"rising early", 2, true, false, [](float p, float rise) { return rise * (1 - (1 - p) * (1 - p)); }},
        {"a lower target, mirrored", -2, true, false, [](float p, float rise) { return rise * p * p; }},
        {"a lower target, not mirrored", -2, false, false,
         [](float p, float rise) { return rise * (1 - (1 - p) * (1 - p)); }},
        {"with an arc", 2, false, true,
         [](float p, float rise) { return rise * (1 - (1 - p) * (1 - p)) + (p < 0.5f ? 2 * p : 2 - 2 * p); }},
    };
    auto& spawner = *CombatParticleSpawner::Find();
    for (const Case& test : cases) {
        Ref<TargetedParticle> shot;
        const Vec3 from{-4, 0, 0};
        spawner.SpawnParticle(ParticleType::ArcherArrow, from, [&](BuildingParticleBehaviour& particle) {
            shot = dynamic_cast<TargetedParticle&>(particle);
            // Each case sets every one of these fields, because a pooled shot can come back with
            // the values of the case before. They are set ahead of `MoveTo`, which starts the
            // flight.
            shot->UseAnimationCurves = true;
            shot->FlipAnimationForLowerTargets = test.Flip;
            shot->MovementAnimationTarget = early;
            shot->AdditionalYMovementCurve = test.WithArc ? arc : AnimationCurve();
            shot->MovementInterpolation = Easing::EasingFunction::Linear;
            shot->MoveDuration = 1;
            shot->TotalDuration = 1.5f;
            shot->MoveTo({4, test.TargetY, 0});
        });
        Step(2);
        ASSERT_TRUE(shot) << test.What;
        for (int frame = 0; frame < 3; ++frame) {
            Wait(0.25f);
            const Vec3 at = shot->MovingPart->GetPosition();
            // Movement is linear and the way is 8 units long, so x alone gives the share: at x = 0
            // it is 0.5.
            const float share = (at.x - from.x) / 8;
            ASSERT_GT(share, 0) << test.What;
            ASSERT_LT(share, 1) << test.What;
            EXPECT_NEAR(at.y, test.Expected(share, test.TargetY), 1e-3f) << test.What << " at " << share;
        }
        // Lets the shot finish its 1.5 seconds before the next case asks for one.
        Wait(2);
    }
}

} // namespace
} // namespace Qel::Combat
