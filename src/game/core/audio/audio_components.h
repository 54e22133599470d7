// The small components through which screens and scenes ask for sound.
#pragma once

#include "engine/scene/component.h"
#include "engine/ui/pointer_handlers.h"
#include "game/core/audio/loop_types.h"
#include "game/core/audio/sfx_type.h"

namespace Qel {
class AudioListener;
}

namespace Qel::Audio {

class PlaySFXOnClick : public Component, public ClickHandler {
public:
    SfxType SFX = SfxType::Tap;

    void OnPointerClick(const PointerEvent&) override;
};

/// Gives a scene its music and its ambient.
class RequestMusicAndAmbientOnStart : public Component {
public:
    Audio::MusicType MusicType = Audio::MusicType::None;
    Audio::AmbientType AmbientType = Audio::AmbientType::None;

    void Start() override;
};

/// Switches the loading scene's listener off when the base scene brings its own.
class AudioListenerDisable : public Component {
public:
    Ref<AudioListener> Listener;

    void OnCreated() override;
};

} // namespace Qel::Audio
