/*
 * Runs the item workshop screen, where each card shows one entry of the building's slots and the
 * screen offers skips for all of them. UpdateSlots hands the entries to the cards by position, and
 * a card with unfinished work then ticks until the building reports the upgrade done. Speeding up
 * works by moving an entry's start time back, so the same test covers waiting, ads and gems.
 * Claims and newly chosen items go to the building first, and the cards are then filled from it
 * again. Cards need their building and screen references before they are set up with an entry.
 */
#include "game/base/ui/item_crafting_ui.h"

#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "foundation/numbers.h"
#include "game/base/buildings/building_manager.h"
#include "game/base/buildings/item_crafting_building.h"
#include "game/core/audio/audio_manager.h"
#include "game/core/localization/localized_text.h"
#include "game/economy/ads/fyber_manager.h"
#include "game/economy/currency/contextual_offer_popup.h"
#include "game/economy/currency/currency_manager.h"
#include "game/gamedata/building_data.h"
#include "game/gamedata/configuration_data.h"
#include "game/gamedata/item_data.h"
#include "game/heroes/item/base_item.h"
#include "game/heroes/item/item_leveled_up_popup.h"
#include "game/heroes/screens/item_gallery_popup.h"
#include "game/ui/popups/popup_root.h"
#include "game/ui/settings/game_settings_holder.h"
#include "game/ui/settings/localization_keys.h"

#include <algorithm>

namespace Qel::UI {
namespace {

using Currency::CurrencyType;
using PurchaseType = CurrencyManager::PurchaseType;

} // namespace

// A card

void ItemCraftingSlotUI::Setup(Base::ItemEntry itemImproveInfo)
{
    CleanUp();
    ItemInformation = std::move(itemImproveInfo);
    // A null entry means a free slot, which needs neither the building nor a tick.
    if (!ItemInformation) {
        ShowFilled(false);
        return;
    }
    ShowFilled(true);
    const Item::BaseItem& item = *ItemInformation->Reference;
    ShowItem(item);
    ItemShortDescription->ChangeKeyAndValues(item.Data->EffectPreview,
                                             item.GetStatDisplayValue(item.Data->FirstStatType),
                                             item.GetStatDisplayValue(item.Data->SecondStatType));
    // Checked before any price or tick is set up, so a finished item goes straight to its
    // claimable look.
    if (CraftingBuilding->IsUpgradeDone(ItemInformation)) {
        OnDoneImproving();
        return;
    }
    UpdatePrice();
    InstantFinishArea->SetActive(true);
    NextLevelShield->SetActive(true);
    ItemStatArea->SetActive(false);
    DoneButton->SetActive(false);
    HealthbarText->ChangeKeyAndValues("timed.time_left", "");
    // Reads the start time anew on each call, so a start moved back by an ad shows in the next
    // time left. The tick keeps its own copy of this lambda, because it runs long after Setup has
    // returned.
    const auto remaining = [this] {
        return ItemInformation->Reference->GetUpgradeTimeRemaining(ItemInformation->StartTime, *CraftingBuilding);
    };
    StartProgressTick(
        static_cast<float>(item.GetCraftingDuration(*CraftingBuilding)), remaining,
        [this] { return CraftingBuilding->IsUpgradeDone(ItemInformation); },
        [this, remaining] {
            ShowTimeLeft(remaining());
            // The price follows the time left, and the screen's buttons are renewed with it
            // because they show the bulk price.
            UpdatePrice();
            if (CraftingUI) {
                CraftingUI->UpdateButtons();
            }
        },
        [this] { OnDoneImproving(); });
}

void ItemCraftingSlotUI::UpdatePrice()
{
    if (ItemInformation) {
        ShowPrice(CraftingBuilding->GetPremiumFinishCost(ItemInformation));
    }
}

void ItemCraftingSlotUI::OnDoneImproving()
{
    ShowDone(GameSettingsHolder::Instance().LocalizationKeys.ImprovedKey);
    // Setup hides the stats while the work is running, so they are brought back here.
    ItemStatArea->SetActive(true);
}

// False for a free card and for a finished one, so the skips for all cards pass over both.
bool ItemCraftingSlotUI::IsImprovingItem() const
{
    return ItemInformation && !CraftingBuilding->IsUpgradeDone(ItemInformation);
}

void ItemCraftingSlotUI::OpenItemSelection()
{
    ItemGalleryPopup::OpenForCraftingSelection(
        [card = Ref<ItemCraftingSlotUI>(*this)](std::shared_ptr<Item::BaseItem> item) {
            if (card) {
                card->OnItemSelected(item);
            }
        });
}

void ItemCraftingSlotUI::OnItemSelected(const std::shared_ptr<Item::BaseItem>& item)
{
    // The item is not put on this card directly. It goes to the building, and UpdateSlots then
    // shows it at whatever position it has there.
    CraftingBuilding->AddItemToImprove(item);
    if (CraftingUI) {
        CraftingUI->UpdateButtons();
        CraftingUI->UpdateSlots();
    }
}

// Needs an entry, which both callers make sure of. Moving the start back by the full duration
// leaves no time over: work of 600 seconds begun 100 seconds ago counts as 700 seconds old. The
// tick is stopped so that it does not bring up the finished look before the claim.
void ItemCraftingSlotUI::CompleteWithPremium()
{
    ItemInformation->SpeedUpType = "premium";
    ItemInformation->StartTime -=
        TimeSpan::FromSeconds(ItemInformation->Reference->GetCraftingDuration(*CraftingBuilding));
    StopTick();
    ShowFilled(false);
}

void ItemCraftingSlotUI::Complete()
{
    if (!ItemInformation || !CraftingBuilding->IsUpgradeDone(ItemInformation)) {
        return;
    }
    // Kept aside because claiming refills the cards, after which this one may hold another entry
    // or none, while the popup still needs the claimed one.
    const Base::ItemEntry claimed = ItemInformation;
    OnItemClaimed();
    PopupRoot::Instance().Open<ItemLeveledUpPopup>(
        {[](ItemLeveledUpPopup& popup, Base::ItemEntry entry) { popup.InitMultiple({std::move(entry)}); }, claimed},
        true);
}

void ItemCraftingSlotUI::OnItemClaimed()
{
    CraftingBuilding->CompleteSingle(ItemInformation);
    if (CraftingUI) {
        CraftingUI->UpdateButtons();
        CraftingUI->UpdateSlots();
    }
}

void ItemCraftingSlotUI::InstantFinish()
{
    if (!ItemInformation) {
        return;
    }
    const int cost = CraftingBuilding->GetPremiumFinishCost(ItemInformation);
    if (!ContextualOfferPopup::CanAffordOrOffer(CurrencyType::Premium, cost)) {
        return;
    }
    const Item::BaseItem& item = *ItemInformation->Reference;
    const std::string purchaseId = fmt::format("{}_levelup_{}1", item.ItemId, item.GetLevel());
    CurrencyManager::Instance().PayCurrency(CurrencyType::Premium, cost, PurchaseType::InstantUpgradeItem, purchaseId);
    CraftingBuilding->LogItemImprovementSpeedUpAnalytics("premium", /*bulkSpeedUp*/ false);
    // Must come before Complete, which returns without claiming unless the upgrade counts as done.
    CompleteWithPremium();
    Complete();
}

// Takes off a fixed time and may leave some over: with 900 seconds to go and a skip of 600, 300
// remain. The tick goes on and ends the work by itself.
void ItemCraftingSlotUI::CompleteAdWatch()
{
    ItemInformation->SpeedUpType = "ad";
    ItemInformation->StartTime -= TimeSpan::FromSeconds(GameData::Configuration().ItemCraftingAdSkipTime);
}

// The screen

void ItemCraftingUI::Setup(std::shared_ptr<Base::ItemCraftingBuilding> building)
{
    Building = std::move(building);
    Base::BuildingManager::SetDescription(*Building->Data, *DescriptionText, /*useLongDescription*/ false);
    HeaderText->ChangeValues(Building->GetImprovementCap());
    if (SkipWithAdLabelKey.empty()) {
        SetupAdLabel(GameData::Configuration().ItemCraftingAdSkipTime);
    }
    // Done before UpdateSlots, because a card with an entry asks its building at once whether the
    // upgrade is done.
    for (const Ref<ItemCraftingSlotUI>& card : Slots) {
        card->CraftingBuilding = Building;
        card->CraftingUI = *this;
    }
    UpdateButtons();
    UpdateSlots();
}

void ItemCraftingUI::Show()
{
    TimedActionPopup::Show();
    // The screen may be shown before Setup has given it a building, and Refresh would then read
    // through null.
    if (Building) {
        Refresh();
    }
}

void ItemCraftingUI::UpdateSlots()
{
    for (std::size_t i = 0; i < Slots.size(); ++i) {
        // Cards beyond the building's entries get null and turn free: with three cards and one
        // entry, the second and third are free.
        Slots[i]->Setup(i < Building->Slots.size() ? Building->Slots[i] : nullptr);
    }
    ShowAdSkipTime(GameData::Configuration().ItemCraftingAdSkipTime);
    ShowDiscount(GetImprovingCount());
}

void ItemCraftingUI::UpdateButtons()
{
    ShowBulkPrice(Building->GetPremiumBulkFinishCost(), GetImprovingCount());
    UpdateAdSkipButton();
}

void ItemCraftingUI::UpdateAdSkipButton()
{
    ShowAdButton(GetImprovingCount(), /*restoreKey*/ false);
}

void ItemCraftingUI::Refresh()
{
    UpdateButtons();
    UpdateSlots();
}

// Finished items that wait to be claimed are not counted, so they neither enable a skip nor add to
// the discount.
int ItemCraftingUI::GetImprovingCount() const
{
    return static_cast<int>(std::ranges::count_if(
        Building->Slots, [this](const Base::ItemEntry& entry) { return !Building->IsUpgradeDone(entry); }));
}

void ItemCraftingUI::AdSkip()
{
    if (!Ads::FyberManager::IsRewardedAdAvailable() || GetImprovingCount() == 0) {
        return;
    }
    Ads::FyberManager::ShowRewardedAd({*this, &ItemCraftingUI::OnAdWatched}, {{"speed_up_train", "", 0}});
}

void ItemCraftingUI::OnAdWatched(bool rewarded)
{
    if (!rewarded) {
        return;
    }
    Building->LogItemImprovementSpeedUpAnalytics("ad", /*bulkSpeedUp*/ true);
    // The cards only have their start times moved here; their running ticks renew the time, price
    // and buttons.
    for (const Ref<ItemCraftingSlotUI>& card : Slots) {
        if (card->IsImprovingItem()) {
            card->CompleteAdWatch();
        }
    }
}

void ItemCraftingUI::BulkPremiumSkip()
{
    // Ends before any payment when no work is left to finish.
    if (GetImprovingCount() == 0) {
        return;
    }
    // Read before the loop, which moves the start times that the price depends on.
    const int cost = Building->GetPremiumBulkFinishCost();
    if (!ContextualOfferPopup::CanAffordOrOffer(CurrencyType::Premium, cost)) {
        return;
    }
    CurrencyManager::Instance().PayCurrency(CurrencyType::Premium, cost, PurchaseType::InstantUpgradeItem,
                                            "bulk_finish");
    Building->LogItemImprovementSpeedUpAnalytics("premium", /*bulkSpeedUp*/ true);
    for (const Ref<ItemCraftingSlotUI>& card : Slots) {
        if (card->IsImprovingItem()) {
            card->CompleteWithPremium();
        }
    }
    // One claim for the whole building after all cards are moved to done, instead of one claim and
    // one popup for each card.
    Building->ClaimAction();
}

void ItemCraftingUI::OnEnabled()
{
    TimedActionPopup::OnEnabled();
    Audio::AudioManager::Instance().PlayAmbient(Audio::AmbientType::ItemWorkShop);
}

void ItemCraftingUI::OnDisabled()
{
    // Mirrors OnEnabled: the base class is enabled first and disabled last, and the sound plays
    // only in between.
    Audio::AudioManager::Instance().StopAmbient();
    TimedActionPopup::OnDisabled();
}

} // namespace Qel::UI
