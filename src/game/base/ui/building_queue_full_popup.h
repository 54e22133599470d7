// The two confirmations of the construction queue: that the builders are busy, with the offer to finish a
// construction for gems, and that a running construction is to be cancelled for its refund.
#pragma once

#include "foundation/callback.h"
#include "game/ui/popups/base_popup_ui.h"

#include <array>
#include <memory>

namespace Qel {
class Image;
}

namespace Qel::Base {
class BaseBuilding;
class BuildingSlot;
} // namespace Qel::Base

namespace Qel::Events {
struct OnBuildDone;
}

namespace Qel::Localization {
class LocalizedText;
}

namespace Qel::UI {

class GenericButton;

/// Its prices are those of the moment it opened. Any construction that ends meanwhile closes it.
class BuildingQueueFullPopup : public BasePopupUI {
public:
    static constexpr std::string_view Address = "UI/Popups/BuildingQueueFullPopup";
    /// The finish-all button's index.
    static constexpr int AllConstructions = -1;

    /// One row for each place of the queue.
    struct BuildingQueueBuildingUI {
        Ref<Localization::LocalizedText> HeaderText;
        Ref<Localization::LocalizedText> ButtonPriceText;
        Ref<Image> BuildingImage;
        Ref<GenericButton> Button;
    };

    std::array<BuildingQueueBuildingUI, 2> BuildingUIs;
    Ref<Localization::LocalizedText> PriceTextAll;
    /// Tries again what found the queue busy.
    Callback<> OnPayToFinish;

    void Init() override;
    void Setup(Callback<> onPayToFinish) { OnPayToFinish = std::move(onPayToFinish); }
    void RefreshButtonTexts();
    /// A row's index, or AllConstructions.
    void PayToFinish(int index);
    void CompleteBuilding(const std::shared_ptr<Base::BaseBuilding>& building);
    void OnBuildingDone(const Events::OnBuildDone& message);
};

class CancelUpgradePopup : public BasePopupUI {
public:
    static constexpr std::string_view Address = "UI/Popups/CancelUpgradePopup";

    Ref<Localization::LocalizedText> HeaderText;
    Ref<Localization::LocalizedText> DescText;
    /// One value: the refund.
    Ref<Localization::LocalizedText> PriceText;
    std::string UpgradeHeaderKey;
    std::string UpgradeDescKey;
    std::string BuildingHeaderKey;
    std::string BuildingDescKey;

    /// `isForBuildingUpgrade` for a building above its first level.
    void Setup(Ref<Base::BuildingSlot> slotToCancel, Callback<> onCancel, bool isForBuildingUpgrade);
    void CacelUpgrade();
    void BuildDoneCallback(const Events::OnBuildDone& message);

private:
    Ref<Base::BuildingSlot> SlotToCancel;
    Callback<> OnCancel;
    Subscription BuildDoneListener;
};

Node BuildTemplate(BuildingQueueFullPopup& popup);
Node BuildTemplate(CancelUpgradePopup& popup);

} // namespace Qel::UI
