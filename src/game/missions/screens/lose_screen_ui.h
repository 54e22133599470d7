// What a lost fight shows: the condition that was broken, or the food back for an advert.
#pragma once

#include "engine/scene/node.h"

#include <memory>

namespace Qel::Combat {
class CombatEndCondition;
class CombatManager;
} // namespace Qel::Combat

namespace Qel::Localization {
class LocalizedText;
}

namespace Qel::UI {

class LoseScreenUI : public Component {
public:
    static constexpr std::string_view Address = "UI/LoseScreenUI";

    Ref<SceneObject> AdRecoverArea;
    Ref<Localization::LocalizedText> RecoveryText;
    Ref<SceneObject> LoseConditionRoot;
    Ref<Localization::LocalizedText> LoseConditionDescription;

    void Show(Combat::CombatManager& combatManager, const Combat::CombatEndCondition* loseCondition);
    void WatchAd();
    void OnAdWatched(bool watched);
    void BackToBase();

private:
    void ShowRecovery();
    void ShowLoseCondition(const Combat::CombatEndCondition& condition);

    Ref<Combat::CombatManager> CombatManager;
};

Node BuildTemplate(LoseScreenUI& screen);

} // namespace Qel::UI
