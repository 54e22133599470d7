// Brings every playing sound together and hands it to the device, if there is one.
#pragma once

#include "engine/audio/audio_source.h"
#include "engine/motion/tween.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Qel {

class AudioDevice;

/// A volume for each group.
struct AudioMixerSnapshot {
    float Music = 1;
    float Ambient = 1;
    float Effects = 1;

    /// Moves the mixer from wherever it is to these volumes, in real time.
    void TransitionTo(float seconds) const;

    bool operator==(const AudioMixerSnapshot&) const = default;
};

/// Without a device sounds start, last and end just the same, so the game cannot tell and a test can listen in.
class AudioMixer : public Owner {
public:
    struct Sound {
        std::string Address;
        /// As heard: after muting, the group's volume and the listener.
        float Volume;
    };

    static AudioMixer& Instance();
    AudioMixer();

    /// For the real game, before any clip is loaded. With no device it logs one line and stays silent.
    void OpenDevice();
    const std::shared_ptr<AudioDevice>& GetDevice() const { return Device; }
    /// Holds every sound where it is while the app is in the background.
    void SetPaused(bool paused);

    const AudioMixerSnapshot& GetLevels() const { return Levels; }

    /// What is playing now, oldest first.
    std::vector<Sound> GetPlaying() const;
    /// The addresses of the latest sounds started, oldest first.
    const std::vector<std::string>& GetHistory() const { return History; }
    void ClearHistory() { History.clear(); }

private:
    friend class AudioListener;
    friend class AudioSource;
    friend struct AudioMixerSnapshot;

    struct Voice {
        Ref<AudioSource> Source;
        AudioClip Clip;
        float VolumeScale = 1;
        bool Loops = false;
        bool IsOneShot = false;
        float Elapsed = 0;
        std::optional<int> Channel;
    };

    void Start(Voice voice);
    void StopVoices(const std::function<bool(const Voice&)>& matches);
    void Advance();
    void SendToDevice(Voice& voice);
    bool HasEnded(const Voice& voice) const;
    float VolumeOf(const Voice& voice) const;

    std::shared_ptr<AudioDevice> Device;
    std::vector<Voice> Voices;
    std::vector<Ref<AudioListener>> Listeners;
    std::vector<std::string> History;
    AudioMixerSnapshot Levels;
    Tween Transition;
    bool IsPaused = false;
};

} // namespace Qel
