/*
 * Plays clips through one source and checks what the shared mixer reports as playing, as history
 * and as heard volume. Time is moved by hand with StepFrames, so a sound's end is a matter of
 * simulated seconds, save where a dummy SDL device plays in real time. The SDL driver is picked
 * through an environment variable, which must be set before the mixer opens its device. Other
 * cases compare decoded sizes and load files that cannot be used.
 */
#include "engine/audio/audio_device.h"
#include "engine/audio/audio_mixer.h"
#include "engine/scene/node.h"
#include "foundation/frame_time.h"
#include "support/frames.h"
#include "support/temporary_content.h"

#include <gmock/gmock.h>

#include <cstdlib>
#include <thread>

namespace Qel {
namespace {

using Testing::StepFrames;

constexpr std::string_view Pop = "effects/bubble_pop";

class AudioTest : public testing::Test {
protected:
    // Without this, a later test in the same process would inherit the driver chosen here.
    ~AudioTest() override { unsetenv("SDL_AUDIODRIVER"); }

    void OpenDevice(const char* driver)
    {
        setenv("SDL_AUDIODRIVER", driver, 1);
        Mixer.OpenDevice();
    }

    // Nothing playing makes at(0) throw, which fails the test instead of reading past the end.
    float GetHeardVolume() const { return Mixer.GetPlaying().at(0).Volume; }

    AudioMixer& Mixer = AudioMixer::Instance();
    AudioSource& Source = SceneObject::Create("Speaker").AddComponent<AudioSource>();
};

TEST_F(AudioTest, WithoutADeviceASoundLastsItsRealLengthAndHoldsItsClip)
{
    OpenDevice("none_such");
    EXPECT_FALSE(Mixer.GetDevice());
    Time::SetScale(0);
    Source.PlayOneShot(AudioClip::Load(Pop));
    // This handle is a temporary, gone by the end of the line, so below the playing sound alone
    // can keep the clip loaded.
    const float length = AudioClip::Load(Pop).GetLength();
    StepFrames(1, length * 0.9f);
    EXPECT_TRUE(Source.IsPlaying());
    EXPECT_TRUE(AudioClip::IsLoaded(Pop));
    // 0.9 and 0.2 add up to 1.1 lengths, past the end, even though the time scale is 0.
    StepFrames(1, length * 0.2f);
    EXPECT_FALSE(Source.IsPlaying());
    EXPECT_FALSE(AudioClip::IsLoaded(Pop));
    EXPECT_THAT(Mixer.GetHistory(), testing::ElementsAre(Pop));
}

TEST_F(AudioTest, ALoopGoesOnUntilItsSourceIsDisabled)
{
    Source.Clip = AudioClip::Load(Pop);
    Source.Loop = true;
    Source.Play();
    Source.Play();
    StepFrames(100, 0.1f);
    EXPECT_EQ(Mixer.GetPlaying().size(), 1U);
    Source.SetEnabled(false);
    Source.Play();
    EXPECT_TRUE(Mixer.GetPlaying().empty());
}

TEST_F(AudioTest, VolumeComesFromTheSourceTheSnapshotAndTheListener)
{
    Source.Clip = AudioClip::Load(Pop);
    Source.Loop = true;
    Source.Group = AudioGroup::Music;
    Source.Volume = 0.5f;
    Source.Play();
    // Halfway through the change the music stands at 0.6, and 0.6 * 0.5 from the source is 0.3.
    // The way back starts from that 0.6, so its half is 0.8, heard as 0.4.
    AudioMixerSnapshot{.Music = 0.2f}.TransitionTo(0.2f);
    StepFrames(1, 0.1f);
    EXPECT_NEAR(GetHeardVolume(), 0.3f, 1e-5);
    AudioMixerSnapshot{}.TransitionTo(0.2f);
    StepFrames(1, 0.1f);
    EXPECT_NEAR(GetHeardVolume(), 0.4f, 1e-5);

    Source.Mute = true;
    EXPECT_EQ(GetHeardVolume(), 0);
    Source.Mute = false;
    // The fixture adds no listener and the source was heard so far; one that exists but is
    // disabled silences it.
    SceneObject::Create("Old").AddComponent<AudioListener>().SetEnabled(false);
    EXPECT_EQ(GetHeardVolume(), 0);
    SceneObject::Create("New").AddComponent<AudioListener>();
    EXPECT_GT(GetHeardVolume(), 0);
}

TEST_F(AudioTest, ADevicePlaysAFloodOfEffectsToTheirEndAndKeepsTheMusic)
{
    OpenDevice("dummy");
    ASSERT_TRUE(Mixer.GetDevice());
    Source.Clip = AudioClip::Load(Pop);
    Source.Loop = true;
    Source.Play();
    for (int i = 0; i < 100; ++i) {
        Source.PlayOneShot(Source.Clip);
    }
    // Frames of no length, so that only the device can end a sound.
    for (int tries = 0; tries < 3000 && Mixer.GetPlaying().size() > 1; ++tries) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        StepFrames(1, 0);
    }
    EXPECT_EQ(Mixer.GetPlaying().size(), 1U);
}

TEST_F(AudioTest, ADecodedPieceOfMusicKeepsTheOneChannelAndTheRateItWasMadeWith)
{
    OpenDevice("dummy");
    ASSERT_TRUE(Mixer.GetDevice());
    const AudioClip music = AudioClip::Load("music/base");
    constexpr double BytesASecond = 32000 * 2;
    // A second channel would double the 64000 bytes a second, far outside the tolerance of a tenth
    // of a second.
    EXPECT_NEAR(static_cast<double>(music.GetSound()->GetBytes()), music.GetLength() * BytesASecond, BytesASecond / 10);
}

TEST_F(AudioTest, AMissingOrBrokenFileIsAnAssetError)
{
    const Testing::TemporaryContent files;
    files.Write("sound/broken.ogg", "OggS");
    EXPECT_THROW(AudioClip::Load("broken"), AssetError);
    EXPECT_THROW(AudioClip::Load("absent"), AssetError);
}

} // namespace
} // namespace Qel
