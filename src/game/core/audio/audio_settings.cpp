#include "game/core/audio/audio_settings.h"

#include "engine/assets/settings.h"
#include "engine/motion/effects_random.h"
#include "foundation/singleton.h"

namespace Qel {
namespace {

constexpr std::string_view SettingsName = "audio";

} // namespace

const std::string& Audio::AudioClipData::Get() const
{
    // Not the game's random source: switching the sound off must not change how a fight goes.
    return ClipAddresses.at(static_cast<std::size_t>(EffectsRandom().Range(0, static_cast<int>(ClipAddresses.size()))));
}

Settings::LaterFile Settings::AudioSettings::SettingsFile()
{
    return ReadLater<AudioSettings>(SettingsName);
}

const Settings::AudioSettings& Settings::AudioSettings::Instance()
{
    struct Loaded {
        AudioSettings Values = Read<AudioSettings>(SettingsName);
    };
    return Singleton<Loaded>().Values;
}

} // namespace Qel
