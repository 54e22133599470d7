/*
 * Drives the training cards, the screen that holds them and the question asked before a training
 * is cancelled. The screen pairs its cards with the building's entries by index, and a card with
 * an unfinished entry ticks until the building reports that entry done. Gems and ads both finish
 * sooner by moving the entry's start time back, so the building's own check for a finished upgrade
 * still decides whether a card may be claimed. A claim on a card passes the entry to the building,
 * empties the card and opens the level-up popup.
 */
#include "game/base/ui/hero_training_ui.h"

#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "foundation/bus.h"
#include "foundation/numbers.h"
#include "foundation/timer.h"
#include "game/base/buildings/building_manager.h"
#include "game/base/buildings/hero_training_building.h"
#include "game/base/map/building_slot.h"
#include "game/core/audio/audio_manager.h"
#include "game/core/localization/localized_text.h"
#include "game/economy/ads/ad_manager.h"
#include "game/economy/ads/fyber_manager.h"
#include "game/economy/currency/contextual_offer_popup.h"
#include "game/economy/currency/currency_manager.h"
#include "game/events/base_events.h"
#include "game/events/economy_events.h"
#include "game/gamedata/building_data.h"
#include "game/gamedata/configuration_data.h"
#include "game/heroes/hero/base_hero.h"
#include "game/heroes/hero/hero_leveled_up_popup.h"
#include "game/tutorial/tutorial_manager.h"
#include "game/tutorial/tutorial_overlay_ui.h"
#include "game/ui/popups/popup_root.h"
#include "game/ui/settings/game_settings_holder.h"
#include "game/ui/settings/localization_keys.h"
#include "game/ui/widgets/generic_button.h"

namespace Qel::UI {
namespace {

using Currency::CurrencyType;
using PurchaseType = CurrencyManager::PurchaseType;

constexpr std::string_view TimeLeftKey = "timed.time_left";
/// The guide's step that finishes the first training at once, for free.
constexpr std::string_view FreeFinishStep = "TrainHero_06";
/// Her steps before it, which choose the hero for the first training and start it.
constexpr std::string_view FreeTrainingSteps[] = {"TrainHero_04", "TrainHero_05"};

} // namespace

// A card

void HeroTrainingSlotUI::Setup(Base::HeroEntry trainingInfo, std::shared_ptr<Base::HeroTrainingBuilding> building,
                               Ref<Base::BuildingSlot> buildingSlot, Ref<UI::HeroTrainingUI> trainingBuildingPopup)
{
    HeroTrainingUI = trainingBuildingPopup;
    ShowFilled(true);
    TrainingBuilding = std::move(building);
    BuildingSlot = buildingSlot;
    // A card is set up again whenever the screen comes back, so the former tick and subscription
    // have to end before the entry changes: their callbacks read HeroTrainingInfo.
    CleanUp();
    HeroTrainingInfo = std::move(trainingInfo);
    const Hero::BaseHero& hero = *HeroTrainingInfo->Reference;
    ShowHero(hero);
    if (NextLevelShield) {
        NextLevelShield->SetActive(true);
    }
    // An entry that has already run out goes straight to its claimable look, without a price, a
    // subscription or a tick.
    if (TrainingBuilding->IsUpgradeDone(HeroTrainingInfo)) {
        OnDoneTraining();
        return;
    }
    UpdatePrice();
    CurrencyUpdatedListener =
        Bus::Subscribe<Events::CurrencyUpdated>(*this, [this](const Events::CurrencyUpdated& update) {
            // Only the premium balance matters here, because the finish is paid in that currency
            // alone.
            if (update.Type == CurrencyType::Premium) {
                UpdatePrice();
            }
        });
    InstantFinishArea->SetActive(true);
    DoneButton->SetActive(false);
    HealthbarText->ChangeKeyAndValues(TimeLeftKey, "");
    // The callbacks read the entry afresh, so a start time moved back by a watched ad shows up in
    // the remaining time and can end the tick without further help. The screen's shared buttons
    // are refreshed along with the card, except for the copy in the cancel question, which is set
    // up without a screen.
    StartProgressTick(
        static_cast<float>(hero.GetTrainingDuration(*TrainingBuilding)), [this] { return GetTimeRemaining(); },
        [this] { return TrainingBuilding->IsUpgradeDone(HeroTrainingInfo); },
        [this] {
            ShowTimeLeft(GetTimeRemaining());
            UpdatePrice();
            if (HeroTrainingUI) {
                HeroTrainingUI->UpdateButtons();
            }
        },
        [this] { OnDoneTraining(); });
}

void HeroTrainingSlotUI::SetupEmpty(std::shared_ptr<Base::HeroTrainingBuilding> building,
                                    Ref<Base::BuildingSlot> buildingSlot, Ref<UI::HeroTrainingUI> trainingBuildingPopup)
{
    HeroTrainingUI = trainingBuildingPopup;
    TrainingBuilding = std::move(building);
    BuildingSlot = buildingSlot;
    // This has to come before the entry is set to null, since the tick's callbacks hand the entry
    // to the building without checking it.
    CleanUp();
    HeroTrainingInfo = nullptr;
    ShowFilled(false);
}

void HeroTrainingSlotUI::CleanUp()
{
    StopTick();
    CurrencyUpdatedListener.Dispose();
}

void HeroTrainingSlotUI::OnDestroyed()
{
    CleanUp();
    TimedSlotCardUI::OnDestroyed();
}

void HeroTrainingSlotUI::UpdatePrice()
{
    if (HeroTrainingInfo) {
        ShowPrice(TrainingBuilding->GetPremiumFinishCost(HeroTrainingInfo));
    }
}

void HeroTrainingSlotUI::OnDoneTraining()
{
    CurrencyUpdatedListener.Dispose();
    ShowDone(GameSettingsHolder::Instance().LocalizationKeys.TrainedKey);
    // The training has run out by itself while the guide's lesson has come to its free finish, which has gone with
    // it, whether she lights it already or is on her way to it after the game was away: the hero is claimed for the
    // player as that finish would have, and her lesson goes on to the level that it brought.
    if (IsTheGuidesFreeFinish()) {
        // Setup can reach this point while the screen is still laying out its cards, and Complete
        // empties a card and opens a popup, so the claim waits a frame. The condition is asked
        // again because the player may have claimed the hero in between, which leaves the card
        // without an entry.
        Timer::NextFrame(*this, [this] {
            if (IsTheGuidesFreeFinish()) {
                Complete();
                Onboarding::TutorialManager::Instance().PassOver(FreeFinishStep);
            }
        });
    }
}

// The screen names the first card's finish button for this step, so comparing it with this card's
// own button tells whether this is the first card. The copy in the cancel question has no screen
// and therefore answers false, which keeps it from claiming the hero as well.
bool HeroTrainingSlotUI::IsTheGuidesFreeFinish() const
{
    return HeroTrainingInfo && HeroTrainingUI && InstantFinishTrainButton &&
           Onboarding::TutorialManager::Instance().HasComeTo(FreeFinishStep) &&
           HeroTrainingUI->GetObjectForTutorial(FreeFinishStep, "") == &InstantFinishTrainButton->GetObject();
}

bool HeroTrainingSlotUI::IsTrainingHero() const
{
    // A trained hero still waiting to be claimed does not count, so the bulk finishes pass over
    // its card.
    return HeroTrainingInfo && !TrainingBuilding->IsUpgradeDone(HeroTrainingInfo);
}

int HeroTrainingSlotUI::GetTimeRemaining() const
{
    if (!HeroTrainingInfo) {
        return 0;
    }
    return HeroTrainingInfo->Reference->GetUpgradeTimeRemaining(HeroTrainingInfo->StartTime, *TrainingBuilding);
}

void HeroTrainingSlotUI::SlotSelect()
{
    Bus::Publish(Events::ShowHeroTrainSelectionUI{TrainingBuilding, BuildingSlot});
}

void HeroTrainingSlotUI::Complete()
{
    // InstantFinish comes through here too, so its entry must already count as done by then.
    if (!HeroTrainingInfo || !TrainingBuilding->IsUpgradeDone(HeroTrainingInfo)) {
        return;
    }
    // Keeps the entry for the popup, because OnHeroClaimed empties the card and sets
    // HeroTrainingInfo to null.
    const Base::HeroEntry claimed = HeroTrainingInfo;
    OnHeroClaimed();
    PopupRoot::Instance().Open<HeroLeveledUpPopup>(
        {[](HeroLeveledUpPopup& popup, Base::HeroEntry entry) { popup.InitMultiple({std::move(entry)}, false); },
         claimed},
        true);
}

void HeroTrainingSlotUI::OnHeroClaimed()
{
    if (HeroTrainingUI) {
        HeroTrainingUI->UpdateButtons();
    }
    // The building needs the entry before SetupEmpty clears it from the card.
    TrainingBuilding->CompleteSingle(HeroTrainingInfo);
    SetupEmpty(TrainingBuilding, BuildingSlot, HeroTrainingUI);
}

void HeroTrainingSlotUI::InstantFinish()
{
    if (!HeroTrainingInfo) {
        return;
    }
    // The price is read once and serves both the check and the payment, so the two cannot differ
    // while the remaining time runs down.
    const int cost = TrainingBuilding->GetPremiumFinishCost(HeroTrainingInfo);
    if (!ContextualOfferPopup::CanAffordOrOffer(CurrencyType::Premium, cost)) {
        return;
    }
    const std::string purchaseId =
        fmt::format("{}_levelup_{}1", HeroTrainingInfo->Id, HeroTrainingInfo->Reference->GetLevel());
    CurrencyManager::Instance().PayCurrency(CurrencyType::Premium, cost, PurchaseType::TrainHero, purchaseId);
    TrainingBuilding->LogTrainingSpeedUpAnalytics("premium", /*bulkSpeedUp*/ false);
    // The order matters: this makes the entry done, and only then does Complete get past its own
    // check. Complete also clears the entry, so everything that reads it for the payment stands
    // above.
    CompleteWithPremium();
    Complete();
    Bus::Publish(Events::TrainingPremiumSkip{});
}

void HeroTrainingSlotUI::CompleteWithPremium()
{
    HeroTrainingInfo->SpeedUpType = "premium";
    // Moving the start back by the whole duration ends the training however far it had come. With
    // a duration of 600 seconds and 100 already passed, the start now lies 700 seconds back.
    HeroTrainingInfo->StartTime -=
        TimeSpan::FromSeconds(HeroTrainingInfo->Reference->GetTrainingDuration(*TrainingBuilding));
    // Without a running tick the done callback does not fire for a paid finish; InstantFinish and
    // BulkPremiumSkip see to the claim themselves.
    StopTick();
    ShowFilled(false);
}

void HeroTrainingSlotUI::CompleteAdWatch()
{
    HeroTrainingInfo->SpeedUpType = "ad";
    // Takes off a fixed time rather than the whole training. If the setting is 900 seconds, a
    // training with 1200 left goes on for 300, and one with 600 left is done. The tick is left
    // running so that it notices either case.
    HeroTrainingInfo->StartTime -= TimeSpan::FromSeconds(GameData::Configuration().HeroTrainingAdSkipTime);
}

void HeroTrainingSlotUI::CancelTraining()
{
    // Covers a finished training and also an empty card, whose remaining time is 0. The question
    // could not be set up without an entry, as it reads the hero through it.
    if (GetTimeRemaining() < 1) {
        return;
    }
    const auto init = [](CancelTrainingPopup& popup, Base::HeroEntry entry,
                         std::shared_ptr<Base::HeroTrainingBuilding> building, Ref<Base::BuildingSlot> slot,
                         Ref<UI::HeroTrainingUI> screen, Ref<HeroTrainingSlotUI> card) {
        popup.Setup(std::move(entry), std::move(building), slot, screen, card);
    };
    PopupRoot::Instance().Open<CancelTrainingPopup>(
        {init, HeroTrainingInfo, TrainingBuilding, BuildingSlot, HeroTrainingUI, Ref<HeroTrainingSlotUI>(*this)}, true);
}

// The screen

void HeroTrainingUI::Setup(std::shared_ptr<Base::HeroTrainingBuilding> heroTrainingBuilding,
                           Ref<Base::BuildingSlot> buildingSlot)
{
    Building = std::move(heroTrainingBuilding);
    BuildingSlot = buildingSlot;
    if (SkipWithAdLabelKey.empty()) {
        SetupAdLabel(GameData::Configuration().HeroTrainingAdSkipTime);
    }
    Base::BuildingManager::SetDescription(*Building->Data, *DescriptionText, /*useLongDescription*/ false);
    HeaderText->ChangeValues(Building->GetTrainingLvlCap());
    // A lesson that starts over after the game was away finds the free training that it gave under way, or run out
    // already, in the first place: the choice and the start of it are done, and she goes on to its finish.
    Onboarding::TutorialManager& tutorial = Onboarding::TutorialManager::Instance();
    if (!Building->Slots.empty() && tutorial.HasComeTo(FreeTrainingSteps[0])) {
        // The steps are passed over before the cards are laid out, because a card whose training
        // has run out asks during its Setup whether the lesson has come to the free finish.
        for (const std::string_view step : FreeTrainingSteps) {
            tutorial.PassOver(step);
        }
    }
    // Every card is set one way or the other, so none keeps an old entry. With three cards and one
    // entry, the first card is filled and the other two are emptied.
    for (std::size_t i = 0; i < Slots.size(); ++i) {
        if (i < Building->Slots.size()) {
            Slots[i]->Setup(Building->Slots[i], Building, BuildingSlot, *this);
        } else {
            Slots[i]->SetupEmpty(Building, BuildingSlot, *this);
        }
    }
    UpdateButtons();
    ShowDiscount(Building->GetActiveSlotCount());
}

void HeroTrainingUI::Show()
{
    TimedActionPopup::Show();
    // Setup reads the building at once, so a screen that has not been given one yet is shown
    // without laying out its cards.
    if (Building) {
        Setup(Building, BuildingSlot);
    }
}

// Needs a building, so Setup must have run. The cards call this from their ticks, which keeps the
// bulk price in step with the time left.
void HeroTrainingUI::UpdateButtons()
{
    ShowBulkPrice(Building->GetPremiumBulkFinishCost(), Building->GetActiveSlotCount());
    UpdateAdSkipButton();
}

void HeroTrainingUI::UpdateAdSkipButton()
{
    ShowAdButton(Building->GetActiveSlotCount(), /*restoreKey*/ true);
}

void HeroTrainingUI::BulkAdSkip()
{
    if (!Ads::FyberManager::IsRewardedAdAvailable()) {
        return;
    }
    // No training is shortened here; that waits for OnAdWatched and its word on whether the reward
    // was earned.
    Ads::FyberManager::ShowRewardedAd({*this, &HeroTrainingUI::OnAdWatched}, {{"speed_up_train", "", 0}});
}

void HeroTrainingUI::OnAdWatched(bool rewarded)
{
    if (!rewarded) {
        return;
    }
    Ads::AdManager::Instance().AdShown(Ads::AdCategory::TrainingGrounds);
    Building->LogTrainingSpeedUpAnalytics("ad", /*bulkSpeedUp*/ true);
    for (const Ref<HeroTrainingSlotUI>& card : Slots) {
        if (card->IsTrainingHero()) {
            card->CompleteAdWatch();
        }
    }
}

void HeroTrainingUI::BulkPremiumSkip()
{
    // Read before any card is finished, since the cost depends on the trainings still under way.
    const int cost = Building->GetPremiumBulkFinishCost();
    if (!ContextualOfferPopup::CanAffordOrOffer(CurrencyType::Premium, cost)) {
        return;
    }
    CurrencyManager::Instance().PayCurrency(CurrencyType::Premium, cost, PurchaseType::TrainHero, "bulk_finish");
    Building->LogTrainingSpeedUpAnalytics("premium", /*bulkSpeedUp*/ true);
    for (const Ref<HeroTrainingSlotUI>& card : Slots) {
        if (card->IsTrainingHero()) {
            card->CompleteWithPremium();
        }
    }
    // Claims through the building once the start times have been moved, so no card opens a
    // level-up popup of its own here.
    Building->ClaimAction();
    UpdateButtons();
}

// Card steps point at the first card, which is where Setup puts the building's first entry. Steps
// without an object on this screen give null.
SceneObject* HeroTrainingUI::GetObjectForTutorial(std::string_view stepID, std::string_view /*highlightID*/)
{
    if (Slots.empty()) {
        return nullptr;
    }
    if (stepID == "TrainHero_04") {
        return &Slots.front()->GetObject();
    }
    if (stepID == FreeFinishStep) {
        return &Slots.front()->InstantFinishTrainButton->GetObject();
    }
    if (stepID == "TrainHero_09") {
        return &HeaderText->GetObject();
    }
    return nullptr;
}

void HeroTrainingUI::OnEnabled()
{
    TimedActionPopup::OnEnabled();
    Audio::AudioManager::Instance().PlayAmbient(Audio::AmbientType::GeneralBuilding);
}

void HeroTrainingUI::OnDisabled()
{
    Audio::AudioManager::Instance().StopAmbient();
    TimedActionPopup::OnDisabled();
}

// The cancel question

void CancelTrainingPopup::Setup(Base::HeroEntry heroTrainingInfo, std::shared_ptr<Base::HeroTrainingBuilding> building,
                                Ref<Base::BuildingSlot> buildingSlot, Ref<HeroTrainingUI> trainingBuildingPopup,
                                Ref<HeroTrainingSlotUI> trainingSlot)
{
    HeroTrainingInfo = std::move(heroTrainingInfo);
    TrainingBuilding = std::move(building);
    TrainingBuildingSlot = buildingSlot;
    TrainingPopup = trainingBuildingPopup;
    TrainingUISlot = trainingSlot;
    // Passing no screen keeps this copy from refreshing the shared buttons or taking part in the
    // guide's lesson.
    HeroUI->Setup(HeroTrainingInfo, TrainingBuilding, TrainingBuildingSlot, nullptr);
    const Hero::BaseHero& hero = *HeroTrainingInfo->Reference;
    const auto duration = static_cast<float>(hero.GetTrainingDuration(*TrainingBuilding));
    if (duration < 0) {
        Close();
        return;
    }
    // Closes the question once the training has run out beneath it. The result is kept in ranOut
    // and acted on in the next frame, so the card shown here has one more frame after the end is
    // noticed.
    TrainTickListener = Timer::EveryFrame(*this, [this, ranOut = false]() mutable {
        if (ranOut) {
            TrainTickListener.Dispose();
            Close();
            return;
        }
        ranOut = TrainingBuilding->IsUpgradeDone(HeroTrainingInfo);
    });
    DescText->ChangeValues(hero.GetUpgradeCostSpecial(), hero.GetUpgradeCostFood());
}

void CancelTrainingPopup::CancelTraining()
{
    // The tick stops first, so it neither asks about an entry that the building has given up nor
    // closes the popup a second time.
    TrainTickListener.Dispose();
    TrainingBuilding->CancelSingle(HeroTrainingInfo);
    // The card is emptied directly if it still exists; the cancellation in the building does not
    // depend on it.
    if (TrainingUISlot) {
        TrainingUISlot->SetupEmpty(TrainingBuilding, TrainingBuildingSlot, TrainingPopup);
    }
    Close();
}

void CancelTrainingPopup::OnDestroyed()
{
    TrainTickListener.Dispose();
    BasePopupUI::OnDestroyed();
}

} // namespace Qel::UI
