// Makes the elements that float over the base map, and owns the canvas that they live on.
#pragma once

#include "engine/assets/addressable_loader.h"
#include "game/base/buildings/building_notification_type.h"
#include "game/core/audio/loop_types.h"
#include "game/ui/widgets/base_floating_ui.h"

#include <memory>
#include <vector>

namespace Qel {
class ClickHandler;
}

namespace Qel::Base {
class BaseBuilding;
class BuildingSlot;
} // namespace Qel::Base

namespace Qel::UI {

class BuildingActionCompletedUI;
class BuildingCombinedNotificationUI;
class BuildingSelectedFloatingUI;
class FillBarUI;

/// An element arrives on the next frame, unless its target or the owner of `onLoaded` has gone by then.
class FloatingUIRoot : public Component {
public:
    template <class T>
    using OnLoaded = std::type_identity_t<Callback<Ref<T>>>;

    Ref<Qel::Canvas> Canvas;
    /// Without one, the main camera.
    Ref<Camera> MainCamera;
    /// What of the interface stands over the map while it shows, such as the bottom bar: a bubble moves out from under
    /// it, so that it stays in sight and in reach.
    std::vector<Ref<SceneObject>> Covers;
    /// Rows and columns of such controls, such as the side menus and the balances: each of their parts that shows
    /// covers what it takes, and the room between them is the map's.
    std::vector<Ref<SceneObject>> CoveringGroups;

    /// Instance throws outside the base, and Find gives null. A second root removes itself.
    static FloatingUIRoot& Instance();
    static FloatingUIRoot* Find();

    template <std::derived_from<BaseFloatingUI> T>
    void ShowFloatingUI(SceneObject& target, OnLoaded<T> onLoaded)
    {
        Create<T>(target, std::move(onLoaded), [](T&) {});
    }

    void ShowFloatingProgressBar(SceneObject& target, std::shared_ptr<Base::BaseBuilding> building,
                                 OnLoaded<FillBarUI> onLoaded);
    void ShowBuildingCombinedNotification(SceneObject& target, OnLoaded<BuildingCombinedNotificationUI> onLoaded);
    void ShowBuildingActionNotification(SceneObject& target, Base::BuildingNotificationType icon, bool showLock,
                                        Ref<ClickHandler> clickHandler, OnLoaded<BuildingActionCompletedUI> onLoaded);
    void ShowBuildingLevelUI(SceneObject& target, Ref<Base::BuildingSlot> buildingSlot, Audio::AmbientType ambient,
                             Callback<> onCollectedClicked = {}, Callback<> onClosed = {},
                             OnLoaded<BuildingSelectedFloatingUI> onLoaded = {});

    /// Where an element that takes up `extent` round its anchor stands when its target lies at `onTarget`, both in
    /// the canvas's units from its centre: moved the shortest way out from under the covers that it meets, on the
    /// canvas, and from under the buttons of a building's open controls. One that is off the canvas already, or finds
    /// no room, stays where it is.
    Vec2 OutFromUnderCovers(Vec2 onTarget, const Rect& extent) const;

    /// Asks the last building panel that was shown, while it exists.
    SceneObject* GetObjectForTutorial(std::string_view stepID, std::string_view highlightID) const;

    void OnCreated() override;

private:
    template <class T, class SetUp>
    void Create(SceneObject& target, OnLoaded<T> onLoaded, SetUp setUp)
    {
        const auto spawn = [this, focus = Ref<SceneObject>(target), onLoaded, setUp](const Template<T>& recipe) {
            if (!focus || (onLoaded.GetFunction() && !onLoaded)) {
                return;
            }
            const Ref<T> element = recipe.Instantiate(*this);
            element->BaseFloatingUI::Init(*Canvas, MainCamera, *focus);
            setUp(*element);
            onLoaded(element);
        };
        AddressableLoader::Load<T>(T::Address, {*this, spawn});
    }

    Ref<BuildingSelectedFloatingUI> LastFloatingUIOpened;
};

/// A canvas of its own, for the top of the base scene.
Node BuildTemplate(FloatingUIRoot& root);

} // namespace Qel::UI
