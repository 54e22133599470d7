#include "engine/audio/audio_device.h"

#include "foundation/log.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace Qel {
namespace {

/// The rate and the single channel that every sound of the game is made with (tools/sound). Decoded sounds are held in
/// the device's format, so a device opened as CD stereo would hold each piece of music at nearly three times its size,
/// ten megabytes more for the base's; the sound system converts for the loudspeaker as it plays instead.
constexpr int SampleRate = 32000;
constexpr int Mono = 1;
constexpr int BufferSamples = 1024;
constexpr int NoChanges = 0;
constexpr int EveryChannel = -1;
constexpr int Endlessly = -1;

Mix_Chunk* Decode(const std::string& name, const std::string& file)
{
    Mix_Chunk* samples = Mix_LoadWAV_RW(SDL_RWFromConstMem(file.data(), static_cast<int>(file.size())), 1);
    if (!samples) {
        Log::Error("Cannot decode {}: {}", name, Mix_GetError());
    }
    return samples;
}

} // namespace

DecodedSound::DecodedSound(std::shared_ptr<AudioDevice> device, std::string name, std::string file)
    : Device(std::move(device)), Samples(std::async(std::launch::async, Decode, std::move(name), std::move(file)))
{
}

DecodedSound::~DecodedSound()
{
    Mix_FreeChunk(Samples.get());
}

bool DecodedSound::IsReady() const
{
    return Samples.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
}

std::size_t DecodedSound::GetBytes() const
{
    const Mix_Chunk* samples = Samples.get();
    return samples ? samples->alen : 0;
}

AudioDevice::AudioDevice()
{
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        throw std::runtime_error(SDL_GetError());
    }
    // Loaded here so that the decoding threads do not race to do it.
    Mix_Init(MIX_INIT_OGG);
    if (Mix_OpenAudioDevice(SampleRate, MIX_DEFAULT_FORMAT, Mono, BufferSamples, nullptr, NoChanges) != 0) {
        const std::string reason = Mix_GetError();
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        throw std::runtime_error(reason);
    }
    Mix_AllocateChannels(ChannelCount);
}

AudioDevice::~AudioDevice()
{
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void AudioDevice::Play(int channel, const DecodedSound& sound, bool loop, float volume)
{
    if (Mix_Chunk* samples = sound.Samples.get()) {
        SetVolume(channel, volume);
        Mix_PlayChannel(channel, samples, loop ? Endlessly : 0);
    }
}

void AudioDevice::SetVolume(int channel, float volume)
{
    Mix_Volume(channel, static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME)));
}

bool AudioDevice::IsPlaying(int channel) const
{
    return Mix_Playing(channel) != 0;
}

void AudioDevice::Stop(int channel)
{
    Mix_HaltChannel(channel);
}

void AudioDevice::SetPaused(bool paused)
{
    if (paused) {
        Mix_Pause(EveryChannel);
    } else {
        Mix_Resume(EveryChannel);
    }
}

} // namespace Qel
