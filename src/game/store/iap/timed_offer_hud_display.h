// The base screen's button for the timed offer, with its countdown.
#pragma once

#include "engine/scene/component.h"
#include "engine/scene/node.h"

#include <string>

namespace Qel::Localization {
class MultiKeyLocalizedText;
}

namespace Qel::UI {

class TimedOfferHUDDisplay : public Component {
public:
    /// Shown while an offer runs.
    Ref<SceneObject> OfferIcon;
    Ref<Localization::MultiKeyLocalizedText> TimerText;
    /// Takes the time left.
    std::string TimerLocalizationKey;

    void Show(bool show);
    void OpenOfferPopup();

    void OnEnabled() override;
    void OnDisabled() override;

private:
    void OnOfferUpdated();
    void UpdateTimerText();

    Subscription OfferUpdatedListener;
    Subscription TimerTick;
};

Node BuildTemplate(TimedOfferHUDDisplay& display);

} // namespace Qel::UI
