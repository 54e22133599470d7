/*
 * Draws skeletons and particle systems under a flat camera and compares the painted sprites, by
 * address and pixel bounds, with positions worked out by hand. The fixture writes its own pictures
 * and a small gate rig into temporary content before anything is spawned. Skeleton cases step an
 * animation and watch the pose or the completion events, while particle cases step a system and
 * count or follow what it shows. One case outside the fixture loads the rigs in the content
 * folder.
 */
#include "engine/motion/particle_system.h"
#include "engine/motion/skeleton.h"
#include "engine/world/flat_camera.h"
#include "engine/world/world_nodes.h"
#include "foundation/frame_time.h"
#include "support/frames.h"
#include "support/painted.h"
#include "support/temporary_content.h"

#include <gmock/gmock.h>

namespace Qel {
namespace {

using Testing::PaintedSprites;
using Testing::StepFrames;

/// Under a camera that shows art at its own size, with the origin at pixel (960, 540).
class FigureTest : public testing::Test, public Owner {
protected:
    FigureTest()
    {
        for (const char* part : {"rigs/gate/oak", "rigs/gate/iron", "rigs/gate/glow", "dot"}) {
            Files.WriteSprite(part, 100, 20, 50, 10);
        }
        // The bar hangs from the post, so the post's move carries it along. The glow starts with
        // an alpha of 0 and fades in with Open, which makes the number of painted sprites tell
        // whether the slots are animated.
        Files.Write("art/rigs/gate/rig.json", R"({"size": [100, 20], "anchor": [0, 20],
            "bones": [{"name": "post", "pivot": [0, 20]}, {"name": "bar", "parent": "post", "pivot": [100, 20]}],
            "slots": [{"name": "bar", "bone": "bar"}, {"name": "glow", "bone": "post", "part": "glow", "alpha": 0}],
            "skins": {"Oak": {"bar": "oak"}, "Iron": {"bar": "iron"}},
            "animations": {"Shut": {"duration": 1}, "Open": {"duration": 1,
                "bones": {"post": {"move": [[0, 0, 0], [1, 0, -30]]}, "bar": {"rotate": [[0, 0], [1, 90]]}},
                "slots": {"glow": {"alpha": [[0, 0], [1, 1]]}}}}})");
        Node().With<FlatCamera>().Spawn();
    }

    static ParticleSystem& SpawnParticles(const ParticleSettings& settings)
    {
        return WorldParticles(settings).Spawn().RequireComponent<ParticleSystem>();
    }

    Testing::TemporaryContent Files;
};

TEST_F(FigureTest, ASkeletonPosesItsSkinAboutThePivots)
{
    Skeleton& gate = WorldSkeleton("rigs/gate").Spawn().RequireComponent<Skeleton>();
    ASSERT_EQ(PaintedSprites().size(), 1U);
    EXPECT_EQ(PaintedSprites()[0].Address, "rigs/gate/oak");
    EXPECT_EQ(PaintedSprites()[0].Bounds, (Rect{960, 540, 100, 20}));

    gate.SetSkin("Iron");
    gate.SetAnimation(0, "Open", false);
    // One and a half seconds run past Open's single second, and since it does not loop, its last
    // pose is held.
    StepFrames(3, 0.5f);
    ASSERT_EQ(PaintedSprites().size(), 2U);
    EXPECT_EQ(PaintedSprites()[0].Address, "rigs/gate/iron");
    // The bar's pivot starts at 960 + 100 = 1060 and 540. The post's move of -30 raises Y by 30,
    // to 570, and the quarter turn about that pivot makes 100 by 20 into 20 by 100.
    EXPECT_EQ(PaintedSprites()[0].Bounds, (Rect{1060, 570, 20, 100}));
    EXPECT_THROW(gate.SetSkin("Gold"), AssetError);
}

TEST_F(FigureTest, ASkeletonReportsEachEndAndAHandlerMayMoveOn)
{
    Skeleton& gate = WorldSkeleton("rigs/gate").Spawn().RequireComponent<Skeleton>();
    std::vector<std::string> ended;
    gate.Completed.Subscribe(*this, [&](const std::string& name) {
        ended.push_back(name);
        if (name == "Open") {
            // The handler changes the tracks while the skeleton is still reporting from them,
            // which it has to bear.
            gate.ClearTracks();
            gate.SetAnimation(0, "Shut", true);
        }
    });
    gate.SetAnimation(0, "Open", false);
    gate.TimeScale = 0;
    // With a time scale of 0 these two seconds must not count towards Open.
    StepFrames(4, 0.5f);
    gate.TimeScale = 1;
    // 3.5 seconds hold Open's one, two whole rounds of Shut, reported one by one, and half of a
    // third.
    StepFrames(7, 0.5f);
    EXPECT_THAT(ended, testing::ElementsAre("Open", "Shut", "Shut"));
}

TEST_F(FigureTest, ABadRigNamesItsFileAndFault)
{
    Files.Write("art/rigs/bad/rig.json", R"({"size": [1, 1], "anchor": [0, 0], "bones": [], "slots": [],
        "animations": {"Wave": {"duration": 1, "bones": {"arm": {}}}}})");
    EXPECT_THAT([] { Rig::Load("rigs/bad"); }, testing::ThrowsMessage<AssetError>(testing::ContainsRegex(
                                                   "rigs/bad/rig.json: Wave: there is no bone \"arm\"")));
}

// Not a case of the fixture, whose temporary content would stand in for the game's own.
TEST(Rigs, AllOfTheGamesLoad)
{
    for (const auto& folder : std::filesystem::directory_iterator(Content::Locate("art/rigs"))) {
        EXPECT_FALSE(Rig::Load("rigs/" + folder.path().filename().string())->Animations.empty());
    }
}

TEST_F(FigureTest, ParticlesAreEmittedForTheDurationAndThenLiveOut)
{
    ParticleSystem& sparks =
        SpawnParticles({.Picture = "dot", .Duration = 1, .StartDelay = 0.5f, .Burst = 5, .Rate = 6, .Life = 2});
    std::vector<int> counts;
    for (int i = 0; i < 8; ++i) {
        StepFrames(1, 0.5f);
        counts.push_back(sparks.GetParticleCount());
    }
    // The burst of 5 comes at 0.5 seconds, when the delay ends, and 3 more follow in each half
    // second until 1.5. The burst dies at 2.5, leaving 6, and the rest go by threes at 3 and 3.5.
    EXPECT_THAT(counts, testing::ElementsAre(5, 8, 11, 11, 6, 3, 0, 0));
    EXPECT_FALSE(sparks.IsAlive());
}

TEST_F(FigureTest, ALoopingSprayMovesOnTwentyTimesASecondAndAOneOffInEveryFrame)
{
    std::vector<float> heights;
    for (const bool loops : {true, false}) {
        ParticleSystem& spray = SpawnParticles(
            {.Picture = "dot", .Duration = 10, .Loop = loops, .Burst = 1, .Life = 10, .Speed = 120, .Direction = 90});
        StepFrames(1, 1.0f / 60);
        int moves = 0;
        for (int frame = 0; frame < 60; ++frame) {
            const Rect before = PaintedSprites().at(0).Bounds;
            StepFrames(1, 1.0f / 60);
            moves += PaintedSprites().at(0).Bounds != before;
        }
        EXPECT_NEAR(moves, loops ? 20 : 60, 1) << loops;
        heights.push_back(PaintedSprites().at(0).Bounds.Y);
        spray.GetObject().Destroy();
        // The destroyed spray gets a frame to go, so that the first painted sprite of the next
        // round is the new spray's.
        StepFrames(1, 1.0f / 60);
    }
    // However often it is shown, it has flown for all of the time that passed, give or take a step.
    EXPECT_NEAR(heights[0], heights[1], 120 / Time::EndlessStepsASecond);
}

TEST_F(FigureTest, StoppingAndSkippingReachTheSystemsBelow)
{
    ParticleSystem& fire = SpawnParticles({.Picture = "dot", .Burst = 3});
    ParticleSystem& smoke = SpawnParticles({.Picture = "dot", .Loop = true, .Prewarm = true, .Rate = 10, .Life = 0.5f});
    smoke.GetObject().SetParent(fire);
    // Prewarmed, it is full before any frame: 10 a second, living 0.5 seconds each, make 5.
    EXPECT_NEAR(smoke.GetParticleCount(), 5, 1);
    fire.SetTime(5);
    EXPECT_FALSE(fire.IsAlive());
    // The fire has already burnt out, but stopping it still stops the smoke below it. Smoke
    // already in the air lives out its half second, so it is alive now and gone after 0.6.
    fire.Stop();
    EXPECT_TRUE(smoke.IsAlive());
    StepFrames(1, 0.6f);
    EXPECT_FALSE(smoke.IsAlive());
}

TEST_F(FigureTest, ParticlesFlyWithTheirEmitterUnlessLeftBehind)
{
    ParticleSystem& trail = SpawnParticles({.Picture = "dot", .Burst = 1, .Speed = 100, .Direction = 90, .Size = 50});
    StepFrames(2, 0.5f);
    trail.GetObject().SetPosition({2, 0, 0});
    // The burst appears in the first frame and flies 50 pixels in the second. Drawn 50 by 10 about
    // its middle, it lies at 960 - 25 = 935 and 540 + 50 - 5 = 585; the emitter's move of 2 units
    // adds 200 pixels.
    EXPECT_EQ(PaintedSprites().at(0).Bounds, (Rect{1135, 585, 50, 10}));
    // Takes effect on a particle already in flight, which is drawn where it would be had the
    // emitter not moved.
    trail.Settings.LeaveBehind = true;
    EXPECT_EQ(PaintedSprites().at(0).Bounds, (Rect{935, 585, 50, 10}));
}

} // namespace
} // namespace Qel
