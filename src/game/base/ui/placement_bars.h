// The bars that take the bottom bar's place while the player places a new building or moves one.
#pragma once

#include "game/ui/popups/base_ui.h"
#include "game/ui/popups/base_ui_loader.h"

namespace Qel {
class Image;
class RectTransform;
} // namespace Qel

namespace Qel::Events {
struct ShowPlaceBuildingUI;
}

namespace Qel::Localization {
class LocalizedText;
}

namespace Qel::UI {

/// Names the building being placed, and offers to stop. The top bar hides meanwhile.
class PlaceBuildingUI : public BaseUI {
public:
    static constexpr std::string_view Address = "UI/PlaceBuildingUI";

    Ref<RectTransform> Root;
    Ref<Localization::LocalizedText> BuildingName;
    Ref<Image> BuildingIcon;

    void Init() override;
    void CleanUp() override;
    bool ShowTopUI() override { return false; }

    void OnBuildingUIShown(const Events::ShowPlaceBuildingUI& eventData);
    void StopBuilding();

private:
    Subscription ShowBuildingUIListener;
};

/// Keeps the building where it was dropped, or puts it back.
class MoveBuildingUI : public BaseUI {
public:
    static constexpr std::string_view Address = "UI/MoveBuildingUI";

    Ref<RectTransform> Root;

    void Init() override;
    bool ShowTopUI() override { return false; }

    void Confirm();
    void Cancel();
};

class PlaceBuildingUIProxy : public BaseUILoader<PlaceBuildingUI> {};
class MoveBuildingUIProxy : public BaseUILoader<MoveBuildingUI> {};

Node BuildTemplate(PlaceBuildingUI& bar);
Node BuildTemplate(MoveBuildingUI& bar);

} // namespace Qel::UI
