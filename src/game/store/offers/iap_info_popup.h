// Shows one offer in detail, to be bought or as it was just granted: its picture, what it holds, its time left and its
// buy button.
#pragma once

#include "foundation/bus.h"
#include "foundation/callback.h"
#include "game/events/store_events.h"
#include "game/ui/popups/base_popup_ui.h"

#include <memory>
#include <string>

namespace Qel {
class Image;
class Text;
} // namespace Qel
namespace Qel::GameData {
struct IAPData;
struct IAPRewardData;
} // namespace Qel::GameData
namespace Qel::Localization {
class LocalizedText;
}

namespace Qel::UI {

class IAPCostDisplay;
class LootboxAnimationController;

/// One thing that the offer gives: its picture and, for a currency, how much.
class IAPInfoRewardUI : public Component {
public:
    Ref<Image> Icon;
    Ref<Text> Amount;
};

Node BuildTemplate(IAPInfoRewardUI& tile);

/// One at a time: a second Create sets up the open one.
class IAPInfoPopup : public BasePopupUI {
public:
    static constexpr std::string_view Address = "UI/Popups/IAPInfoPopup";

    struct Request {
        std::string IapID;
        Callback<> OnBuyClicked = {};
        /// Runs once the popup is there. A purchase grants its levels in it, so it must never be dropped.
        Callback<> OnCreate = {};
        bool IsPurchased = false;
        /// Closing it then publishes LoginPopupsShown.
        bool ShownOnLogin = false;
        bool ShowFullScreen = false;
        /// Null for the offer's own contents.
        std::shared_ptr<GameData::IAPRewardData> Reward = {};
    };

    Ref<Localization::LocalizedText> Title;
    Ref<Localization::LocalizedText> Description;
    Ref<Image> Icon;
    Ref<LootboxAnimationController> LootboxIcon;
    Ref<SceneObject> RewardParent;
    Ref<IAPCostDisplay> BuyButton;
    Ref<SceneObject> BuyRoot;
    Ref<SceneObject> PurchasedMark;
    /// The time left of the timed offer on show; its one value is the time.
    Ref<Localization::LocalizedText> TimerText;
    Ref<SceneObject> TimerRoot;

    /// An unknown offer or reward opens nothing, but still runs OnCreate and, at login, ends the chain.
    static void Create(const Request& request);

    void Init(const Request& request);
    using BasePopupUI::Init;
    void OnPurchased();
    void BuyClicked();
    bool Hide(bool forceClose) override;

    const std::shared_ptr<GameData::IAPData>& GetOffer() const { return IAP; }
    bool GetIsPurchased() const { return IsPurchased; }

private:
    void SpawnRewards(const GameData::IAPRewardData& reward);
    void AddTile(const std::string& icon, const std::string& amount);
    void TickTimer();

    std::shared_ptr<GameData::IAPData> IAP;
    Callback<> OnBuy;
    bool IsPurchased = false;
    bool ShownOnLogin = false;
    Subscription TimerTick;
};

Node BuildTemplate(IAPInfoPopup& popup);

} // namespace Qel::UI
