#include "game/core/audio/audio_settings.h"

#include "engine/assets/settings.h"
#include "engine/motion/effects_random.h"
#include "foundation/singleton.h"

namespace Qel {
namespace {

[[maybe_unused]] const bool AudioReadLater = Settings::ReadLater<Settings::AudioSettings>("audio");

} // namespace

const std::string& Audio::AudioClipData::Get() const
{
    // Not the game's random source: switching the sound off must not change how a fight goes.
    return ClipAddresses.at(static_cast<std::size_t>(EffectsRandom().Range(0, static_cast<int>(ClipAddresses.size()))));
}

const Settings::AudioSettings& Settings::AudioSettings::Instance()
{
    struct Loaded {
        AudioSettings Values = Read<AudioSettings>("audio");
    };
    return Singleton<Loaded>().Values;
}

} // namespace Qel
