// The revive offer when the last hero falls: the fallen party, an advert that brings it back at half health, or giving
// the fight up. It is offered at most once a fight.
#pragma once

#include "engine/motion/tween.h"
#include "engine/ui/ui_component.h"

#include <string>

namespace Qel {
class CanvasGroup;
}
namespace Qel::Localization {
class LocalizedText;
}
namespace Qel::Combat {
class CombatManager;
}

namespace Qel::UI {

class GenericButton;

class RecoveryUI : public UiComponent {
public:
    static constexpr std::string_view Address = "UI/Combat/RecoveryUI";

    Ref<SceneObject> PartySpawnRoot;
    Ref<GenericButton> HealButton;
    Ref<Localization::LocalizedText> HealButtonLabel;
    Ref<CanvasGroup> AnimationTarget;
    float AnimationDuration = 0.7f;
    float To = 0.82f;
    Ref<Combat::CombatManager> CombatManager;

    void Show(Combat::CombatManager& combatManager);
    void RefreshButton();
    bool IsAdAvailable() const;
    void WatchAd();
    void Close();

private:
    void OnAdWatched(bool rewarded);

    std::string AdAvailableKey;
    Tween ActiveTween;
    Subscription AdAvailableListener;
};

Node BuildTemplate(RecoveryUI& recovery);

} // namespace Qel::UI
