/*
 * Passes clicks, scene starts and one bus event on to the audio manager or the scene's listener.
 */
#include "game/core/audio/audio_components.h"

#include "engine/audio/audio_source.h"
#include "foundation/bus.h"
#include "game/core/audio/audio_manager.h"
#include "game/events/core_events.h"

namespace Qel::Audio {

void PlaySFXOnClick::OnPointerClick(const PointerEvent&)
{
    AudioManager::Instance().PlaySfx(SFX);
}

void RequestMusicAndAmbientOnStart::Start()
{
    // None is a request too: a scene that leaves the music unset fades out what was playing.
    AudioManager::Instance().PlayMusic(MusicType);
    AudioManager::Instance().SetBaseAmbient(AmbientType);
}

void AudioListenerDisable::OnCreated()
{
    Bus::Subscribe<Events::DisableAudioListener>(*this, [this] { Listener->SetEnabled(false); });
}

} // namespace Qel::Audio
