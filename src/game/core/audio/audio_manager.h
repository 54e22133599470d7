// Plays every sound of the game: effects, the music, and the ambient loop of a place.
#pragma once

#include "engine/audio/audio_clip.h"
#include "engine/scene/ref.h"
#include "foundation/ordered_map.h"
#include "foundation/owner.h"
#include "game/core/audio/loop_types.h"
#include "game/core/audio/sfx_type.h"

#include <array>
#include <memory>
#include <string>
#include <string_view>

namespace Qel {
class AudioSource;
}

namespace Qel::Audio {

class CrossFadeAudio;

/// Ambient loops follow the switch for effects, and the scene's own ambient stands in for the music while that is off.
/// What is asked for while it cannot sound is remembered, and plays when its switch comes back on.
class AudioManager : public Owner {
public:
    static constexpr std::string_view MusicKey = "Music_Enabled";
    static constexpr std::string_view SfxKey = "SFX_Enabled";
    static constexpr float SnapshotTransitionDuration = 0.3f;

    static AudioManager& Instance();

    AudioManager();
    ~AudioManager();

    /// Both switches are kept on the device. The effects' switch also silences the ambient.
    bool MusicEnabled() const { return MusicEnabledInternal; }
    void MusicEnabled(bool enabled);
    bool SfxEnabled() const { return SfxEnabledInternal; }
    void SfxEnabled(bool enabled);
    /// What the music and the ambient players ask before they play.
    bool IsMusicEnabled() const { return MusicEnabledInternal; }
    bool IsAmbientEnabled() const { return SfxEnabledInternal; }

    void PlaySfx(SfxType clip);
    /// Keeps every variant of an effect loaded until ClearCached, so that it plays in the frame that asks for it.
    void Preload(SfxType sfxType);
    void ClearCached() { CachedClips.clear(); }

    void PlayMusic(MusicType clip);

    /// The ambient of the scene itself.
    void SetBaseAmbient(AmbientType clip);
    void PlayAmbient(AmbientType clip);
    void StopAmbient();
    /// In real time. A PlayAmbient before then calls it off.
    void StopAmbientDelayed(float delay);

    void SetAllSourcesMuted(bool isMuted);

private:
    struct HeldClip {
        AudioClip Clip;
        Subscription Release;
    };

    void PlayLoadedSfx(const AudioClip& clip, float volume);
    void Hold(const AudioClip& clip, float seconds);

    /// The two sources that each player fades between. They are the manager's, on its own object.
    std::array<Ref<AudioSource>, 2> MusicTracks;
    Ref<AudioSource> SfxTrack;
    std::array<Ref<AudioSource>, 2> AmbientTracks;
    std::unique_ptr<CrossFadeAudio> MusicCrossFadeAudio;
    std::unique_ptr<CrossFadeAudio> AmbientCrossFadeAudio;

    MusicType LastMusicTypeRequested = MusicType::None;
    AmbientType LastAmbientTypeRequested = AmbientType::None;
    AmbientType BaseAmbient = AmbientType::None;
    AmbientType CurrentAmbient = AmbientType::None;

    /// Both by address. A cached clip is empty while it loads.
    OrderedMap<std::string, HeldClip> ActiveClips;
    OrderedMap<std::string, AudioClip> CachedClips;

    bool MusicEnabledInternal;
    bool SfxEnabledInternal;
    Subscription DelayedAmbientStop;
};

} // namespace Qel::Audio

namespace Qel {
using Audio::AudioManager;
}
