// The components that make sound and that hear it.
#pragma once

#include "engine/audio/audio_clip.h"
#include "engine/scene/component.h"

namespace Qel {

/// The mixer has a volume for each.
enum class AudioGroup { Music, Ambient, Effects };

/// Plays one clip of its own and any number of one-shots. Disabling it stops them all, and while it is disabled it
/// plays nothing. Sound runs on real time, whatever the time scale.
class AudioSource : public Component {
public:
    /// These two are read by Play.
    AudioClip Clip;
    bool Loop = false;

    /// These three also act on what is already playing.
    float Volume = 1;
    bool Mute = false;
    AudioGroup Group = AudioGroup::Effects;

    /// Starts Clip from its beginning.
    void Play();
    /// Plays over whatever else is sounding.
    void PlayOneShot(const AudioClip& clip, float volumeScale = 1);
    void Stop();
    bool IsPlaying() const;

    void OnDisabled() override { Stop(); }
};

/// The player's ears. While the scenes hold listeners and none of them is enabled, nothing is heard.
class AudioListener : public Component {
public:
    void OnCreated() override;
};

} // namespace Qel
