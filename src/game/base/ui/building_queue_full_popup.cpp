/*
 * Sells the early finish of running constructions for premium currency and carries out the
 * cancelling of one. Init and RefreshButtonTexts fill the rows from RunningConstructions; a tap
 * reaches PayToFinish, which checks the total, passes the chosen buildings to CompleteBuilding and
 * then runs the callback from Setup. The row index ties what is shown to what is paid, so these
 * methods have to read the list in the same order. The cancel popup stores its slot and callback
 * in Setup and uses them in CacelUpgrade.
 */
#include "game/base/ui/building_queue_full_popup.h"

#include "engine/ui/image.h"
#include "foundation/bus.h"
#include "game/base/buildings/base_building.h"
#include "game/base/buildings/building_manager.h"
#include "game/base/map/building_construction.h"
#include "game/base/map/building_slot.h"
#include "game/base/ui/base_builder_root_ui.h"
#include "game/core/format/rich_text_utility.h"
#include "game/core/localization/localized_text.h"
#include "game/economy/currency/contextual_offer_popup.h"
#include "game/events/base_events.h"
#include "game/gamedata/building_data.h"
#include "game/ui/settings/color_settings.h"
#include "game/ui/settings/font_settings.h"
#include "game/ui/settings/game_settings_holder.h"
#include "game/ui/widgets/generic_button.h"
#include "game/ui/widgets/image_loading.h"

namespace Qel::UI {
namespace {

using Currency::CurrencyType;

/// A price that the gems do not cover reads in the can't-afford colour and finish.
std::string PriceText(int cost)
{
    const std::string text = std::to_string(cost);
    if (CurrencyManager::Instance().CanAfford(CurrencyType::Premium, cost)) {
        return text;
    }
    const auto& settings = GameSettingsHolder::Instance();
    return RichTextUtility::AddMaterialTagsToText(
        RichTextUtility::AddColorTagsToText(text, settings.ColorSettings.CostColorCantAfford.NormalColor),
        settings.FontSettings.CostFontMaterialCantAfford);
}

// Builds a separate list of shared pointers, so PayToFinish can walk it while the buildings in it
// are being completed.
std::vector<std::shared_ptr<Base::BaseBuilding>> RunningConstructions()
{
    std::vector<std::shared_ptr<Base::BaseBuilding>> running;
    for (const Ref<Base::BuildingConstruction>& site : BuildingManager::Instance().GetActiveConstructions()) {
        // Skipped entries leave no gap: if the first site has no building, the building of the
        // second gets index 0.
        if (site && site->Building) {
            running.push_back(site->Building);
        }
    }
    return running;
}

} // namespace

// The queue is busy

void BuildingQueueFullPopup::Init()
{
    BasePopupUI::Init();
    Bus::Subscribe<Events::OnBuildDone>(*this, &BuildingQueueFullPopup::OnBuildingDone);
    const auto running = RunningConstructions();
    // Stops at the shorter of the two lists. With one construction running, row 1 stays as the
    // template built it, and a tap there returns from PayToFinish without a charge.
    for (std::size_t i = 0; i < BuildingUIs.size() && i < running.size(); ++i) {
        BuildingQueueBuildingUI& row = BuildingUIs[i];
        if (running[i]->IsContructionTimeDone()) {
            // A construction whose time is up is not for sale; its row keeps the template's title
            // and picture.
            row.Button->SetInteractable(false);
            continue;
        }
        row.HeaderText->ChangeKey(running[i]->Data->Title);
        row.Button->SetInteractable(true);
        if (!running[i]->Data->IconTexture.empty()) {
            LoadInto(*row.BuildingImage, running[i]->Data->IconTexture);
        }
    }
    RefreshButtonTexts();
}

void BuildingQueueFullPopup::OnBuildingDone(const Events::OnBuildDone& /*message*/)
{
    Close();
}

void BuildingQueueFullPopup::RefreshButtonTexts()
{
    int total = 0;
    const auto running = RunningConstructions();
    for (std::size_t i = 0; i < BuildingUIs.size() && i < running.size(); ++i) {
        const int cost = BuildingManager::GetBuildingInstantFinishCost(*running[i]);
        BuildingUIs[i].ButtonPriceText->ChangeValues(PriceText(cost));
        total += cost;
    }
    // The sum is judged apart from the rows. With 50 gems, costs of 30 and 45 both read as
    // payable, while their sum of 75 gets the can't-afford look.
    PriceTextAll->ChangeValues(PriceText(total));
}

void BuildingQueueFullPopup::PayToFinish(int index)
{
    auto chosen = RunningConstructions();
    // 0 and 1 pick a single row; another value, such as AllConstructions, leaves the whole list
    // chosen.
    if (index >= 0 && index <= 1) {
        if (static_cast<std::size_t>(index) >= chosen.size()) {
            return;
        }
        // The element is copied into the braces before the vector is overwritten, so assigning the
        // list from its own member is well defined.
        chosen = {chosen[static_cast<std::size_t>(index)]};
    }
    int cost = 0;
    for (const auto& building : chosen) {
        cost += BuildingManager::GetBuildingInstantFinishCost(*building);
    }
    // The sum is checked before anything is paid: with 50 gems and costs of 30 and 45, neither
    // building is finished, instead of the first alone.
    if (!ContextualOfferPopup::CanAffordOrOffer(CurrencyType::Premium, cost)) {
        return;
    }
    for (const auto& building : chosen) {
        CompleteBuilding(building);
    }
    // Runs once, after the loop, so the retried action meets the queue as the payments left it.
    OnPayToFinish();
}

void BuildingQueueFullPopup::CompleteBuilding(const std::shared_ptr<Base::BaseBuilding>& building)
{
    const int cost = BuildingManager::GetBuildingInstantFinishCost(*building);
    CurrencyManager& ledger = CurrencyManager::Instance();
    if (!ledger.CanAfford(CurrencyType::Premium, cost)) {
        return;
    }
    ledger.PayCurrency(CurrencyType::Premium, cost, Currency::PurchaseType::ConstructionFinish, building->Data->Id, 1,
                       false, true);
    // Adds the full duration whatever has already passed, so the remaining time need not be worked
    // out: of 600 seconds, 600 are added even after 200 have run.
    building->AddSecondsToBuildTime(building->Data->BuildDuration, Base::BaseBuilding::SkipType::Premium);
    if (const Ref<Base::BuildingConstruction> site = BuildingManager::Instance().GetConstructionInQueue(*building)) {
        site->OnCollectClicked();
    }
    Close();
    if (BaseBuilderRootUI* hud = BaseBuilderRootUI::Find()) {
        hud->ShowUIWidget(BaseBuilderRootUI::UIType::BottomBar);
    }
}

// Cancelling

void CancelUpgradePopup::Setup(Ref<Base::BuildingSlot> slotToCancel, Callback<> onCancel, bool isForBuildingUpgrade)
{
    // BuildTemplate assigns these keys and binds the texts, so it has to run before Setup.
    HeaderText->ChangeKey(isForBuildingUpgrade ? UpgradeHeaderKey : BuildingHeaderKey);
    DescText->ChangeKey(isForBuildingUpgrade ? UpgradeDescKey : BuildingDescKey);
    if (const auto building = slotToCancel->GetBuildingAtSlot()) {
        PriceText->ChangeValues(BuildingManager::GetCancelRefund(*building->Data));
    }
    // Moved from last, because the refund above still reads the parameter.
    SlotToCancel = std::move(slotToCancel);
    OnCancel = std::move(onCancel);
    BuildDoneListener = Bus::Subscribe<Events::OnBuildDone>(*this, &CancelUpgradePopup::BuildDoneCallback);
}

void CancelUpgradePopup::BuildDoneCallback(const Events::OnBuildDone& /*message*/)
{
    BuildDoneListener.Dispose();
    Close();
}

void CancelUpgradePopup::CacelUpgrade()
{
    if (SlotToCancel) {
        // The building is looked up again on confirming, not kept from Setup. If the slot is empty
        // by then, nothing is cancelled, but the callback and Close still run.
        if (const auto building = SlotToCancel->GetBuildingAtSlot()) {
            BuildingManager::Instance().CancelBuildingUpgrade(building, *SlotToCancel);
        }
    }
    OnCancel();
    Close();
}

} // namespace Qel::UI
