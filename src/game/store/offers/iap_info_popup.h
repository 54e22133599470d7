// Shows one offer in detail, to be bought or as it was just granted: a backdrop and a block chosen by the offer (its
// title, picture, what it gives, its time left), its description and its buy button.
#pragma once

#include "foundation/bus.h"
#include "foundation/callback.h"
#include "foundation/geometry.h"
#include "game/events/store_events.h"
#include "game/ui/popups/base_popup_ui.h"
#include "game/ui/widgets/tooltip_root.h"

#include <memory>
#include <string>

namespace Qel::GameData {
struct IAPData;
struct IAPRewardData;
} // namespace Qel::GameData
namespace Qel::Localization {
class LocalizedText;
}

namespace Qel::UI {

class IAPCostDisplay;
class IIAPInfoContent;

/// One at a time: a second Create sets up the open one.
class IAPInfoPopup : public BasePopupUI, public StandardTooltipRoot {
public:
    static constexpr std::string_view Address = "UI/IAPShop/IAPInfoPopup";

    struct Request {
        std::string IapID;
        Callback<> OnBuyClicked = {};
        /// Runs once the popup is there. A purchase grants its levels in it, so it must never be dropped.
        Callback<> OnCreate = {};
        bool IsPurchased = false;
        /// Closing it then publishes LoginPopupsShown.
        bool ShownOnLogin = false;
        /// From the shop; the others leave room for the base's bars, and hide its bottom bar meanwhile.
        bool ShowFullScreen = false;
        /// Null for the offer's own contents.
        std::shared_ptr<GameData::IAPRewardData> Reward = {};
    };

    /// Insets of Root when the popup is not full screen.
    Vec2 PopupOffsetMin{0, 0};
    Vec2 PopupOffsetMax{0, 0};
    Ref<SceneObject> Root;
    /// Where the backdrop and the block go.
    Ref<SceneObject> ContentRoot;
    Ref<IAPCostDisplay> BuyButton;
    Ref<SceneObject> PurchasedMark;
    Ref<Localization::LocalizedText> Description;
    /// The ribbon's, which the block takes as its own title.
    Ref<Localization::LocalizedText> Title;

    /// An unknown offer or reward opens nothing, but still runs OnCreate and, at login, ends the chain.
    static void Create(const Request& request);

    void Init(const Request& request);
    using BasePopupUI::Init;
    void OnPurchased();
    void BuyClicked();
    bool Hide(bool forceClose) override;

    const std::shared_ptr<GameData::IAPData>& GetOffer() const { return IAP; }
    bool GetIsPurchased() const { return IsPurchased; }
    /// Null until the block has come, and for a block without one.
    IIAPInfoContent* GetContent() const;

private:
    void SpawnContent(const std::string& address, std::shared_ptr<const GameData::IAPRewardData> reward);
    void OnContentSpawned(Ref<SceneObject> content, std::shared_ptr<const GameData::IAPRewardData> reward);
    void ClearContent();

    std::shared_ptr<GameData::IAPData> IAP;
    Callback<> OnBuy;
    bool IsPurchased = false;
    bool ShownOnLogin = false;
    bool IsFullScreen = false;
    Ref<SceneObject> Background;
    Ref<SceneObject> ContentInstance;
    /// Each Init counts up, so that a block that comes after a later Init is dropped.
    int Generation = 0;
};

Node BuildTemplate(IAPInfoPopup& popup);

} // namespace Qel::UI
