/*
 * Turns calls on a source into voices in the mixer, which holds all the playing state. A source
 * finds its own voices by comparing their Source with itself.
 */
#include "engine/audio/audio_source.h"

#include "engine/audio/audio_mixer.h"
#include "foundation/singleton.h"

#include <algorithm>

namespace Qel {

void AudioSource::Play()
{
    AudioMixer& mixer = AudioMixer::Instance();
    // One-shots play on. With an empty Clip this still stops the old sound, and Start then adds
    // nothing.
    mixer.StopVoices([this](const AudioMixer::Voice& voice) { return voice.Source == this && !voice.IsOneShot; });
    mixer.Start({.Source = *this, .Clip = Clip, .Loops = Loop});
}

void AudioSource::PlayOneShot(const AudioClip& clip, float volumeScale)
{
    AudioMixer::Instance().Start({.Source = *this, .Clip = clip, .VolumeScale = volumeScale, .IsOneShot = true});
}

void AudioSource::Stop()
{
    // With no mixer there are no voices to stop.
    if (AudioMixer* mixer = FindSingleton<AudioMixer>()) {
        mixer->StopVoices([this](const AudioMixer::Voice& voice) { return voice.Source == this; });
    }
}

bool AudioSource::IsPlaying() const
{
    return std::ranges::any_of(AudioMixer::Instance().Voices,
                               [this](const AudioMixer::Voice& voice) { return voice.Source == this; });
}

void AudioListener::OnCreated()
{
    AudioMixer::Instance().Listeners.push_back(*this);
}

} // namespace Qel
