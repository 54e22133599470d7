/*
 * Fills the block inside an offer's page and plays its answer to a purchase. SetContent hands the
 * offer to the picture, then the rewards, then the further pieces, and OnPurchased later walks the
 * same parts in the same order. The picture keeps the offer and whether it is bought, because its
 * image arrives later and a hero's info button asks for both. The timers close the page through
 * PopupRoot, while that button reaches the page through its block. SetContent has to come first,
 * since the parts know nothing of the offer until then.
 */
#include "game/store/offers/iap_info_content.h"

#include "engine/motion/tweens.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "game/core/localization/localized_text.h"
#include "game/economy/rewards/lootbox_manager.h"
#include "game/economy/rewards/lootbox_open_sequence_popup.h"
#include "game/gamedata/game_data_holder.h"
#include "game/gamedata/hero_data.h"
#include "game/gamedata/iap_data.h"
#include "game/gamedata/iap_reward_data.h"
#include "game/gamedata/iap_reward_roll_info.h"
#include "game/gamedata/item_data.h"
#include "game/gamedata/lootbox_data.h"
#include "game/heroes/hero/hero_manager.h"
#include "game/heroes/screens/hero_popup.h"
#include "game/store/iap/iap_manager.h"
#include "game/store/iap_reward_tooltip_data.h"
#include "game/store/offers/iap_info_popup.h"
#include "game/store/offers/iap_info_rewards.h"
#include "game/store/shop_entry_ui_widgets.h"
#include "game/ui/layout/rect_transform_extensions.h"
#include "game/ui/popups/popup_root.h"
#include "game/ui/widgets/image_loading.h"

#include <algorithm>

namespace Qel::UI {

using GameData::IAPType;

// The pieces

void IAPInfoContentOfferTimer::Setup(const GameData::IAPData& iap, const GameData::IAPRewardData&, bool isPurchased)
{
    // There may be no timed offer running, so this is tested before StartTime is read from it
    // below.
    const auto& current = IAP::IAPManager::Instance().CurrentTimedOffer;
    const bool shown = !isPurchased && iap.Type == IAPType::TimedOffer && current;
    GetObject().SetActive(shown);
    if (!shown) {
        return;
    }
    Timer->OnTimerEnd = {*this, &IAPInfoContentOfferTimer::OnTimerEnd};
    // The end is the running offer's start plus the record's Duration in seconds: a start at
    // 12:00:00 with 3600 ends at 13:00:00.
    Timer->Setup(current->StartTime.AddSeconds(iap.Duration));
}

void IAPInfoContentOfferTimer::OnTimerEnd()
{
    // The offer is over, and nothing on the page can be bought any more.
    PopupRoot::Instance().GoBack();
}

void IAPInfoContentOfferTimer::OnPurchased()
{
    GetObject().SetActive(false);
}

void IAPInfoContentEventTimer::Setup(const GameData::IAPData&, const GameData::IAPRewardData&, bool isPurchased)
{
    GetObject().SetActive(!isPurchased);
    // Unlike the offer's timer, this one is given no end time here, only what to call when the
    // event ends.
    Timer->OnEventEnd = {*this, &IAPInfoContentEventTimer::OnEventEnd};
}

void IAPInfoContentEventTimer::OnEventEnd()
{
    PopupRoot::Instance().GoBack();
}

void IAPInfoContentEventTimer::OnPurchased()
{
    GetObject().SetActive(false);
}

void IAPInfoContentItemEffect::Setup(const GameData::IAPData&, const GameData::IAPRewardData& reward, bool)
{
    GetObject().SetActive(!reward.Items.empty());
    // Calling front() on an empty list is undefined, so an offer without items hides the piece and
    // stops here.
    if (reward.Items.empty()) {
        return;
    }
    const IAPItemRewardTooltipData item(reward.Items.front());
    // The item's record can be null, and then an empty key stands in for its effect text.
    EffectText->ChangeKeyAndValues(item.Item ? item.Item->EffectPreview : "", item.GetSubtitleValues());
}

// The picture

void IAPInfoContentIcon::SetIcon(IAPRecord iap, IAPReward reward, bool isPurchased)
{
    IAP = std::move(iap);
    Reward = std::move(reward);
    IsPurchased = isPurchased;
    // Read from the fields, since the parameters have been moved from. The call is virtual, which
    // lets a hero's picture choose another address.
    const std::string address = GetIconAddress(*IAP, *Reward);
    // The image stays off until OnIconLoaded has sized it. With an empty address nothing is
    // loaded, so it stays off, and the halo with it.
    Icon->SetEnabled(false);
    if (IconParticles) {
        IconParticles->SetActive(!address.empty());
    }
    if (!address.empty()) {
        LoadInto(*Icon, address, {*this, &IAPInfoContentIcon::OnIconLoaded});
    }
}

void IAPInfoContentIcon::OnIconLoaded()
{
    // This has to come before the fit below, which takes the size delta set here as the picture's
    // native size.
    RectTransformExtensions::SetNativePixelSize(*Icon);
    Icon->SetEnabled(true);
    // Reached when the offer was already bought at setup, or was bought while the picture was
    // still loading.
    if (IsPurchased) {
        DoIconPurchasedAnimation();
    }
    RectTransform& rect = Icon->GetRectTransform();
    rect.SetSizeDelta(FitIconSize(rect.GetSizeDelta(), MinIconSize, MaxIconSize));
}

Vec2 IAPInfoContentIcon::FitIconSize(Vec2 native, Vec2 least, Vec2 most)
{
    // The divisions below need sides above zero, so other sizes come back unchanged.
    if (native.x <= 0 || native.y <= 0) {
        return native;
    }
    // Within both bounds where the picture's shape allows, and never stretched out of it.
    const float shrink = std::min({1.f, most.x / native.x, most.y / native.y});
    // Growth follows the side that needs more of it, and the most then caps it. With bounds of 160
    // and 360, a picture of 80 by 200 wants 2 for its width but its height allows 1.8, so it
    // becomes 144 by 360. One of 720 by 360 has a shrink of 0.5 and becomes 360 by 180.
    const float grow = std::max({1.f, least.x / native.x, least.y / native.y});
    const float scale = shrink < 1 ? shrink : std::min({grow, most.x / native.x, most.y / native.y});
    return native * scale;
}

std::string IAPInfoContentIcon::GetIconAddress(const GameData::IAPData& iap, const GameData::IAPRewardData&) const
{
    return iap.IconNotCropped.empty() ? iap.Icon : iap.IconNotCropped;
}

void IAPInfoContentIcon::DoIconPurchasedAnimation()
{
    // Kept for later readers: OnIconLoaded plays the jump again if the picture is still on its
    // way, and a hero's info button switches to the owned hero.
    IsPurchased = true;
    Tweens::PunchScale(Icon->GetObject(), IconPurchaseAnimationScale, IconPurchaseAnimationDuration, 1, 0);
    if (IconParticles && IconParticles->IsActiveInHierarchy()) {
        Tweens::PunchScale(*IconParticles, IconPurchaseAnimationScale, IconPurchaseAnimationDuration, 1, 0);
    }
}

std::string IAPInfoContentHeroIcon::GetIconAddress(const GameData::IAPData& iap,
                                                   const GameData::IAPRewardData& reward) const
{
    if (!reward.Heroes.empty()) {
        // A hero that the manager does not know falls through to the offer's own picture.
        if (const auto hero = Hero::HeroManager::Instance().GetHero(reward.Heroes.front()->GetId())) {
            return hero->GetIdlePoseSprite();
        }
    }
    return IAPInfoContentIcon::GetIconAddress(iap, reward);
}

void IAPInfoContentHeroIcon::InfoButtonClicked()
{
    if (!Reward || Reward->Heroes.empty()) {
        return;
    }
    const auto& hero = Reward->Heroes.front();
    // Once bought, the button shows the player's own hero, without a sell button. If the hero is
    // not owned after all, the click does nothing.
    if (IsPurchased) {
        const Hero::HeroManager& heroes = Hero::HeroManager::Instance();
        if (heroes.HasHero(hero->GetId())) {
            PopupRoot::Instance().Open<HeroPopup>({[](HeroPopup& popup, std::shared_ptr<Hero::BaseHero> shown) {
                                                       popup.Init(std::move(shown), /*isSellButtonShown*/ false,
                                                                  nullptr);
                                                   },
                                                   heroes.GetHeroInstance(hero->GetId())},
                                                  /*isParentHidden*/ true);
        }
        return;
    }
    // Before the purchase, the hero's page gets this page's BuyClicked, so buying from there
    // passes the same checks as the page's own button.
    const Ref<IAPInfoPopup> page = Content ? Content->GetParentPopup() : nullptr;
    if (page && page->GetOffer()) {
        HeroPopup::OpenForStoreOffer(hero, {*page, &IAPInfoPopup::BuyClicked}, page->GetOffer());
    }
}

// The block

void IAPInfoContentBase::SetContent(IAPRecord iap, IAPReward reward, bool isPurchased, Ref<UITooltip> tooltip,
                                    Ref<IAPInfoPopup> parentPopup)
{
    ParentPopup = std::move(parentPopup);
    Title->ChangeKey(iap->Title);
    if (Icon) {
        // Icon and rewards record are copied in here rather than moved, because the rewards and
        // the pieces below still read them.
        Icon->SetIcon(iap, reward, isPurchased);
    }
    if (RewardsDisplay) {
        RewardsDisplay->SpawnRewards(*reward, isPurchased, std::move(tooltip));
    }
    for (const Ref<IAPInfoComponent>& component : InfoComponents) {
        component->Setup(*iap, *reward, isPurchased);
    }
}

void IAPInfoContentBase::OnPurchased()
{
    if (Icon) {
        Icon->DoIconPurchasedAnimation();
    }
    if (RewardsDisplay) {
        RewardsDisplay->OnPurchased();
    }
    for (const Ref<IAPInfoComponent>& component : InfoComponents) {
        component->OnPurchased();
    }
}

void IAPInfoLootboxContent::SetContent(IAPRecord iap, IAPReward reward, bool isPurchased, Ref<UITooltip> tooltip,
                                       Ref<IAPInfoPopup> parentPopup)
{
    // A second hold on the record, since `reward` is moved into the base call and the chest is
    // looked up after it.
    const IAPReward kept = reward;
    // The base writes the offer's title, so it must run before the chest's title replaces it.
    IAPInfoContentBase::SetContent(std::move(iap), std::move(reward), isPurchased, std::move(tooltip),
                                   std::move(parentPopup));
    const auto& lootboxes = IAP::LootboxManager::Instance().Lootboxes;
    // The first id with a known chest wins: of "a" and "b" with only "b" known, "b" is shown. With
    // none known, the offer's title stays and no skin is set.
    const auto found =
        std::ranges::find_if(kept->LootboxIds, [&](const std::string& id) { return lootboxes.contains(id); });
    if (found != kept->LootboxIds.end()) {
        const GameData::LootboxData& lootbox = *lootboxes.at(*found);
        LootboxIcon->SetSkin(lootbox.Icon);
        Title->ChangeKey(lootbox.Title);
    }
}

} // namespace Qel::UI
