/*
 * Drives the AudioManager through music, ambient and effect requests and reads the outcome from
 * the AudioMixer: what plays now, at which volume, and what has ever been started. Most checks go
 * through Settled, which waits out the fades first. The expected addresses come from the audio
 * settings, so a changed clip needs no change here. Manager, mixer and settings are shared
 * instances, and the steps within a test build on one another.
 */
#include "game/core/audio/audio_manager.h"

#include "engine/audio/audio_mixer.h"
#include "foundation/frame_time.h"
#include "game/core/audio/audio_settings.h"
#include "game/core/save/save_data.h"
#include "support/engine_test.h"

namespace Qel {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

class GameSound : public Testing::EngineTest {
protected:
    /// What still plays once every fade is over.
    std::vector<std::string> Settled()
    {
        // Has to outlast the longest fade or delay that a test starts, the one-second delayed stop
        // included; otherwise a sound on its way out would still be listed.
        Wait(3);
        std::vector<std::string> addresses;
        for (const AudioMixer::Sound& sound : AudioMixer::Instance().GetPlaying()) {
            addresses.push_back(sound.Address);
        }
        return addresses;
    }

    AudioManager& Sound = AudioManager::Instance();
    const Settings::AudioSettings& Clips = Settings::AudioSettings::Instance();
    // These addresses are read through Clips, which must stay declared above them because members
    // are initialised in declaration order.
    const std::string BaseMusic = Clips.MusicClips[MusicType::Base].Get();
    const std::string CombatMusic = Clips.MusicClips[MusicType::Combat].Get();
    const std::string Meadow = Clips.AmbientClips[AmbientType::General].Get();
    const std::string Farm = Clips.AmbientClips[AmbientType::Farm].Get();
};

// None stands for no sound and is skipped. A failed load is reported under the name of its type
// and the loop goes on, so one run shows every missing clip.
template <class Type>
void ExpectAClipForEach(const SerializableDictionary<Type, Audio::AudioClipData>& clips)
{
    for (const Type type : EnumValues<Type>()) {
        if (type != Type::None) {
            EXPECT_NO_THROW(AudioClip::Load(clips[type].Get())) << EnumName(type);
        }
    }
}

TEST_F(GameSound, EverySoundHasAClip)
{
    ExpectAClipForEach(Clips.SfxClips);
    ExpectAClipForEach(Clips.MusicClips);
    ExpectAClipForEach(Clips.AmbientClips);
}

TEST_F(GameSound, MusicCrossFadesInRealTimeAndNeverIntoItself)
{
    // With game time stopped, a fade that ran on scaled time would never end.
    Time::SetScale(0);
    Sound.PlayMusic(MusicType::Base);
    Settled();
    Sound.PlayMusic(MusicType::Base);
    Settled();
    // The history has one entry after two requests: asking for the music that already plays starts
    // nothing.
    EXPECT_THAT(AudioMixer::Instance().GetHistory(), ElementsAre(BaseMusic));

    Sound.PlayMusic(MusicType::Combat);
    Wait(Clips.MusicCrossfadeDuration / 2);
    const float full = Clips.MusicClips[MusicType::Combat].GetVolume();
    // The tolerance allows for the frame at which the wait ends: a full volume of 1 accepts 0.3 to
    // 0.7. One matcher serves both sounds, the one fading out and the one fading in.
    const auto halfUp = testing::Field(&AudioMixer::Sound::Volume, testing::FloatNear(full / 2, full / 5));
    EXPECT_THAT(AudioMixer::Instance().GetPlaying(), ElementsAre(halfUp, halfUp));

    // Back again in the middle of the fade.
    Sound.PlayMusic(MusicType::Base);
    EXPECT_THAT(Settled(), ElementsAre(BaseMusic));
    EXPECT_FALSE(AudioClip::IsLoaded(CombatMusic));

    Sound.SetAllSourcesMuted(true);
    EXPECT_EQ(AudioMixer::Instance().GetPlaying().front().Volume, 0);
}

TEST_F(GameSound, TheScenesAmbientStandsInForTheMusic)
{
    Sound.PlayMusic(MusicType::Base);
    Sound.SetBaseAmbient(AmbientType::General);
    EXPECT_THAT(Settled(), ElementsAre(BaseMusic));

    Sound.MusicEnabled(false);
    EXPECT_THAT(Settled(), ElementsAre(Meadow));
    EXPECT_FALSE(SaveData::GetLocalBool("Music_Enabled", true));

    // A requested ambient takes the place of the scene's own, which returns once the request is
    // stopped.
    Sound.PlayAmbient(AmbientType::Farm);
    EXPECT_THAT(Settled(), ElementsAre(Farm));
    Sound.StopAmbient();
    EXPECT_THAT(Settled(), ElementsAre(Meadow));

    // The effects switch silences ambients too, and the scene's ambient comes back with it.
    Sound.SfxEnabled(false);
    EXPECT_THAT(Settled(), IsEmpty());
    Sound.SfxEnabled(true);
    EXPECT_THAT(Settled(), ElementsAre(Meadow));

    Sound.MusicEnabled(true);
    EXPECT_THAT(Settled(), ElementsAre(BaseMusic));
}

TEST_F(GameSound, AnAmbientStopsWhenAskedUnlessItIsAskedForAgain)
{
    Sound.PlayAmbient(AmbientType::Farm);
    Sound.StopAmbient();
    EXPECT_THAT(Settled(), IsEmpty()) << "stopped before its clip had loaded";

    Sound.PlayAmbient(AmbientType::Farm);
    Sound.StopAmbientDelayed(1);
    Sound.StopAmbientDelayed(1);
    // Asking again has to cancel both pending stops; if one survived, the farm would be silent by
    // the time Settled returns.
    Sound.PlayAmbient(AmbientType::Farm);
    EXPECT_THAT(Settled(), ElementsAre(Farm));
    // Music is held down while a requested ambient plays and returns to full level when it stops.
    EXPECT_LT(AudioMixer::Instance().GetLevels().Music, 1);

    Sound.StopAmbientDelayed(1);
    EXPECT_THAT(Settled(), IsEmpty());
    EXPECT_EQ(AudioMixer::Instance().GetLevels().Music, 1);
}

TEST_F(GameSound, EffectsAreLetGoAfterAWhileUnlessPreloaded)
{
    const Audio::AudioClipData& heal = Clips.SfxClips[SfxType::Heal];
    // Held by reference, so that its size follows the plays below.
    const std::vector<std::string>& played = AudioMixer::Instance().GetHistory();
    Sound.PlaySfx(SfxType::Heal);
    Wait(heal.UnloadTime - 1);
    EXPECT_TRUE(AudioClip::IsLoaded(heal.Get()));
    Wait(2);
    EXPECT_FALSE(AudioClip::IsLoaded(heal.Get()));

    Sound.Preload(SfxType::Heal);
    Wait(heal.UnloadTime + 1);
    Sound.PlaySfx(SfxType::Heal);
    // No frame passes between the play and this check, so an effect that still had to load would
    // not be counted yet.
    EXPECT_EQ(played.size(), 2u) << "a preloaded effect plays at once";
    Sound.ClearCached();
    Settled();
    EXPECT_FALSE(AudioClip::IsLoaded(heal.Get()));

    // The clip has been let go and must load again; switching effects off before that keeps it
    // from starting, so the history stays at two.
    Sound.PlaySfx(SfxType::Heal);
    Sound.SfxEnabled(false);
    Settled();
    EXPECT_EQ(played.size(), 2u);
}

} // namespace
} // namespace Qel
