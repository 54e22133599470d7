// Plays one loop at a time over two sources, fading the old loop out while the new one comes in.
#pragma once

#include "engine/audio/audio_source.h"

#include <array>
#include <functional>
#include <string_view>

namespace Qel::Audio {

/// Fades run on real time. A clip is held by the source that plays it, and let go when that source has faded out.
class CrossFadeAudio : public Owner {
public:
    using TrackPair = std::array<Ref<AudioSource>, 2>;

    /// A clip that arrives while `audioEnabled` says no is not played.
    CrossFadeAudio(TrackPair tracks, std::function<bool()> audioEnabled, float crossFadeDuration,
                   bool allowForSameClipCrossFade);

    /// `prevVolume` is the volume that the outgoing clip plays at, `volume` the one that the new clip rises to.
    void Play(std::string_view clip, float prevVolume, float volume);
    /// Fades out what is sounding, and forgets any clip that is still on its way.
    void Stop(float prevTrackVolume);
    /// Brings a running fade to its end at once.
    void CleanUp();
    /// Silences both sources at once, and lets every clip go.
    void CompleteCleanUp();

private:
    struct Fade {
        Ref<AudioSource> From;
        float FromVolume = 0;
        /// Empty in a fade to silence.
        Ref<AudioSource> To;
        float ToVolume = 0;

        void Apply(float progress) const;
    };

    void OnClipLoaded(const AudioClip& clip, float prevVolume, float volume);
    void StartActiveClip(float prevVolume, float volume);
    void StartFade(Fade fade);
    void ForgetRequests();

    TrackPair Tracks;
    std::function<bool()> AudioEnabledChecker;
    float CrossFadeDuration;
    bool AllowForSameClipCrossFade;

    std::size_t NextTrack = 0;
    AudioClip ActiveClipHandle;
    Fade RunningFade;
    DisposableGroup Loads;
    Subscription ClipAssigner;
    Subscription CrossfadeListener;
};

} // namespace Qel::Audio
