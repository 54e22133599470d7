/*
 * Runs the hospital screen on top of one shared HospitalBuilding, which holds the real state.
 * RefreshSetup reads the building's slots and queue, deals the slots out to the beds and builds a
 * fresh card for each waiting hero. A bed with a damaged hero then polls that hero every frame and
 * calls back through its Popup reference when prices or buttons may have changed. Taps that heal
 * or claim change the building first and have the popup read it again afterwards. Popup and
 * building must therefore be set on a card before it is used, and the tutorial steps named at the
 * top change what is free and what gets claimed.
 */
#include "game/base/ui/hospital_building_popup.h"

#include "engine/scene/template.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "foundation/bus.h"
#include "foundation/timer.h"
#include "game/base/buildings/building_manager.h"
#include "game/base/buildings/council_building.h"
#include "game/base/buildings/hospital_building.h"
#include "game/core/audio/audio_manager.h"
#include "game/core/format/string_format.h"
#include "game/core/localization/localized_text.h"
#include "game/economy/ads/ad_manager.h"
#include "game/economy/ads/fyber_manager.h"
#include "game/economy/currency/contextual_offer_popup.h"
#include "game/economy/currency/currency_manager.h"
#include "game/events/base_events.h"
#include "game/gamedata/building_data.h"
#include "game/gamedata/configuration_data.h"
#include "game/gamedata/hero_data.h"
#include "game/heroes/hero/base_hero.h"
#include "game/store/iap/iap_manager.h"
#include "game/tutorial/tutorial_overlay_ui.h"
#include "game/ui/settings/color_settings.h"
#include "game/ui/settings/font_settings.h"
#include "game/ui/settings/game_settings_holder.h"
#include "game/ui/settings/hero_defaults.h"
#include "game/ui/widgets/generic_button.h"
#include "game/ui/widgets/image_loading.h"

#include <algorithm>

namespace Qel::UI {
namespace {

using Currency::CurrencyType;
using PurchaseType = CurrencyManager::PurchaseType;

/// The steps in which finishing everything is free and the healed stay in their beds to be claimed.
constexpr std::string_view FreeHealSteps[] = {"Heal_03", "Heal_04"};
// In this step a claim on one bed runs the building's ClaimAction instead of completing a single
// hero, and the tutorial points at the first bed's done button.
constexpr std::string_view ClaimAllStep = "Heal_05";

// True while either of the two steps is on screen. It is asked anew on each call, so the answer
// follows the tutorial without any stored flag.
bool IsShowingFreeHeal()
{
    return std::ranges::any_of(FreeHealSteps, &TutorialOverlayUI::IsShowingStep);
}

// Does not check the balance itself. Callers first ask CanAffordOrOffer or CanAfford with the same
// cost.
void PayGems(int cost, const std::string& purchaseId)
{
    CurrencyManager::Instance().PayCurrency(CurrencyType::Premium, cost, PurchaseType::HealHero, purchaseId);
}

// Asks for the whole maximum rather than the missing part, which covers the gap however low the
// health is: a hero at 30 of 100 is given 100.
void HealFully(Hero::BaseHero& hero)
{
    hero.Heal(static_cast<float>(hero.GetMaxHealth()));
}

} // namespace

// The bed

void HospitalBigHeroSlotUI::Setup(Base::HeroEntry heroInfo, std::shared_ptr<Base::HospitalBuilding> building)
{
    // The same card is set up again on each refresh, so the tick of the previous hero must end
    // before another entry is stored.
    CleanUp();
    ShowFilled(true);
    HospitalBuilding = std::move(building);
    HeroHealingInfo = std::move(heroInfo);
    // Both parameters have been moved from by now, so everything below reads the members.
    HeroRef = HeroHealingInfo->Reference;
    InstantFinishArea->SetActive(true);
    DoneButton->SetActive(false);
    ShowPrice(HospitalBuilding->GetPremiumCompleteCost(*HeroRef));
    ShowHero(*HeroRef);
    HealthbarFillImage->SetSprite(HealthbarNotFilledBg);
    // The cast keeps the division in floating point: 45 of 180 fills 0.25 of the bar, where whole
    // numbers would give 0.
    HealthbarFillImage->SetFillAmount(HeroRef->GetCurrentHealth() / static_cast<float>(HeroRef->GetMaxHealth()));
    // A hero who is already well gets no tick and goes straight to the finished look.
    if (IsHealingHero()) {
        OnHealingStarted();
        // Zero differs from any positive time left, so the first tick writes the label and prices
        // at once instead of waiting for the next second.
        ShownSeconds = 0;
        TickListener = Timer::EveryFrame(*this, &HospitalBigHeroSlotUI::HealingTick);
    } else {
        OnHealingDone();
    }
}

// The null test comes first, so an empty bed answers false instead of reading a missing hero.
bool HospitalBigHeroSlotUI::IsHealingHero() const
{
    return HeroRef && HeroRef->IsDamaged();
}

// The hero's health decides when healing is over, not the time left. Healing that comes from
// elsewhere, such as OnAdWatched, is thus noticed on the next frame.
void HospitalBigHeroSlotUI::HealingTick()
{
    if (!IsHealingHero()) {
        OnHealingDone();
        return;
    }
    // An overdue hero may still be damaged, so a negative time is held at zero before it reaches
    // the label.
    const int remaining = std::max(0, HospitalBuilding->GetHealingTimeRemaining(*HeroRef));
    // Texts, prices and the popup's buttons are renewed only when the whole second changes, for
    // instance once when 13 becomes 12. The bar below moves on every frame.
    if (remaining != ShownSeconds) {
        ShownSeconds = remaining;
        ShowTimeLeft(remaining);
        SkipPrice->SetText(std::to_string(HospitalBuilding->GetPremiumCompleteCost(*HeroRef)));
        ShowPrice(HospitalBuilding->GetPremiumFinishCost(HeroHealingInfo));
        if (Popup) {
            Popup->UpdateButtons();
        }
    }
    HealthbarFillImage->SetFillAmount(HeroRef->GetCurrentHealth() / static_cast<float>(HeroRef->GetMaxHealth()));
}

void HospitalBigHeroSlotUI::OnHealingStarted()
{
    HealthbarText->ChangeKey(NotCompletedHealthbarKey);
}

// Reached from Setup for a hero who is already well and from the tick for one who has just
// recovered. The popup is told in both cases, because its buttons depend on who is still healing.
void HospitalBigHeroSlotUI::OnHealingDone()
{
    HealthbarFillImage->SetSprite(HealthbarFilledBg);
    ShowDone(CompletedHealthbarKey);
    if (Popup) {
        Popup->UpdateButtons();
    }
}

void HospitalBigHeroSlotUI::SetUpWithoutHero()
{
    // The tick has to stop before the hero is cleared. Otherwise the next one would find no hero
    // to heal and give the empty bed the finished look.
    CleanUp();
    ShowFilled(false);
    // A null entry is what OnPremiumSkip and OnClaim test for, so taps on a bed without a hero do
    // nothing.
    HeroHealingInfo = nullptr;
    HeroRef = nullptr;
}

void HospitalBigHeroSlotUI::SetupUnlockedEmpty()
{
    SetUpWithoutHero();
    // The card may have been locked before, so both requirement captions are hidden explicitly.
    RequiresTownHallText->GetObject().SetActive(false);
    RequiresHospitalText->GetObject().SetActive(false);
    LoadInto(*Icon, HeroIcon);
}

// Shows at most one requirement. The council is named when its required level is above the
// unlocked one and below the hospital's own level; otherwise the hospital is named. Levels count
// from 0 and are shown one higher. With Level 4, RequiredCouncilLevel 3 and an unlocked council
// level of 2 the caption asks for council 4; once the council is at 3 it asks for hospital 5. With
// null data both captions stay hidden.
void HospitalBigHeroSlotUI::SetupLocked(const std::shared_ptr<GameData::BuildingData>& nextSlotBuildingData,
                                        int councilLvlUnlocked)
{
    SetUpWithoutHero();
    LoadInto(*Icon, LockedIcon);
    const bool needsCouncil = nextSlotBuildingData && nextSlotBuildingData->RequiredCouncilLevel > councilLvlUnlocked &&
                              nextSlotBuildingData->RequiredCouncilLevel < nextSlotBuildingData->Level;
    RequiresTownHallText->GetObject().SetActive(needsCouncil);
    RequiresHospitalText->GetObject().SetActive(!needsCouncil && nextSlotBuildingData);
    if (needsCouncil) {
        RequiresTownHallText->ChangeValues(nextSlotBuildingData->RequiredCouncilLevel + 1);
    } else if (nextSlotBuildingData) {
        RequiresHospitalText->ChangeValues(nextSlotBuildingData->Level + 1);
    }
}

void HospitalBigHeroSlotUI::CleanUp()
{
    StopTick();
}

void HospitalBigHeroSlotUI::OnPremiumSkip()
{
    if (!HeroHealingInfo) {
        return;
    }
    // The cost is fixed before the hero is healed, and OnClaim comes last because it clears the
    // entry that the payment and the healing still need.
    const int cost = HospitalBuilding->GetPremiumFinishCost(HeroHealingInfo);
    if (!ContextualOfferPopup::CanAffordOrOffer(CurrencyType::Premium, cost)) {
        return;
    }
    PayGems(cost, HeroHealingInfo->Id);
    HospitalBuilding->LogHealingSpeedUpAnalytics("premium", /*bulkSpeedUp*/ false);
    HealFully(*HeroRef);
    OnClaim();
}

void HospitalBigHeroSlotUI::OnClaim()
{
    if (!HeroHealingInfo) {
        return;
    }
    if (TutorialOverlayUI::IsShowingStep(ClaimAllStep)) {
        HospitalBuilding->ClaimAction();
    } else {
        HospitalBuilding->CompleteSingle(HeroHealingInfo);
    }
    // The bed is emptied first, then the popup deals the building's slots out again, which may put
    // another hero here. Without a popup the bed simply stays empty.
    SetupUnlockedEmpty();
    if (Popup) {
        Popup->Refresh();
    }
}

SceneObject* HospitalBigHeroSlotUI::GetObjectForTutorial(std::string_view stepID, std::string_view /*highlightID*/)
{
    return stepID == ClaimAllStep ? DoneButton.Get() : nullptr;
}

// A card of the queue

void HospitalHeroSmallSlot::Setup(std::shared_ptr<Hero::BaseHero> heroInfo,
                                  std::shared_ptr<Base::HospitalBuilding> hospitalBuilding)
{
    HeroRef = std::move(heroInfo);
    HospitalBuilding = std::move(hospitalBuilding);
    GetObject().SetName(HeroRef->Id);
    const Settings::HeroDefaults& defaults = GameSettingsHolder::Instance().HeroDefaults;
    const GameData::RarityType rarity = HeroRef->Data->Rarity;
    LoadInto(*HeroImage, HeroRef->Data->FaceSprite);
    LoadInto(*Border, defaults.BorderAddresses[rarity]);
    LoadInto(*Background, defaults.RarityBackgroundMaterials[rarity]);
    Level->SetText(StringFormat::GetLevel(HeroRef->GetLevel()));
    // Ranks count from 0, so a stored rank of 0 is shown as 1.
    Rank->SetText(std::to_string(HeroRef->GetRank() + 1));
    PremiumCost->SetText(std::to_string(HospitalBuilding->GetPremiumCompleteCost(*HeroRef)));
    // The stored health, which may have a fraction.
    HealthbarText->SetText(fmt::format("{}/{}", HeroRef->CurrentHealth, HeroRef->GetMaxHealth()));
    HealthbarFill->SetFillAmount(HeroRef->GetCurrentHealth() / static_cast<float>(HeroRef->GetMaxHealth()));
    // The bar and the button are filled in now but stay hidden until a tap highlights the card.
    Healthbar->SetActive(false);
    InstantButton->SetActive(false);
}

void HospitalHeroSmallSlot::ShowInstant()
{
    Highlight(true);
    if (Popup) {
        Popup->HighlightQueueSlot(*this);
    }
}

// Turning on the canvas override draws the card over the popup's blocker; turning it off puts the
// card back among its neighbours. A card without a canvas still shows or hides its bar and button.
void HospitalHeroSmallSlot::Highlight(bool show)
{
    Healthbar->SetActive(show);
    InstantButton->SetActive(show);
    if (auto* canvas = GetObject().GetComponent<Canvas>()) {
        canvas->OverrideSorting = show;
        canvas->SortingOrder = HighlightedOrder;
    }
}

void HospitalHeroSmallSlot::InstantHeal()
{
    // The price is asked for again rather than taken from the label, which Setup wrote only once.
    const int cost = HospitalBuilding->GetPremiumCompleteCost(*HeroRef);
    // Unlike a bed's skip, a lack of gems opens no offer here. The card stays as it is.
    if (!CurrencyManager::Instance().CanAfford(CurrencyType::Premium, cost)) {
        return;
    }
    Highlight(false);
    PayGems(cost, HeroRef->Id);
    HospitalBuilding->CompleteInQueue(*HeroRef, /*isSelling*/ false, "premium");
    if (Popup) {
        // This destroys the card, so nothing may use its members afterwards.
        Popup->RemoveFromQueue(*this);
    }
}

// The popup

void HospitalBuildingPopup::Setup(std::shared_ptr<Base::HospitalBuilding> hospitalBuilding,
                                  bool openedFromRecoveringPopup)
{
    OpenedFromRecoveringPopup = openedFromRecoveringPopup;
    // The subscription exists before the building is stored, which is one reason why RefreshSetup
    // returns early without a building.
    HeroAddedToHospitalListener =
        Bus::Subscribe<Events::HeroAddedToHospital>(*this, &HospitalBuildingPopup::RefreshSetup);
    HospitalBuilding = std::move(hospitalBuilding);
    SetupAdLabel(GameData::Configuration().HealHeroesAdSkipTime);
    UpdateHealingCostPercentage();
    Base::BuildingManager::SetDescription(*HospitalBuilding->Data, *DescriptionText, /*useLongDescription*/ false);
    ActiveSlotPool.clear();
    RefreshSetup();
    // Published last, so that subscribers find the beds and the queue already filled.
    Bus::Publish(Events::HospitalUIOpened{});
}

void HospitalBuildingPopup::RefreshSetup()
{
    if (!HospitalBuilding) {
        return;
    }
    const std::vector<Base::HeroEntry>& entries = HospitalBuilding->Slots;
    const std::vector<std::shared_ptr<Hero::BaseHero>> queue = HospitalBuilding->GetHeroesInHospitalQueue();
    // The stored action is dropped without being run, because the queue card it would lower is
    // destroyed further down.
    HighlightedSlotBlocker->SetActive(false);
    UnHighlightQueueSlotAction = nullptr;

    ActiveSlotPool.assign(ActiveSlots.begin(), ActiveSlots.end());
    const int slotCount = HospitalBuilding->GetSlotCount();
    const auto council = Base::BuildingManager::Instance().GetCouncilBuilding();
    // Cards are dealt in order. With five cards, three slots and two entries, cards 0 and 1 get
    // heroes, card 2 is free, and cards 3 and 4 are locked.
    for (int i = 0; i < static_cast<int>(ActiveSlots.size()); ++i) {
        const Ref<HospitalBigHeroSlotUI> card = ActiveSlotPool.front();
        ActiveSlotPool.pop_front();
        // Set before Setup, which calls back through it at once when the hero is already well.
        card->Popup = *this;
        if (i < slotCount) {
            if (i < static_cast<int>(entries.size())) {
                card->Setup(entries[i], HospitalBuilding);
            } else {
                card->SetupUnlockedEmpty();
            }
        } else {
            // The index counts from 0, so card 3 looks for the hospital that has 4 slots. Without
            // a council building its level counts as 0.
            card->SetupLocked(Base::BuildingManager::GetHospitalWithSlotCount(i + 1),
                              council ? council->GetUnlockedLevel() : 0);
        }
    }
    UpdateButtons();
    QueueEmptyLabel->SetActive(queue.empty());
    QueueHeading->SetActive(!queue.empty());
    // The old cards must go before new ones are added, or each refresh would show the queue once
    // more.
    EmptyQueue();
    for (const auto& hero : queue) {
        AddQueueCard(hero);
    }
    UpdateHealingCostPercentage();
}

void HospitalBuildingPopup::AddQueueCard(const std::shared_ptr<Hero::BaseHero>& hero)
{
    const Ref<HospitalHeroSmallSlot> card = Template<HospitalHeroSmallSlot>::Own().Instantiate(QueueContentRoot);
    card->Popup = *this;
    card->Setup(hero, HospitalBuilding);
    // EmptyQueue finds the cards through this list, so a card left out of it would outlive the
    // next refresh.
    QueueList.push_back(card);
}

void HospitalBuildingPopup::Refresh()
{
    // Hiding disables the beds, and that stops their ticks. It therefore comes before
    // RefreshSetup; afterwards it would stop the ticks just started.
    GetObject().SetActive(false);
    RefreshSetup();
    GetObject().SetActive(true);
}

void HospitalBuildingPopup::UpdateButtons()
{
    if (!HospitalBuilding) {
        return;
    }
    UpdateAdSkipButton();
    const int count = HospitalBuilding->GetTotalHeroesInTheHospital();
    // The tutorial's free heal is offered also for a single hero.
    PremiumSkipButton->SetInteractable(count > 1 || IsShowingFreeHeal());
    // GetObjectForTutorial has put the free label on the button in these steps, and writing the
    // bulk price would replace it.
    if (IsShowingFreeHeal()) {
        return;
    }
    ShowBulkPrice(HospitalBuilding->GetPremiumBulkFinishCost(), count);
}

void HospitalBuildingPopup::UpdateAdSkipButton()
{
    // Counts the occupied beds rather than everyone in the hospital, because a watched ad heals
    // only the heroes in the slots.
    ShowAdButton(HospitalBuilding->GetActiveSlotCount(), /*restoreKey*/ true);
}

void HospitalBuildingPopup::UpdateHealingCostPercentage()
{
    if (HospitalBuilding) {
        ShowDiscount(HospitalBuilding->GetTotalHeroesInTheHospital());
    }
}

void HospitalBuildingPopup::WatchAdSkip()
{
    if (!Ads::FyberManager::IsRewardedAdAvailable()) {
        return;
    }
    Ads::FyberManager::ShowRewardedAd({*this, &HospitalBuildingPopup::OnAdWatched}, {{"heal_now", "", 0}});
}

// Turns the skipped time into health at the hero's own healing rate. With 600 maximum health, a
// heal time of 1200 and 300 skipped, the hero gains 600 / 1200 * 300 = 150.
void HospitalBuildingPopup::OnAdWatched(bool rewarded)
{
    if (!rewarded) {
        return;
    }
    Ads::AdManager::Instance().AdShown(Ads::AdCategory::Hospital);
    const float skipped = static_cast<float>(GameData::Configuration().HealHeroesAdSkipTime);
    // Runs over a copy of the slots, so the loop stays valid even if healing a hero changes the
    // building's list.
    for (const Base::HeroEntry& entry : std::vector<Base::HeroEntry>(HospitalBuilding->Slots)) {
        HospitalBuilding->LogHealingSpeedUpAnalytics("ad", /*bulkSpeedUp*/ true);
        Hero::BaseHero& hero = *entry->Reference;
        hero.Heal(static_cast<float>(hero.GetMaxHealth()) / HospitalBuilding->GetHealTime() * skipped);
    }
    Bus::Publish(Events::HealingTimeSkipped{});
}

void HospitalBuildingPopup::PayToFinish()
{
    const bool isFree = IsShowingFreeHeal();
    // A free heal still takes the same path as a paid one, with a cost of 0.
    const int cost = isFree ? 0 : HospitalBuilding->GetPremiumBulkFinishCost();
    if (!ContextualOfferPopup::CanAffordOrOffer(CurrencyType::Premium, cost)) {
        return;
    }
    PayGems(cost, "bulk_heal");
    HospitalBuilding->LogHealingSpeedUpAnalytics("premium", /*bulkSpeedUp*/ true);
    // Under the guide the healed stay in their beds, for her to show how they are sent home.
    HospitalBuilding->HealAll(/*discharge*/ !TutorialOverlayUI::IsShowingAnyStep());
    RefreshSetup();
    Bus::Publish(Events::HospitalHealAll{});
}

void HospitalBuildingPopup::HighlightQueueSlot(HospitalHeroSmallSlot& slot)
{
    // The former card is lowered before its action is overwritten, since nothing else remembers
    // it. This call also hides the blocker, which is why the blocker is shown last.
    UnHighlightQueueSlot();
    // The reference is tested when the action runs, because the card may have been destroyed in
    // the meantime.
    UnHighlightQueueSlotAction = [card = Ref<HospitalHeroSmallSlot>(slot)] {
        if (card) {
            card->Highlight(false);
        }
    };
    HighlightedSlotBlocker->SetActive(true);
}

void HospitalBuildingPopup::UnHighlightQueueSlot()
{
    if (UnHighlightQueueSlotAction) {
        UnHighlightQueueSlotAction();
        UnHighlightQueueSlotAction = nullptr;
    }
    HighlightedSlotBlocker->SetActive(false);
}

void HospitalBuildingPopup::RemoveFromQueue(HospitalHeroSmallSlot& slot)
{
    // Taken off the list before it is destroyed, so that the refresh below does not destroy it a
    // second time. The caller must not use the slot after this call.
    std::erase_if(QueueList, [&](const Ref<HospitalHeroSmallSlot>& card) { return card.Get() == &slot; });
    slot.GetObject().Destroy();
    Refresh();
}

void HospitalBuildingPopup::EmptyQueue()
{
    for (const Ref<HospitalHeroSmallSlot>& card : QueueList) {
        if (card) {
            card->GetObject().Destroy();
        }
    }
    QueueList.clear();
}

SceneObject* HospitalBuildingPopup::GetObjectForTutorial(std::string_view stepID, std::string_view highlightID)
{
    // Also guards the calls to front() below.
    if (ActiveSlots.empty()) {
        return nullptr;
    }
    if (std::ranges::find(FreeHealSteps, stepID) != std::end(FreeHealSteps)) {
        ShowBulkFree();
        if (stepID == "Heal_04") {
            // With a single hero UpdateButtons may have switched the button off before this step
            // was showing, so it is switched on here.
            PremiumSkipButton->SetInteractable(true);
            return &PremiumSkipButton->GetObject();
        }
        return &ActiveSlots.front()->GetObject();
    }
    if (stepID == ClaimAllStep) {
        return ActiveSlots.front()->GetObjectForTutorial(stepID, highlightID);
    }
    return nullptr;
}

void HospitalBuildingPopup::Show()
{
    TimedActionPopup::Show();
    RefreshSetup();
}

bool HospitalBuildingPopup::Hide(bool forceClose)
{
    Audio::AudioManager::Instance().StopAmbient();
    BottomBarPopupUI::Hide(forceClose);
    if (OpenedFromRecoveringPopup) {
        IAP::IAPManager::Instance().OfferReminder.ShowHospitalReminderChecked();
    }
    return true;
}

void HospitalBuildingPopup::OnDestroyed()
{
    // Ends the subscription before the base class is torn down, so a hero admitted later cannot
    // refresh a destroyed popup.
    HeroAddedToHospitalListener.Dispose();
    TimedActionPopup::OnDestroyed();
}

} // namespace Qel::UI
