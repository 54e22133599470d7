// What floats over a building: its progress bar, its bubbles and its controls.
#pragma once

#include "game/base/buildings/building_notification_type.h"
#include "game/ui/widgets/base_floating_ui.h"

#include <memory>

namespace Qel {
class ClickHandler;
}

namespace Qel::Base {
class BaseBuilding;
class BuildingSlot;
} // namespace Qel::Base

namespace Qel::UI {

// TODO(base-map): only what FloatingUIRoot calls is here so far; none of the four has a template.
class FillBarUI : public BaseFloatingUI {
public:
    static constexpr std::string_view Address = "UI/FillBarUI";

    void Setup(const std::shared_ptr<Base::BaseBuilding>&) {}
};

class BuildingCombinedNotificationUI : public BaseFloatingUI {
public:
    static constexpr std::string_view Address = "UI/BuildingCombinedNotificationUI";
};

class BuildingActionCompletedUI : public BaseFloatingUI {
public:
    static constexpr std::string_view Address = "UI/BuildingActionCompleted";

    void Setup(Base::BuildingNotificationType, bool /*showLock*/, const Ref<ClickHandler>&) {}
};

class BuildingSelectedFloatingUI : public BaseFloatingUI {
public:
    static constexpr std::string_view Address = "UI/BuildingSelectedFloatingUI";

    void Setup(const Ref<Base::BuildingSlot>&, const Callback<>& /*onCollectedClicked*/, const Callback<>& /*onClosed*/)
    {
    }
    SceneObject* GetObjectForTutorial(std::string_view /*stepID*/, std::string_view /*highlightID*/) { return nullptr; }
};

} // namespace Qel::UI
