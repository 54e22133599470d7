// Owns the base's heads-up display: the top bar, and one lower widget at a time (the bottom bar, the bar of a
// district being cleared, the placement and move bars, or the selected building's panel).
#pragma once

#include "engine/scene/component.h"
#include "foundation/ordered_map.h"
#include "game/ui/popups/base_ui.h"

namespace Qel::UI {

class TopBarUI;

class BaseBuilderRootUI : public Component {
public:
    enum class UIType { Clear = 1, BottomBar, PlaceBuilding, SelectedBuilding, MoveBuilding };

    using WidgetDictionary = OrderedMap<UIType, Ref<BaseUI>>;

    WidgetDictionary AllUIWidgets;
    Ref<TopBarUI> TopUI;

    /// Null outside the base.
    static BaseBuilderRootUI* Find();

    /// Hides the active widget and shows this one; null, and nothing changed, for a type it does not hold.
    BaseUI* ShowUIWidget(UIType type);
    void HideActiveWidget();
    /// For popups that cover the whole base: the widget is hidden but stays the active one.
    void HideUI();
    void ShowUI();
    /// Whether the base camera may pan and zoom.
    bool CanMoveCamera() const;

    void OnCreated() override;
    void Start() override;
    void OnDestroyed() override;

private:
    Ref<BaseUI> ActiveWidget;
    bool IsInstance = false;
};

} // namespace Qel::UI
