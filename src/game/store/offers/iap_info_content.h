// The part of an offer's page that its kind chooses: its title, its picture, what it gives, and further pieces such as
// its time left. The offer names its block by address (`InfoPopupContentPrefab`), and the block is made when the page
// opens.
#pragma once

#include "engine/scene/template.h"
#include "foundation/geometry.h"
#include "foundation/owner.h"
#include "game/economy/currency_type.h"

#include <memory>
#include <string>
#include <vector>

namespace Qel {
class Catalogue;
class Image;
} // namespace Qel
namespace Qel::GameData {
struct IAPData;
struct IAPRewardData;
} // namespace Qel::GameData
namespace Qel::Localization {
class LocalizedText;
}

namespace Qel::UI {

class IAPInfoContentRewards;
class IAPInfoPopup;
class LootboxAnimationController;
class ShopEntryEventTimer;
class ShopTimedBadgeUI;
class UITooltip;

using IAPRecord = std::shared_ptr<const GameData::IAPData>;
using IAPReward = std::shared_ptr<const GameData::IAPRewardData>;

/// What the page asks of its block.
class IIAPInfoContent {
public:
    virtual void SetContent(IAPRecord iap, IAPReward reward, bool isPurchased, Ref<UITooltip> tooltip,
                            Ref<IAPInfoPopup> parentPopup) = 0;
    /// The offer has been bought while the page showed it.
    virtual void OnPurchased() = 0;

protected:
    ~IIAPInfoContent() = default;
};

/// One further piece of a block.
class IAPInfoComponent : public Component {
public:
    virtual void Setup(const GameData::IAPData& iap, const GameData::IAPRewardData& reward, bool isPurchased) = 0;
    virtual void OnPurchased() {}
};

/// The time left of the timed offer on show; when it runs out the page closes. Not shown once it is bought.
class IAPInfoContentOfferTimer : public IAPInfoComponent {
public:
    Ref<ShopTimedBadgeUI> Timer;

    void Setup(const GameData::IAPData& iap, const GameData::IAPRewardData& reward, bool isPurchased) override;
    void OnPurchased() override;

private:
    void OnTimerEnd();
};

/// The time left of the event that the offer belongs to; when it ends the page closes.
class IAPInfoContentEventTimer : public IAPInfoComponent {
public:
    Ref<ShopEntryEventTimer> Timer;

    void Setup(const GameData::IAPData& iap, const GameData::IAPRewardData& reward, bool isPurchased) override;
    void OnPurchased() override;

private:
    void OnEventEnd();
};

/// What the offer's first item does, with the ranges of its stats.
class IAPInfoContentItemEffect : public IAPInfoComponent {
public:
    Ref<Localization::LocalizedText> EffectText;

    void Setup(const GameData::IAPData& iap, const GameData::IAPRewardData& reward, bool isPurchased) override;
};

/// The offer's picture, within a least and a most size. It jumps when the offer is bought.
class IAPInfoContentIcon : public Component {
public:
    Ref<Image> Icon;
    Ref<SceneObject> IconParticles;
    Vec3 IconPurchaseAnimationScale{0.25f, 0.25f, 0};
    /// In seconds.
    float IconPurchaseAnimationDuration = 0.4f;
    Vec2 MinIconSize{160, 160};
    Vec2 MaxIconSize{360, 360};

    void SetIcon(IAPRecord iap, IAPReward reward, bool isPurchased);
    void DoIconPurchasedAnimation();

    /// The picture's size within the bounds, keeping its shape: a picture too large for the most shrinks to fit, one
    /// smaller than the least grows as far as the most allows.
    static Vec2 FitIconSize(Vec2 native, Vec2 least, Vec2 most);

protected:
    virtual std::string GetIconAddress(const GameData::IAPData& iap, const GameData::IAPRewardData& reward) const;

    IAPRecord IAP;
    IAPReward Reward;
    bool IsPurchased = false;

private:
    void OnIconLoaded();
};

class IAPInfoContentBase;

/// A hero bundle shows its first hero standing, and a button to that hero's page.
class IAPInfoContentHeroIcon : public IAPInfoContentIcon {
public:
    Ref<IAPInfoContentBase> Content;

    void InfoButtonClicked();

protected:
    std::string GetIconAddress(const GameData::IAPData& iap, const GameData::IAPRewardData& reward) const override;
};

class IAPInfoContentBase : public Component, public IIAPInfoContent {
public:
    Ref<Localization::LocalizedText> Title;
    /// These two may be absent.
    Ref<IAPInfoContentIcon> Icon;
    Ref<IAPInfoContentRewards> RewardsDisplay;
    std::vector<Ref<IAPInfoComponent>> InfoComponents;

    void SetContent(IAPRecord iap, IAPReward reward, bool isPurchased, Ref<UITooltip> tooltip,
                    Ref<IAPInfoPopup> parentPopup) override;
    void OnPurchased() override;

    const Ref<IAPInfoPopup>& GetParentPopup() const { return ParentPopup; }

protected:
    Ref<IAPInfoPopup> ParentPopup;
};

/// A chest's block shows the chest itself, with its own name.
class IAPInfoLootboxContent : public IAPInfoContentBase {
public:
    Ref<LootboxAnimationController> LootboxIcon;

    void SetContent(IAPRecord iap, IAPReward reward, bool isPurchased, Ref<UITooltip> tooltip,
                    Ref<IAPInfoPopup> parentPopup) override;
};

/// The blocks of every kind of offer and the pages' backdrop, under their addresses.
void AddOfferInfoTemplates(Catalogue& catalogue);

} // namespace Qel::UI
