// After a lost fight: who fell, and the way to the hospital.
#pragma once

#include "game/ui/popups/base_popup_ui.h"

#include <memory>
#include <vector>

namespace Qel::Hero {
class BaseHero;
}

namespace Qel::UI {

class HeroRecoveringPopup : public BasePopupUI {
public:
    static constexpr std::string_view Address = "UI/Popups/HeroRecoveringPopup";

    Ref<SceneObject> HeroSpawnRoot;
    Ref<SceneObject> HospitalButton;

    /// The fallen, in the order in which they are shown.
    void Init(std::vector<std::shared_ptr<Hero::BaseHero>> deadHeroes);
    using BasePopupUI::Init;

    void OpenHospital();
    void OpenMissionsUI();

    /// Never refuses, and brings the base's widgets back.
    bool Hide(bool forceClose) override;
    SceneObject* GetObjectForTutorial(std::string_view stepID, std::string_view highlightID) override;
};

Node BuildTemplate(HeroRecoveringPopup& popup);

} // namespace Qel::UI
