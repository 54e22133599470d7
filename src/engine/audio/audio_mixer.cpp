/*
 * Keeps a list of voices, oldest first, which sources add to and remove from. Once a frame it ages
 * them, pushes their volumes to the device and drops those that have ended. A voice gets a device
 * channel only when its samples are ready; until then, or with no device at all, its own clock
 * times it. Volumes are worked out afresh from the source, its group's level and the listeners.
 */
#include "engine/audio/audio_mixer.h"

#include "engine/audio/audio_device.h"
#include "engine/motion/tweens.h"
#include "engine/scene/frame_loop.h"
#include "foundation/frame_time.h"
#include "foundation/log.h"
#include "foundation/singleton.h"

#include <algorithm>

namespace Qel {
namespace {

constexpr std::size_t HistoryLength = 256;

float LevelOf(const AudioMixerSnapshot& levels, AudioGroup group)
{
    return group == AudioGroup::Music ? levels.Music : group == AudioGroup::Ambient ? levels.Ambient : levels.Effects;
}

} // namespace

void AudioMixerSnapshot::TransitionTo(float seconds) const
{
    AudioMixer& mixer = AudioMixer::Instance();
    // Copies both ends, since this snapshot may be gone before the tween is. Halfway from Music 1
    // to 0.2, a share of 0.5 gives 0.6.
    const auto blend = [&mixer, from = mixer.Levels, to = *this](float share) {
        mixer.Levels = {std::lerp(from.Music, to.Music, share), std::lerp(from.Ambient, to.Ambient, share),
                        std::lerp(from.Effects, to.Effects, share)};
    };
    // Two blends running at once would both write Levels.
    mixer.Transition.Kill();
    mixer.Transition = Tweens::Value(mixer, 0, 1, seconds, blend).SetEase(Ease::Linear).SetUnscaled();
}

AudioMixer& AudioMixer::Instance()
{
    return Singleton<AudioMixer>();
}

AudioMixer::AudioMixer()
{
    FrameLoop::Instance().At(FramePhase::Animate).Subscribe(*this, &AudioMixer::Advance);
}

void AudioMixer::OpenDevice()
{
    try {
        Device = Device ? Device : std::make_shared<AudioDevice>();
    } catch (const std::runtime_error& error) {
        Log::Warning("Playing without sound: {}", error.what());
    }
}

void AudioMixer::SetPaused(bool paused)
{
    IsPaused = paused;
    if (Device) {
        Device->SetPaused(paused);
    }
}

std::vector<AudioMixer::Sound> AudioMixer::GetPlaying() const
{
    std::vector<Sound> playing;
    for (const Voice& voice : Voices) {
        playing.push_back({voice.Clip.GetAddress(), VolumeOf(voice)});
    }
    return playing;
}

void AudioMixer::Start(Voice voice)
{
    if (!voice.Clip || !voice.Source->IsActiveAndEnabled()) {
        return;
    }
    if (History.size() == HistoryLength) {
        History.erase(History.begin());
    }
    History.push_back(voice.Clip.GetAddress());

    // With every channel taken, the oldest effect gives way: it is the nearest to its end.
    if (std::ssize(Voices) >= AudioDevice::ChannelCount) {
        const auto oldest = std::ranges::find_if(Voices, &Voice::IsOneShot);
        // When no one-shot is playing, the oldest voice of all goes.
        const Voice* dropped = oldest != Voices.end() ? &*oldest : &Voices.front();
        StopVoices([dropped](const Voice& other) { return &other == dropped; });
    }
    SendToDevice(Voices.emplace_back(std::move(voice)));
}

void AudioMixer::StopVoices(const std::function<bool(const Voice&)>& matches)
{
    std::erase_if(Voices, [&](const Voice& voice) {
        const bool stops = matches(voice);
        // A channel is given only when there is a device, so Device needs no check here.
        if (stops && voice.Channel) {
            Device->Stop(*voice.Channel);
        }
        return stops;
    });
}

void AudioMixer::Advance()
{
    // Elapsed stands still too, so a voice without a channel does not run out during the pause.
    if (IsPaused) {
        return;
    }
    // A list of nothing but null entries would count as listeners that are all disabled, and mute
    // everything.
    std::erase(Listeners, nullptr);
    for (Voice& voice : Voices) {
        voice.Elapsed += Time::UnscaledDelta();
        SendToDevice(voice);
    }
    StopVoices([this](const Voice& voice) { return HasEnded(voice); });
}

void AudioMixer::SendToDevice(Voice& voice)
{
    const DecodedSound* sound = voice.Clip.GetSound();
    if (voice.Channel) {
        Device->SetVolume(*voice.Channel, VolumeOf(voice));
    } else if (Device && sound && sound->IsReady() && !IsPaused) {
        int channel = 0;
        // Takes the lowest free channel: 2 when 0, 1 and 3 are in use. Start keeps the list within
        // ChannelCount, so there is one.
        while (std::ranges::find(Voices, std::optional(channel), &Voice::Channel) != Voices.end()) {
            ++channel;
        }
        voice.Channel = channel;
        Device->Play(channel, *sound, voice.Loops, VolumeOf(voice));
    }
}

bool AudioMixer::HasEnded(const Voice& voice) const
{
    // Decoding may have delayed the start, so Elapsed no longer tells: a 1 s clip that was ready
    // after 0.3 s ends near 1.3 s.
    if (voice.Channel) {
        return !Device->IsPlaying(*voice.Channel);
    }
    return !voice.Loops && voice.Elapsed >= voice.Clip.GetLength();
}

float AudioMixer::VolumeOf(const Voice& voice) const
{
    const bool isHeard = Listeners.empty() || std::ranges::any_of(Listeners, [](const AudioListener* listener) {
                             return listener && listener->IsActiveAndEnabled();
                         });
    const AudioSource* source = voice.Source;
    // A source at 0.5 with a scale of 0.8 and a group level of 0.5 is heard at 0.2.
    return isHeard && source && !source->Mute ? source->Volume * voice.VolumeScale * LevelOf(Levels, source->Group) : 0;
}

} // namespace Qel
