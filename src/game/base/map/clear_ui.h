// The offer to clear a locked district, raised over the point where it was tapped.
#pragma once

#include "game/economy/currency/currency_manager.h"
#include "game/ui/popups/base_ui.h"
#include "game/ui/popups/base_ui_loader.h"

namespace Qel {
class Camera;
class Canvas;
} // namespace Qel
namespace Qel::Localization {
class LocalizedText;
}
namespace Qel::Base {
class District;
}

namespace Qel::UI {

class MultiCurrencyDisplayUI;

/// Shows the price when the district can be cleared now, or else why not: a neighbour still to clear, or a council
/// too low. The price follows the purse while it shows.
class ClearUI : public BaseUI {
public:
    static constexpr std::string_view Address = "UI/ClearDistrict";

    Ref<SceneObject> Button;
    Ref<MultiCurrencyDisplayUI> MultiCurrencyDisplayUI;
    Ref<Localization::LocalizedText> CouncilTooLevelText;
    Ref<SceneObject> NeighborNotClearedText;
    Ref<Qel::Canvas> Canvas;
    Ref<Qel::Camera> Camera;

    void Init() override;
    void ClearClicked();
    void CleanUp() override;
    void OnDisabled() override;

private:
    void OnShow(Ref<Base::District> district, Vec3 position, bool useWorldPos);
    void ShowCosts();
    bool CouncilSuffices() const;

    Subscription ShowListener;
    Subscription HideListener;
    Subscription CurrencyListener;
    Ref<Base::District> SelectedDistrict;
    Currency::CurrencyAmounts ClearCosts;
};

Node BuildTemplate(ClearUI& offer);

/// Stands on the base's own canvas and hands it, and the camera, to the offer it loads.
class ClearUIProxy : public BaseUILoader<ClearUI> {
public:
    Ref<Qel::Canvas> Canvas;
    /// Without one, the main camera.
    Ref<Qel::Camera> Camera;

    /// It stands on its own, with no heads-up display to set it up.
    void Start() override { Init(); }

protected:
    void OnTemplateLoaded(ClearUI& offer) override
    {
        offer.Canvas = Canvas;
        offer.Camera = Camera;
    }
};

/// The canvas of the offer, over the map and under the heads-up display.
Node BuildTemplate(ClearUIProxy& proxy);

} // namespace Qel::UI
