/*
 * Fades between two sources that take turns. Play loads a clip, OnClipLoaded accepts or refuses
 * it, and on the next frame StartActiveClip puts it on the free source and starts the fade.
 * NextTrack names the source to use next, so the other one was started last. At most one fade
 * runs; CleanUp jumps it to its end before another begins.
 */
#include "game/core/audio/cross_fade_audio.h"

#include "engine/assets/addressable_loader.h"
#include "foundation/timer.h"

#include <utility>

namespace Qel::Audio {
namespace {

/// The sources are destroyed with the scenes, a moment before their player; so each use here allows for none.
void Silence(AudioSource* track)
{
    if (track) {
        track->SetEnabled(false);
        track->Clip = {};
        track->Volume = 0;
    }
}

} // namespace

CrossFadeAudio::CrossFadeAudio(TrackPair tracks, std::function<bool()> audioEnabled, float crossFadeDuration,
                               bool allowForSameClipCrossFade)
    : Tracks(std::move(tracks)),
      AudioEnabledChecker(std::move(audioEnabled)),
      CrossFadeDuration(crossFadeDuration),
      AllowForSameClipCrossFade(allowForSameClipCrossFade)
{
}

void CrossFadeAudio::Play(std::string_view clip, float prevVolume, float volume)
{
    AddressableLoader::Load<AudioClip>(
        clip, {Loads, [=, this](const AudioClip& loaded) { OnClipLoaded(loaded, prevVolume, volume); }});
}

void CrossFadeAudio::Stop(float prevTrackVolume)
{
    ForgetRequests();
    // A fade to silence is left to finish: starting it again would bring the sound back up first.
    if (!CrossfadeListener.IsActive() || RunningFade.To) {
        StartFade({.From = Tracks[1 - NextTrack], .FromVolume = prevTrackVolume, .To = {}, .ToVolume = 0});
    }
}

void CrossFadeAudio::CleanUp()
{
    CrossfadeListener.Dispose();
    const Fade ended = std::exchange(RunningFade, {});
    // An interrupted fade ends as if complete: the incoming source jumps to its target volume and
    // the outgoing one is silenced. With no fade running, both ends are empty and nothing happens.
    ended.Apply(1);
    Silence(ended.From);
}

void CrossFadeAudio::CompleteCleanUp()
{
    ForgetRequests();
    // Must come before the loop, since finishing the fade raises the incoming source to its target
    // volume.
    CleanUp();
    for (AudioSource* track : Tracks) {
        Silence(track);
    }
}

void CrossFadeAudio::OnClipLoaded(const AudioClip& clip, float prevVolume, float volume)
{
    if (!AudioEnabledChecker() || (clip == ActiveClipHandle && !AllowForSameClipCrossFade)) {
        return;
    }
    ActiveClipHandle = clip;
    // A clip that arrives before the next frame replaces the one waiting to start.
    ClipAssigner.Dispose();
    ClipAssigner = Timer::NextFrame(*this, [=, this] { StartActiveClip(prevVolume, volume); });
}

void CrossFadeAudio::StartActiveClip(float prevVolume, float volume)
{
    // The free source may be the one that is still fading out.
    CleanUp();
    AudioSource& track = *Tracks[NextTrack];
    track.SetEnabled(true);
    track.Clip = ActiveClipHandle;
    track.Volume = 0;
    track.Play();
    // After the flip, NextTrack is the source that was playing before. If source 0 has just
    // started, it becomes 1, and source 1 fades out.
    NextTrack = 1 - NextTrack;
    StartFade({.From = Tracks[NextTrack], .FromVolume = prevVolume, .To = track, .ToVolume = volume});
}

void CrossFadeAudio::StartFade(Fade fade)
{
    CleanUp();
    RunningFade = std::move(fade);
    CrossfadeListener = Timer::During(
        *this, CrossFadeDuration, [this](float progress) { RunningFade.Apply(progress); },
        {*this, &CrossFadeAudio::CleanUp}, TimeMode::Unscaled);
}

void CrossFadeAudio::ForgetRequests()
{
    Loads.Clear();
    ClipAssigner.Dispose();
    // Lets the same clip be played again after a stop, even where a repeat is refused.
    ActiveClipHandle = {};
}

// Linear in both directions: at progress 0.25, a source leaving 0.8 is at 0.6 and one heading for
// 0.5 is at 0.125.
void CrossFadeAudio::Fade::Apply(float progress) const
{
    if (From) {
        From->Volume = (1 - progress) * FromVolume;
    }
    if (To) {
        To->Volume = progress * ToVolume;
    }
}

} // namespace Qel::Audio
