/*
 * Trains heroes in the slots of a building, from assignment to claim or cancel. A bus message
 * leads to AssignHero, which marks the hero and adds an entry with the server's time to Slots.
 * Finished entries are completed while the level-up popup is being set up, and a cancelled one is
 * erased and refunded. Claiming and cancelling both end by checking whether the bubble still has
 * something finished to show.
 */
#include "game/base/buildings/hero_training_building.h"

#include "foundation/bus.h"
#include "foundation/log.h"
#include "foundation/numbers.h"
#include "game/base/buildings/building_analytics.h"
#include "game/base/buildings/building_manager.h"
#include "game/base/map/building_slot.h"
#include "game/base/ui/hero_training_ui.h"
#include "game/core/audio/loop_types.h"
#include "game/core/backend/playfab_manager.h"
#include "game/core/save/save_data.h"
#include "game/economy/currency/currency_manager.h"
#include "game/events/hero_events.h"
#include "game/gamedata/building_data.h"
#include "game/gamedata/configuration_data.h"
#include "game/heroes/hero/base_hero.h"
#include "game/heroes/hero/hero_leveled_up_popup.h"
#include "game/tutorial/tutorial_overlay_ui.h"
#include "game/ui/popups/popup_root.h"

namespace Qel::Base {
namespace {

using Currency::CurrencyType;
using Hero::BaseHero;

// While this tutorial chapter shows, finishing a training early costs nothing.
constexpr std::string_view FreeFinishChapter = "TrainHero";

void Refund(CurrencyType currency, int amount)
{
    CurrencyManager::Instance().AddCurrency(currency, amount, CurrencyManager::GainType::CancelUpgrade);
}

} // namespace

void HeroTrainingBuilding::Init(Origin origin)
{
    // The base class is set up first, so a message cannot arrive at a half-prepared building.
    // Placed and loaded buildings both subscribe here.
    HeroActionBuilding::Init(origin);
    InitializeSubscriptions();
}

void HeroTrainingBuilding::InitializeSubscriptions()
{
    Bus::Subscribe<Events::HeroAssignedToTraining>(*this, &HeroTrainingBuilding::OnHeroAssignedToTraining);
}

void HeroTrainingBuilding::OnHeroAssignedToTraining(const Events::HeroAssignedToTraining& message)
{
    AssignHero(message.HeroID);

    const Ref<BuildingSlot> slot = message.SelectedBuildingSlot;
    const auto selected = slot ? slot->GetBuildingAtSlot() : nullptr;
    // A message without a slot, or with an empty one, still assigns the hero; there is just no
    // screen to show.
    if (!selected) {
        return;
    }
    const auto yard = std::dynamic_pointer_cast<HeroTrainingBuilding>(selected);
    if (!yard) {
        Log::Warning("Unhandled selected building on hero training assignment");
        return;
    }
    UI::PopupRoot& popups = UI::PopupRoot::Instance();
    // A screen that is already open is set up again, so that a second one does not lie on top of
    // it.
    if (auto* screen = popups.TryGetActivePopupOfType<UI::HeroTrainingUI>()) {
        screen->Setup(yard, slot);
    } else {
        popups.Open<UI::HeroTrainingUI>({&UI::HeroTrainingUI::Setup, yard, slot}, true);
    }
}

// Returns false, with nothing changed, for an unknown hero, one already in a slot here, a full
// building or a hero who may not gain a level.
bool HeroTrainingBuilding::AssignHero(const std::string& heroId)
{
    const auto hero = SaveData::Instance().ReadDataHero(heroId);
    if (!hero || IsObjectInSlot(heroId) || !HasEmptySlots() || !hero->CanHeroLevelUp() || !CanLevelUpHero(*hero)) {
        return false;
    }
    hero->IsInTraining = true;
    Slots.push_back(MakeEntry(heroId, hero, PlayfabManager::Instance().ServerTime));
    // Reports the level being trained for: a hero at level 4 is sent as 5.
    DevToDevManager::SendCustomEvent("hero_training_started",
                                     {{"hero_name", heroId}, {"hero_level", hero->GetLevel() + 1}, MissionsFinished()});
    StartAction();
    return true;
}

// Opens the popup only if something is finished. The entries are completed by the popup's set-up
// call, not before it opens.
void HeroTrainingBuilding::ClaimAction()
{
    const std::vector<Entry> finished = GetFinishedUpgrades();
    if (finished.empty()) {
        return;
    }
    // Works on a copy of the list, so completing entries cannot disturb the loop. The shared
    // pointer keeps the building alive until the popup has run this.
    const auto claim = [](UI::HeroLeveledUpPopup& popup, std::shared_ptr<HeroTrainingBuilding> yard,
                          std::vector<Entry> entries) {
        for (const Entry& entry : entries) {
            yard->CompleteSingle(entry);
        }
        popup.InitMultiple(std::move(entries), /*showBgTint*/ false);
    };
    UI::PopupRoot::Instance().Open<UI::HeroLeveledUpPopup>({claim, SharedAs<HeroTrainingBuilding>(), finished}, true);
}

void HeroTrainingBuilding::CompleteSingle(Entry entry)
{
    // An entry that cannot be completed sends no event, so a repeated claim is not reported as a
    // second training.
    if (CompleteUpgrade(entry)) {
        DevToDevManager::SendCustomEvent("hero_training_finished", {{"hero_name", entry->Id},
                                                                    {"hero_level", entry->Reference->GetLevel()},
                                                                    {"speed_up", entry->SpeedUpType},
                                                                    MissionsFinished()});
    }
    DropBubbleUnlessFinished();
}

// The entry is taken by value on purpose: a reference into Slots would change under the erase, and
// the copy keeps the entry valid for the refund below.
void HeroTrainingBuilding::CancelSingle(Entry entry)
{
    // Also the guard against a second cancel: an entry that has already gone erases nothing and is
    // not refunded again.
    if (std::erase(Slots, entry) == 0) {
        return;
    }
    BaseHero& hero = *entry->Reference;
    hero.IsInTraining = false;
    Refund(CurrencyType::Food, hero.GetUpgradeCostFood());
    Refund(CurrencyType::TrainingSupplies, hero.GetUpgradeCostSpecial());
    DropBubbleUnlessFinished();
}

// Counts those still training: three entries with one finished give 2.
int HeroTrainingBuilding::GetActiveSlotCount() const
{
    return GetEntryCount() - static_cast<int>(GetFinishedUpgrades().size());
}

bool HeroTrainingBuilding::CanLevelUpHero(const BaseHero& hero) const
{
    return IsBelowLevelCap(hero.GetLevel());
}

// Gives the first obstacle in this order, even if several apply. An empty result means that
// training may start.
TrainingCheck HeroTrainingBuilding::CheckTraining(const BaseHero& hero) const
{
    if (hero.IsLevelMaxed()) {
        return {TrainingBlock::LevelMaxed};
    }
    if (!CanLevelUpHero(hero)) {
        const auto next = BuildingManager::GetNextBuildingData(*Data);
        // Rows count levels from 0 and the message from 1, so a next row of level 2 asks for level
        // 3. Without a next row no upgrade could help, and the hero is reported as maxed.
        return next ? TrainingCheck{TrainingBlock::YardLevelRequired, next->Level + 1}
                    : TrainingCheck{TrainingBlock::LevelMaxed};
    }
    if (hero.IsRankTooLowForNextLevel()) {
        return {TrainingBlock::RankTooLow};
    }
    if (hero.IsHospitalized()) {
        return {TrainingBlock::InHospital};
    }
    return {};
}

int HeroTrainingBuilding::GetPremiumFinishCost(const Entry& entry) const
{
    if (UI::TutorialOverlayUI::IsShowingChapter(FreeFinishChapter)) {
        return 0;
    }
    return GetUpgradeFinishCost(entry, GameData::Configuration().HeroTrainingInstaCost);
}

// Zero also stands for a hero who has no entry here, so it does not by itself mean a free finish.
int HeroTrainingBuilding::GetPremiumFinishCost(const BaseHero& hero) const
{
    const Entry entry = GetActionInformation(hero);
    return entry ? GetPremiumFinishCost(entry) : 0;
}

void HeroTrainingBuilding::LogTrainingSpeedUpAnalytics(std::string_view speedupType, bool bulkSpeedUp) const
{
    SendSpeedUpEvent("hero_training_speeded_up", speedupType, bulkSpeedUp);
}

Audio::AmbientType HeroTrainingBuilding::GetAmbientType() const
{
    return AmbientType::GeneralBuilding;
}

} // namespace Qel::Base
