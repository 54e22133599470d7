/*
 * Builds a small scene with a clip player, a sprite and a canvas group, then plays clips on it and
 * reads back the poses and the cues fired. Clips come from JSON or are built in code, and are
 * added to the player before they are played by name. A cue named "Say" writes its argument into a
 * list, so the order of that list shows when cues ran. Frames are stepped by hand, which makes the
 * values exact.
 */
#include "engine/assets/addressable_loader.h"
#include "engine/motion/clip_player.h"
#include "engine/ui/canvas.h"
#include "engine/ui/nodes.h"
#include "engine/world/sprite_renderer.h"
#include "engine/world/world_nodes.h"
#include "support/frames.h"
#include "support/temporary_content.h"

#include <gmock/gmock.h>

namespace Qel {
namespace {

using testing::ElementsAre;
using Testing::StepFrames;

class ClipTest : public testing::Test, public Owner {
protected:
    ClipTest()
    {
        Node()
            .With<ClipPlayer>()
            .As(Player)
            .Children(WorldSprite().Name("Body").As(Body), Box("Title").Alpha(1).As(Title))
            .Spawn();
        Player->OnCue("Say", {*this, [this](int line) { Said.push_back(line); }});
    }

    Ref<ClipPlayer> Player;
    Ref<SpriteRenderer> Body;
    Ref<CanvasGroup> Title;
    std::vector<int> Said;
};

TEST_F(ClipTest, AClipFromAFileAnimatesItsTargets)
{
    const Testing::TemporaryContent files;
    files.Write("clips/enter.json", R"({"length": 3, "cues": [{"time": 1, "name": "Say", "argument": 7}], "tracks": [
        {"target": "Body", "property": "X", "keys": [[0, -4], [2, 0, "OutQuad"]]},
        {"target": "Body", "property": "Overlay", "keys": [[0, 1], [2, 0]]},
        {"target": "Title", "property": "Alpha", "keys": [[0, 0], [2, 1]]},
        {"target": "zoom", "property": "Custom", "keys": [[0, 10], [2, 20]]}]})");
    float zoom = 0;
    Player->Bind("zoom", {*this, [&](float value) { zoom = value; }});
    AddressableLoader::Load<AnimationClip>("enter", {*this, [this](AnimationClip clip) { Player->AddClip(clip); }});
    // The clip arrives through a callback, and Play needs it added; a frame of no length lets it
    // come without moving time on.
    StepFrames(1, 0);

    Player->Play("enter");
    // The title was spawned with an alpha of 1, so Play itself poses the targets at time 0, before
    // a frame passes.
    EXPECT_EQ(Title->GetAlpha(), 0);
    StepFrames(1, 1);
    // One second is half of the way to the key at 2: OutQuad gives 1 - 0.5 * 0.5 = 0.75, and -4 +
    // 0.75 * 4 = -1. The tracks without an ease are linear, hence 0.5 and 15.
    EXPECT_EQ(Body->GetObject().GetLocalPosition().x, -1);
    EXPECT_EQ(Body->Overlay.A, 0.5f);
    EXPECT_EQ(Title->GetAlpha(), 0.5f);
    EXPECT_EQ(zoom, 15);
    EXPECT_THAT(Said, ElementsAre(7));
    StepFrames(1, 1.5f);
    // At 2.5 seconds the last key is past, but the clip's length of 3 keeps it playing.
    EXPECT_TRUE(Player->IsPlaying());
    StepFrames(1, 0.5f);
    EXPECT_FALSE(Player->IsPlaying());
}

TEST_F(ClipTest, AJumpToTheEndFiresEachRemainingCueOnce)
{
    // The cues are added out of order on purpose; they must fire by time.
    Player->AddClip(AnimationClip("Panel")
                        .Cue(3, "Say", 3)
                        .Cue(0, "Say", 1)
                        .Cue(2, "Say", 2)
                        .Key("Body", ClipProperty::Alpha, {{0, 0}, {3, 1}}));
    Player->Finished.Subscribe(*this, [this] { Said.push_back(0); });
    Player->Play();
    StepFrames(1, 1);
    Player->JumpToEnd();
    EXPECT_EQ(Body->GetAlpha(), 1);

    Body->SetAlpha(0);
    // Jumping to the end of a clip that is not playing poses its targets but fires neither cues
    // nor Finished: the list stays at 1, 2, 3, 0.
    Player->JumpToEnd("Panel");
    StepFrames(3, 1);
    EXPECT_EQ(Body->GetAlpha(), 1);
    EXPECT_THAT(Said, ElementsAre(1, 2, 3, 0));
}

TEST_F(ClipTest, ACueMayStartAnotherClipAndALoopRepeatsItsCues)
{
    // Both cues fall at one second. The first starts another clip, so the second, of the clip
    // replaced, must not fire.
    Player->AddClip(AnimationClip("First").Cue(1, "Next").Cue(1, "Say", 1));
    Player->AddClip(AnimationClip("Second", true).Cue(1, "Say", 2));
    Player->OnCue("Next", {*this, [this] { Player->Play("Second"); }});
    Player->Play();
    // First hands over at 1 second, and Second's rounds of one second then fire at 2 and 3.
    StepFrames(6, 0.5f);
    EXPECT_THAT(Said, ElementsAre(2, 2));
    EXPECT_TRUE(Player->IsPlaying("Second"));
}

TEST_F(ClipTest, WhatIsMisspeltIsReported)
{
    Player->AddClip(AnimationClip("BadTarget").Key("Bdoy", ClipProperty::X, {{0, 0}}));
    Player->AddClip(AnimationClip("BadCue").Cue(1, "Sya"));
    EXPECT_THROW(Player->Play("Unknown"), AssetError);
    EXPECT_THROW(Player->Play("BadTarget"), AssetError);
    // A misspelt target fails as soon as the clip is played, a misspelt cue not until it is due to
    // fire.
    Player->Play("BadCue");
    EXPECT_THROW(Player->JumpToEnd(), AssetError);
}

} // namespace
} // namespace Qel
