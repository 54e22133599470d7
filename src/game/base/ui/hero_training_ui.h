// The screen of the training yard.
#pragma once

#include "game/ui/popups/base_popup_ui.h"

namespace Qel::Base {
class BuildingSlot;
class HeroTrainingBuilding;
} // namespace Qel::Base

namespace Qel::UI {

// TODO(building-screens): only what the buildings call is here so far.
class HeroTrainingUI : public BasePopupUI {
public:
    static constexpr std::string_view Address = "UI/Popups/HeroTrainPopup";

    void Setup(std::shared_ptr<Base::HeroTrainingBuilding>, Ref<Base::BuildingSlot>) {}
};

} // namespace Qel::UI
