// Which clips play for each sound, and how loud: settings/audio.json.
#pragma once

#include "foundation/json_fields.h"
#include "foundation/serializable_dictionary.h"
#include "game/core/audio/loop_types.h"
#include "game/core/audio/sfx_type.h"

#include <string>
#include <vector>

namespace Qel::Audio {

struct AudioClipData {
    /// Variants of one sound; at least one.
    std::vector<std::string> ClipAddresses;
    /// For effects: the seconds after its last play at which a clip is let go. 0 keeps it.
    float UnloadTime = 0;
    /// 0 stands for full volume.
    float Volume = 0;

    /// One of the variants, at random.
    const std::string& Get() const;
    const std::vector<std::string>& GetAllPossible() const { return ClipAddresses; }
    float GetVolume() const { return Volume == 0 ? 1 : Volume; }

    QEL_JSON(ClipAddresses, UnloadTime, Volume)
};

} // namespace Qel::Audio

namespace Qel::Settings {

struct LaterFile;

struct AudioSettings {
    using AudioClipDictionary = SerializableDictionary<SfxType, Audio::AudioClipData>;
    using MusicDictionary = SerializableDictionary<MusicType, Audio::AudioClipData>;
    using AmbientDictionary = SerializableDictionary<AmbientType, Audio::AudioClipData>;

    static const AudioSettings& Instance();
    /// How settings/audio.json is read, where the first sound plays.
    static LaterFile SettingsFile();

    AudioClipDictionary SfxClips;
    MusicDictionary MusicClips;
    AmbientDictionary AmbientClips;
    float MusicCrossfadeDuration = 0;
    float AmbientFadeInDuration = 0;

    QEL_JSON(SfxClips, MusicClips, AmbientClips, MusicCrossfadeDuration, AmbientFadeInDuration)
};

} // namespace Qel::Settings
