// A sound from content/sound.
#pragma once

#include <memory>
#include <string>
#include <string_view>

namespace Qel {

class DecodedSound;

/// A cheap shared value: clips of one address are equal, and the samples are freed with the last copy (a playing sound
/// holds one). The getters of an empty clip throw.
class AudioClip {
public:
    AudioClip() = default;

    /// "ui/tap" is sound/ui/tap.ogg. Throws AssetError when it is missing or not Ogg Vorbis. Decoding goes on in the
    /// background, and only when there is a device.
    static AudioClip Load(std::string_view address);
    /// Whether anything still holds the clip of this address.
    static bool IsLoaded(std::string_view address);

    explicit operator bool() const { return Data != nullptr; }
    bool operator==(const AudioClip&) const = default;

    const std::string& GetAddress() const;
    /// In seconds.
    float GetLength() const;
    /// Null without a device.
    DecodedSound* GetSound() const;

private:
    struct Contents;
    struct Cache;

    const Contents& Require() const;

    std::shared_ptr<const Contents> Data;
};

} // namespace Qel
