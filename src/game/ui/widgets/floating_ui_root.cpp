#include "game/ui/widgets/floating_ui_root.h"

#include "engine/ui/canvas.h"
#include "engine/ui/nodes.h"
#include "engine/world/camera.h"
#include "foundation/singleton.h"
#include "game/base/ui/floating/building_floating_ui.h"
#include "game/core/audio/audio_manager.h"
#include "game/ui/layers.h"

#include <stdexcept>

namespace Qel::UI {
namespace {

struct LiveRoot {
    Ref<FloatingUIRoot> Root;
};

} // namespace

FloatingUIRoot* FloatingUIRoot::Find()
{
    return Singleton<LiveRoot>().Root;
}

FloatingUIRoot& FloatingUIRoot::Instance()
{
    if (!Find()) {
        throw std::logic_error("The scene has no floating interface");
    }
    return *Find();
}

void FloatingUIRoot::OnCreated()
{
    if (Find()) {
        DestroyObject();
    } else {
        Singleton<LiveRoot>().Root = *this;
    }
}

void FloatingUIRoot::ShowFloatingProgressBar(SceneObject& target, std::shared_ptr<Base::BaseBuilding> building,
                                             OnLoaded<FillBarUI> onLoaded)
{
    Create<FillBarUI>(target, std::move(onLoaded), [this, building](FillBarUI& bar) {
        bar.Setup(building);
        // Controls that opened before the bar arrived hide it too.
        if (LastFloatingUIOpened) {
            bar.OnFloatingUIShown();
        }
    });
}

void FloatingUIRoot::ShowBuildingCombinedNotification(SceneObject& target,
                                                      OnLoaded<BuildingCombinedNotificationUI> onLoaded)
{
    ShowFloatingUI<BuildingCombinedNotificationUI>(target, std::move(onLoaded));
}

void FloatingUIRoot::ShowBuildingActionNotification(SceneObject& target, Base::BuildingNotificationType icon,
                                                    bool showLock, Ref<ClickHandler> clickHandler,
                                                    OnLoaded<BuildingActionCompletedUI> onLoaded)
{
    Create<BuildingActionCompletedUI>(target, std::move(onLoaded), [=](BuildingActionCompletedUI& bubble) {
        bubble.Setup(icon, showLock, clickHandler);
    });
}

void FloatingUIRoot::ShowBuildingLevelUI(SceneObject& target, Ref<Base::BuildingSlot> buildingSlot,
                                         Audio::AmbientType ambient, Callback<> onCollectedClicked, Callback<> onClosed,
                                         OnLoaded<BuildingSelectedFloatingUI> onLoaded)
{
    Create<BuildingSelectedFloatingUI>(target, std::move(onLoaded), [=, this](BuildingSelectedFloatingUI& panel) {
        panel.Setup(buildingSlot, onCollectedClicked, onClosed);
        AudioManager::Instance().PlayAmbient(ambient);
        LastFloatingUIOpened = panel;
    });
}

SceneObject* FloatingUIRoot::GetObjectForTutorial(std::string_view stepID, std::string_view highlightID) const
{
    return LastFloatingUIOpened ? LastFloatingUIOpened->GetObjectForTutorial(stepID, highlightID) : nullptr;
}

Node BuildTemplate(FloatingUIRoot& root)
{
    return ScreenCanvas("FloatingUI", Layer::Floating).As(root.Canvas);
}

} // namespace Qel::UI
