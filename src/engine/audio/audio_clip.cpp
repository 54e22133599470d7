/*
 * Loads sounds by address and shares one Contents among the clips of an address for as long as any
 * of them lives. Load measures the length from the file's bytes, then hands those bytes to a
 * DecodedSound if the mixer has a device.
 */
#include "engine/audio/audio_clip.h"

#include "engine/assets/content.h"
#include "engine/audio/audio_device.h"
#include "engine/audio/audio_mixer.h"
#include "foundation/singleton.h"

#include <fmt/format.h>

#include <cstdint>
#include <map>

namespace Qel {
namespace {

// Goes from the last byte to the first, so the first ends up lowest: 00 7D 00 00 gives 0x7D00,
// which is 32000.
std::uint64_t ReadLittleEndian(std::string_view bytes)
{
    std::uint64_t value = 0;
    for (auto byte = bytes.rbegin(); byte != bytes.rend(); ++byte) {
        value = value << 8 | static_cast<unsigned char>(*byte);
    }
    return value;
}

/// Read from the headers, so that a sound lasts as long without a device as with one: the first page gives the sample
/// rate and the last the count of samples.
float MeasureOgg(std::string_view file, std::string_view path)
{
    // The explicit length keeps the zero byte, Ogg's version number, in the mark.
    constexpr std::string_view PageMark("OggS\0", 5);
    constexpr std::string_view VorbisMark = "\x01vorbis";
    // An Ogg page header has 27 bytes, plus one for the single segment of the first page. The rate
    // follows 12 bytes later, after the packet type, "vorbis", the version and the channel count.
    constexpr std::size_t VorbisOffset = 28;
    constexpr std::size_t RateOffset = VorbisOffset + 12;
    constexpr std::size_t SampleCountOffset = 6;

    if (file.size() > RateOffset && file.starts_with(PageMark) && file.substr(VorbisOffset).starts_with(VorbisMark)) {
        const std::string_view lastPage = file.substr(file.rfind(PageMark));
        const std::uint64_t rate = ReadLittleEndian(file.substr(RateOffset, sizeof(std::uint32_t)));
        if (rate > 0 && lastPage.size() > SampleCountOffset) {
            // The last page's granule position is the total of samples per channel: 48000 at a
            // rate of 32000 last 1.5 seconds.
            const std::uint64_t samples = ReadLittleEndian(lastPage.substr(SampleCountOffset, sizeof(std::uint64_t)));
            return static_cast<float>(static_cast<double>(samples) / static_cast<double>(rate));
        }
    }
    throw AssetError(fmt::format("{} is not an Ogg Vorbis file", path));
}

} // namespace

struct AudioClip::Contents {
    std::string Address;
    float Length;
    std::unique_ptr<DecodedSound> Sound;
};

struct AudioClip::Cache {
    std::map<std::string, std::weak_ptr<const Contents>, std::less<>> Clips;
};

AudioClip AudioClip::Load(std::string_view address)
{
    // The entry is made before the file is read, so a failed load leaves an expired pointer
    // behind, which IsLoaded reports as not loaded and the next Load tries again.
    std::weak_ptr<const Contents>& cached = Singleton<Cache>().Clips[std::string(address)];
    AudioClip clip;
    clip.Data = cached.lock();
    if (!clip) {
        const std::string path = fmt::format("sound/{}.ogg", address);
        std::string file = Content::Read(path);
        const float length = MeasureOgg(file, path);
        const std::shared_ptr<AudioDevice>& device = AudioMixer::Instance().GetDevice();
        clip.Data = std::make_shared<Contents>(
            Contents{std::string(address), length,
                     device ? std::make_unique<DecodedSound>(device, path, std::move(file)) : nullptr});
        // Only a weak pointer is stored, so the cache itself never keeps a sound alive.
        cached = clip.Data;
    }
    return clip;
}

bool AudioClip::IsLoaded(std::string_view address)
{
    const auto& clips = Singleton<Cache>().Clips;
    const auto found = clips.find(address);
    return found != clips.end() && !found->second.expired();
}

const std::string& AudioClip::GetAddress() const
{
    return Require().Address;
}

float AudioClip::GetLength() const
{
    return Require().Length;
}

DecodedSound* AudioClip::GetSound() const
{
    return Require().Sound.get();
}

const AudioClip::Contents& AudioClip::Require() const
{
    if (!Data) {
        throw std::logic_error("The audio clip is empty");
    }
    return *Data;
}

} // namespace Qel
