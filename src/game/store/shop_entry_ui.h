// One offer of the shop as a card: its picture, name, what it holds, a badge, a discount, and the way to buy it.
#pragma once

#include "engine/scene/node.h"
#include "foundation/callback.h"
#include "foundation/owner.h"

#include <memory>
#include <string>

namespace Qel {
class Image;
class Text;
} // namespace Qel
namespace Qel::GameData {
struct IAPData;
}
namespace Qel::Localization {
class LocalizedText;
class MultiKeyLocalizedText;
} // namespace Qel::Localization

namespace Qel::UI {

class IAPCostDisplay;
class LootboxAnimationController;

/// The card takes the look of its offer's kind: a bundle lists its currencies, an offer pack its description, the
/// timed offer its time left, an event pack its item count; a chest and the offer wall say nothing more.
class ShopEntryUI : public Component {
public:
    static constexpr std::string_view Address = "UI/Shop/ShopUIEntry";
    /// In seconds.
    static constexpr float DiscountTickTime = 1;
    /// Pairs of currencies on one line of a bundle's description.
    static constexpr int MaxResourcesInRow = 2;

    Ref<Image> Icon;
    /// A chest's offer names the rig's skin in place of a picture.
    Ref<LootboxAnimationController> LootboxIcon;
    Ref<Localization::LocalizedText> TitleText;
    Ref<SceneObject> SubTextGO;
    Ref<Localization::LocalizedText> SubText;
    /// A bundle's currencies, in place of SubText.
    Ref<Localization::MultiKeyLocalizedText> BundleText;
    Ref<SceneObject> InfoButton;
    Ref<SceneObject> Badge;
    Ref<Localization::LocalizedText> BadgeText;
    /// The countdown of a discount, in place of the plain badge.
    Ref<SceneObject> TimedBadge;
    Ref<Localization::LocalizedText> TimedBadgeText;
    Ref<SceneObject> DiscountArea;
    Ref<Text> DiscountText;
    Ref<IAPCostDisplay> CostDisplay;
    /// After a confirmed purchase; the shop removes an entry that is bought out.
    Callback<> OnPurchaseConfirmed;

    /// An id that names no offer hides the card. It may be called again for another offer.
    void Setup(std::string_view offerId);
    void OnBuyClicked();
    void OnConfirmPurchase();
    void OnInfoButtonClicked();

    const std::string& GetOfferId() const { return OfferId; }
    const std::shared_ptr<GameData::IAPData>& GetOffer() const { return Offer; }

    static bool ShouldShowInfoButton(const GameData::IAPData& offer);
    /// "-20%" for a price of 80 instead of 100.
    static std::string GetCurrencyDiscountText(int price, int discountPrice);

private:
    void ShowBadge();
    void ShowDiscount();
    void SetCostDisplay();
    void SetSubtext();
    void DiscountTick();
    void TimedBadgeTick();
    void LogPreviewAnalytics() const;

    std::string OfferId;
    std::shared_ptr<GameData::IAPData> Offer;
    bool IsOnDiscount = false;
    bool IsResourceCost = false;
    Subscription DiscountTicker;
    Subscription SubtextTicker;
};

Node BuildTemplate(ShopEntryUI& entry);

} // namespace Qel::UI
