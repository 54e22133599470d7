/*
 * Turns requests for effects, music and ambient loops into playback on five sources of one object
 * that outlives scene loads. Effects are one-shots on a single source, taken from the cache or
 * loaded first; music and ambient each have a cross-fader with two sources. PlayMusic and
 * PlayAmbient record the request before they check their switch, which lets the switches replay
 * it. The two are linked: switching music off plays the last requested ambient, and StopAmbient
 * falls back to the base one.
 */
#include "game/core/audio/audio_manager.h"

#include "engine/assets/addressable_loader.h"
#include "engine/audio/audio_mixer.h"
#include "engine/scene/scenes.h"
#include "foundation/singleton.h"
#include "foundation/timer.h"
#include "game/core/audio/audio_settings.h"
#include "game/core/audio/cross_fade_audio.h"
#include "game/core/save/save_data.h"

namespace Qel::Audio {
namespace {

using Settings::AudioSettings;

constexpr AudioMixerSnapshot DefaultSnapshot;
/// The music steps back, so that the building can be heard.
constexpr AudioMixerSnapshot InsideBuildingSnapshot{.Music = 0.45f};

AudioSource& AddTrack(SceneObject& object, AudioGroup group)
{
    auto& track = object.AddComponent<AudioSource>();
    track.Group = group;
    track.Loop = group != AudioGroup::Effects;
    return track;
}

CrossFadeAudio::TrackPair AddTrackPair(SceneObject& object, AudioGroup group)
{
    return {AddTrack(object, group), AddTrack(object, group)};
}

void Mute(AudioSource* track, bool isMuted)
{
    if (track) {
        track->Mute = isMuted;
    }
}

// Gives 1 for a type without an entry, so a fade from a sound that was never set up still has a
// start volume.
template <class Type>
float VolumeOf(const SerializableDictionary<Type, AudioClipData>& clips, Type type)
{
    const AudioClipData* data = clips.Find(type);
    return data ? data->GetVolume() : 1;
}

} // namespace

AudioManager& AudioManager::Instance()
{
    return Singleton<AudioManager>();
}

AudioManager::AudioManager()
    : MusicEnabledInternal(SaveData::GetLocalBool(MusicKey, true)),
      SfxEnabledInternal(SaveData::GetLocalBool(SfxKey, true))
{
    const AudioSettings& settings = AudioSettings::Instance();
    SceneObject& object = SceneObject::Create("AudioManager");
    Scenes::Instance().KeepAcrossLoads(object);

    MusicTracks = AddTrackPair(object, AudioGroup::Music);
    SfxTrack = AddTrack(object, AudioGroup::Effects);
    AmbientTracks = AddTrackPair(object, AudioGroup::Ambient);
    // The cross-faders call these lambdas when a clip has loaded, not when it is requested, so a
    // switch flipped during the load counts.
    MusicCrossFadeAudio = std::make_unique<CrossFadeAudio>(
        MusicTracks, [this] { return IsMusicEnabled(); }, settings.MusicCrossfadeDuration,
        /*allowForSameClipCrossFade=*/false);
    AmbientCrossFadeAudio = std::make_unique<CrossFadeAudio>(
        AmbientTracks, [this] { return IsAmbientEnabled(); }, settings.AmbientFadeInDuration,
        /*allowForSameClipCrossFade=*/true);
}

AudioManager::~AudioManager() = default;

void AudioManager::MusicEnabled(bool enabled)
{
    if (enabled == MusicEnabledInternal) {
        return;
    }
    MusicEnabledInternal = enabled;
    // Cuts the music without a fade and forgets the active clip. Otherwise the PlayMusic below
    // could be refused as a repeat of the same clip.
    MusicCrossFadeAudio->CompleteCleanUp();
    if (enabled) {
        PlayMusic(LastMusicTypeRequested);
        // An ambient other than the scene's own was asked for in its own right and plays on beside
        // the music.
        if (LastAmbientTypeRequested == BaseAmbient) {
            StopAmbient();
        }
    } else {
        PlayAmbient(LastAmbientTypeRequested);
    }
    SaveData::SetLocalBool(MusicKey, enabled);
}

void AudioManager::SfxEnabled(bool enabled)
{
    if (enabled != SfxEnabledInternal) {
        SfxEnabledInternal = enabled;
        SfxTrack->SetEnabled(enabled);
        AmbientCrossFadeAudio->CompleteCleanUp();
        // PlayAmbient returns early for the clip named here, so without the reset the ambient
        // would stay silent when effects come back on.
        CurrentAmbient = AmbientType::None;
    }
    PlayAmbient(LastAmbientTypeRequested);
    SaveData::SetLocalBool(SfxKey, enabled);
}

void AudioManager::PlaySfx(SfxType clip)
{
    if (clip == SfxType::None || !SfxEnabledInternal) {
        return;
    }
    const AudioClipData& data = AudioSettings::Instance().SfxClips[clip];
    const std::string& address = data.Get();
    // An entry still being loaded is empty and counts as missing, so the effect then goes through
    // a load of its own.
    if (const AudioClip cached = CachedClips.GetOr(address)) {
        PlayLoadedSfx(cached, data.GetVolume());
        return;
    }
    const auto onLoaded = [this, volume = data.GetVolume(), unloadTime = data.UnloadTime](const AudioClip& loaded) {
        Hold(loaded, unloadTime);
        PlayLoadedSfx(loaded, volume);
    };
    AddressableLoader::Load<AudioClip>(address, {*this, onLoaded});
}

void AudioManager::Preload(SfxType sfxType)
{
    if (sfxType == SfxType::None || !SfxEnabledInternal) {
        return;
    }
    const auto onLoaded = [this](const AudioClip& loaded) {
        // ClearCached may have removed the entry during the load; the clip is then dropped and not
        // cached again.
        if (AudioClip* wanted = CachedClips.Find(loaded.GetAddress())) {
            *wanted = loaded;
        }
    };
    for (const std::string& address : AudioSettings::Instance().SfxClips[sfxType].GetAllPossible()) {
        // The empty entry is made before the load starts, so a variant that is loading or loaded
        // is not requested twice.
        if (CachedClips.try_emplace(address).second) {
            AddressableLoader::Load<AudioClip>(address, {*this, onLoaded});
        }
    }
}

void AudioManager::PlayMusic(MusicType clip)
{
    const AudioSettings::MusicDictionary& clips = AudioSettings::Instance().MusicClips;
    // Must be read before the field is overwritten, as it is the start volume of the outgoing
    // clip. Going from a clip at 0.8 to one at 0.5 fades the first from 0.8 to 0 and the second
    // from 0 to 0.5.
    const float prevVolume = VolumeOf(clips, LastMusicTypeRequested);
    LastMusicTypeRequested = clip;
    if (!MusicEnabledInternal) {
        return;
    }
    if (clip == MusicType::None) {
        MusicCrossFadeAudio->Stop(prevVolume);
    } else {
        MusicCrossFadeAudio->Play(clips[clip].Get(), prevVolume, clips[clip].GetVolume());
    }
}

void AudioManager::SetBaseAmbient(AmbientType clip)
{
    LastAmbientTypeRequested = BaseAmbient = clip;
    if (!MusicEnabledInternal) {
        PlayAmbient(clip);
    }
}

void AudioManager::PlayAmbient(AmbientType clip)
{
    // Comes before the early return, so that asking again for the ambient already playing also
    // cancels a pending stop.
    DelayedAmbientStop.Dispose();
    LastAmbientTypeRequested = clip;
    if (!SfxEnabledInternal || clip == CurrentAmbient) {
        return;
    }
    if (clip == AmbientType::None) {
        StopAmbient();
        return;
    }
    const AudioSettings::AmbientDictionary& clips = AudioSettings::Instance().AmbientClips;
    const float prevVolume = VolumeOf(clips, CurrentAmbient);
    CurrentAmbient = clip;
    AmbientCrossFadeAudio->Play(clips[clip].Get(), prevVolume, clips[clip].GetVolume());
    InsideBuildingSnapshot.TransitionTo(SnapshotTransitionDuration);
}

void AudioManager::StopAmbient()
{
    AmbientCrossFadeAudio->Stop(VolumeOf(AudioSettings::Instance().AmbientClips, CurrentAmbient));
    // Must precede SetBaseAmbient. With music off and a base of None, PlayAmbient(None) then finds
    // nothing to change and returns; otherwise it would call StopAmbient again without end.
    CurrentAmbient = AmbientType::None;
    DefaultSnapshot.TransitionTo(SnapshotTransitionDuration);
    // Comes last so that, with music off, a base ambient can start and set its own snapshot after
    // the default one.
    SetBaseAmbient(BaseAmbient);
}

void AudioManager::StopAmbientDelayed(float delay)
{
    DelayedAmbientStop.Dispose();
    DelayedAmbientStop = Timer::After(*this, delay, &AudioManager::StopAmbient, TimeMode::Unscaled);
}

void AudioManager::SetAllSourcesMuted(bool isMuted)
{
    // Only the mute flag changes, so fades keep running and volumes are right when the sound
    // returns.
    for (AudioSource* track : AmbientTracks) {
        Mute(track, isMuted);
    }
    for (AudioSource* track : MusicTracks) {
        Mute(track, isMuted);
    }
    Mute(SfxTrack, isMuted);
}

void AudioManager::PlayLoadedSfx(const AudioClip& clip, float volume)
{
    // Checked again because effects may have been switched off while the clip was loading.
    if (SfxEnabledInternal && SfxTrack) {
        SfxTrack->PlayOneShot(clip, volume);
    }
}

void AudioManager::Hold(const AudioClip& clip, float seconds)
{
    HeldClip& held = ActiveClips[clip.GetAddress()];
    held.Clip = clip;
    // Each play restarts the wait: with 5 seconds, plays at 0 and 3 release the clip at 8. With 0
    // no timer is set and the entry stays.
    held.Release.Dispose();
    if (seconds > 0) {
        held.Release =
            Timer::After(*this, seconds, [this, address = clip.GetAddress()] { ActiveClips.erase(address); });
    }
}

} // namespace Qel::Audio
