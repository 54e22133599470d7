// The loudspeaker. Only the mixer and audio clips include this.
#pragma once

#include <cstddef>
#include <future>
#include <memory>
#include <string>

struct Mix_Chunk;

namespace Qel {

class AudioDevice;

/// A sound file turned into the device's samples on another thread: a piece of music takes several frames.
class DecodedSound {
public:
    DecodedSound(std::shared_ptr<AudioDevice> device, std::string name, std::string file);
    ~DecodedSound();

    bool IsReady() const;
    /// What the samples take in memory; waits for them.
    std::size_t GetBytes() const;

private:
    friend class AudioDevice;

    /// Decoding needs the device to stay open.
    std::shared_ptr<AudioDevice> Device;
    /// Null when the file could not be decoded.
    std::shared_future<Mix_Chunk*> Samples;
};

class AudioDevice {
public:
    static constexpr int ChannelCount = 48;

    /// Throws std::runtime_error when the machine has no sound.
    AudioDevice();
    AudioDevice(const AudioDevice&) = delete;
    AudioDevice& operator=(const AudioDevice&) = delete;
    ~AudioDevice();

    /// Replaces whatever the channel was playing.
    void Play(int channel, const DecodedSound& sound, bool loop, float volume);
    void SetVolume(int channel, float volume);
    bool IsPlaying(int channel) const;
    void Stop(int channel);
    void SetPaused(bool paused);
};

} // namespace Qel
