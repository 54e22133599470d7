/*
 * Runs one party slot: it shows the slot as empty, locked, filled or filled by a busy hero, and
 * answers taps on it. Either init method sets the mode; in normal mode a party edit event leads
 * back to UpdateState, which picks the look and, for unfinished training or healing, starts a
 * ticker that refreshes the price until the claim look replaces it. Hero, BusyTick and ShowsClaim
 * are shared by these steps, and the ticker reads Hero without a null check, so it has to be
 * stopped whenever Hero is cleared.
 */
#include "game/missions/party/team_slot_ui.h"

#include "engine/render/draw_list.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "foundation/bus.h"
#include "foundation/timer.h"
#include "game/base/buildings/building_manager.h"
#include "game/base/buildings/combat_party.h"
#include "game/base/buildings/hero_training_building.h"
#include "game/base/buildings/hospital_building.h"
#include "game/core/format/string_format.h"
#include "game/core/localization/localized_text.h"
#include "game/economy/currency/contextual_offer_popup.h"
#include "game/economy/currency/currency_manager.h"
#include "game/economy/purchase_type.h"
#include "game/events/base_events.h"
#include "game/events/hero_events.h"
#include "game/gamedata/building_data.h"
#include "game/heroes/hero/base_hero.h"
#include "game/heroes/hero/hero_leveled_up_popup.h"
#include "game/heroes/screens/hero_gallery_ui_item.h"
#include "game/missions/party/party_selection_popup.h"
#include "game/ui/animations/gallery_ui_item_animations.h"
#include "game/ui/popups/generic_two_button_popup.h"
#include "game/ui/popups/popup_root.h"
#include "game/ui/widgets/error_animated_tooltip.h"
#include "game/ui/widgets/image_loading.h"

namespace Qel::UI {
namespace {

// Tags both training and healing finished early from this slot, in the analytics calls and on the
// finished entry.
constexpr std::string_view SpeedUpType = "premium_party";

} // namespace

void TeamSlotUI::InitNormal(int slotIndex, std::shared_ptr<Base::ICombatParty> combatParty)
{
    // Read before the next line moves combatParty away and leaves it null.
    PartyBuildingData = combatParty->GetData();
    CombatParty = std::move(combatParty);
    IsLocked = false;
    SlotIndex = slotIndex;
    Lock->SetActive(false);
    LockText->GetObject().SetActive(false);
    // False forces a full redraw even if the slot already holds the same hero.
    UpdateState(false);
    // The popup sets its slots up again after a clearing or a heal: one listener a slot, however often.
    PartyChangedListener.Dispose();
    PartyChangedListener = Bus::Subscribe<Events::OnHeroPartyEdited>(*this, [this] { UpdateState(true); });
}

// CombatParty is left untouched here, so IsLocked is what keeps SelectSlot from editing a party
// through a closed slot. The building data may be null; the title is then an empty string.
void TeamSlotUI::InitSlotLocked(int requiredLevel, std::shared_ptr<GameData::BuildingData> partyBuildingData)
{
    PartyBuildingData = std::move(partyBuildingData);
    IsLocked = true;
    PartyChangedListener.Dispose();
    Hero = nullptr;
    HeroDisplay->GetObject().SetActive(false);
    EmptySlot->SetActive(true);
    Lock->SetActive(true);
    LockText->GetObject().SetActive(true);
    LockText->ChangeValues(PartyBuildingData ? PartyBuildingData->Title : std::string(),
                           StringFormat::GetLevel(requiredLevel));
    // Also stops a running ticker, which would otherwise dereference the Hero just set to null.
    ShowBusy(false, false, 0, {}, {});
}

void TeamSlotUI::UpdateState(bool partyStateChanged)
{
    const auto& party = CombatParty->GetParty();
    // A party list shorter than the slot count means the rest are empty: with two entries, slot 2
    // reads as null instead of past the end.
    const std::shared_ptr<Hero::BaseHero> entry =
        SlotIndex < static_cast<int>(party.size()) ? party[static_cast<std::size_t>(SlotIndex)] : nullptr;
    // An edit elsewhere in the party can still change this hero's synergies, but the card, the
    // busy look and its running ticker stay as they are.
    if (entry && entry == Hero && partyStateChanged) {
        HeroDisplay->UpdateSynergies();
        return;
    }
    // Taken before Hero is overwritten. Swapping one hero straight for another doesn't count as
    // newly filled, so the selection animation is skipped.
    const bool newlyFilled = !Hero && entry;
    Hero = entry;
    if (!Hero) {
        HeroDisplay->GetObject().SetActive(false);
        EmptySlot->SetActive(true);
        ShowBusy(false, false, 0, {}, {});
        return;
    }
    EmptySlot->SetActive(false);
    HeroDisplay->GetObject().SetActive(true);
    HeroDisplay->Setup(Hero, Hero->Id, nullptr, CombatParty);
    // CanEditSlot needs somewhere to put its refusal text; only the yes or no matters here.
    std::string unused;
    HeroLockedOverlay->SetActive(!CombatParty->CanEditSlot(SlotIndex, unused));
    // ShowBusy leaves the ticker alone when busy, so one started for the previous hero must end
    // here, or it would go on repainting the text for the new one.
    BusyTick.Dispose();
    if (CombatParty->ClonedHeroParty() || !CombatParty->ShowHeroStatus()) {
        ShowBusy(false, false, 0, {}, {});
    } else if (Hero->IsInTraining) {
        const auto yard = Base::BuildingManager::GetTrainingBuilding();
        const Base::HeroEntry entry = yard ? yard->GetActionInformation(*Hero) : nullptr;
        // A missing yard leaves entry null too, so the first test also guards the dereference of
        // yard in the second.
        if (!entry || Hero->IsUpgradeDone(entry->StartTime, *yard)) {
            ShowBusy(true, true, 0, TrainNowLocKey, TrainingBusySprite);
        } else {
            ShowBusy(true, false, yard->GetPremiumFinishCost(*Hero), TrainNowLocKey, TrainingBusySprite);
            TickTraining();
        }
    } else if (Hero->IsHospitalized()) {
        const auto hospital = Base::BuildingManager::GetHospitalBuilding();
        // A hospitalized hero with no damage left has finished healing and waits to be claimed.
        if (!Hero->IsDamaged() || !hospital) {
            ShowBusy(true, true, 0, HealNowLocKey, HospitalBusySprite);
        } else {
            ShowBusy(true, false, hospital->GetPremiumCompleteCost(*Hero), HealNowLocKey, HospitalBusySprite);
            TickHealing();
        }
    } else {
        ShowBusy(false, false, 0, {}, {});
    }
    if (newlyFilled && HeroDisplay->AnimationsController) {
        HeroDisplay->AnimationsController->ShowOnSelectedAnimation();
    }
}

// When isBusy is false the other arguments are ignored, hence the zeros and empty strings callers
// pass. When isComplete is true the cost and its key are ignored. An unfinished action needs its
// ticker started after this call.
void TeamSlotUI::ShowBusy(bool isBusy, bool isComplete, int cost, std::string_view costLocKey, std::string_view icon)
{
    BusyOverlay->SetActive(isBusy);
    ShowsClaim = false;
    if (!isBusy) {
        BusyTick.Dispose();
        HeroDisplay->Icon->Effect = SpriteEffect::None;
        return;
    }
    LoadInto(*BusyIcon, icon);
    HeroDisplay->Icon->Effect = BusyHeroMat;
    if (isComplete) {
        ShowClaim();
    } else {
        ShowCost(costLocKey, cost);
    }
}

void TeamSlotUI::ShowClaim()
{
    ShowsClaim = true;
    BusyText->GetObject().RequireComponent<Text>().SetColor(ClaimColor);
    BusyText->ChangeKey(ClaimLocKey);
}

void TeamSlotUI::ShowCost(std::string_view costLocKey, int cost)
{
    ShowsClaim = false;
    const bool affordable = CurrencyManager::Instance().CanAfford(Currency::CurrencyType::Premium, cost);
    const std::string& pattern = affordable ? CanAffordTextColorFormatting : CantAffordTextColorFormatting;
    // Clears the claim colour that ShowClaim may have left on the same text.
    BusyText->GetObject().RequireComponent<Text>().SetColor(Color::White());
    // The pattern is filled first and its result becomes the value for the localized text: with
    // "<color=#FF9A6BFF>{0}</color>" and a cost of 25, the value is "<color=#FF9A6BFF>25</color>".
    BusyText->ChangeKeyAndValues(costLocKey, fmt::format(fmt::runtime(pattern), cost));
}

// Needs both the yard and the hero's entry to exist, as UpdateState has checked before calling.
// The two counters are held by shared pointer because the lambda captures by value and must keep
// changes between ticks.
void TeamSlotUI::TickTraining()
{
    const auto yard = Base::BuildingManager::GetTrainingBuilding();
    const Base::HeroEntry entry = yard->GetActionInformation(*Hero);
    const int duration = Hero->GetTrainingDuration(*yard);
    auto lastRemaining = std::make_shared<int>(0);
    auto passed = std::make_shared<int>(0);
    BusyTick = Timer::While(*this, [this, yard, entry, duration, lastRemaining, passed] {
        // Tests the value stored by the previous tick. For a duration of 60, a remaining time of 0
        // stores 60 and goes on, while -1 stores 61 and brings up the claim on the next tick.
        if (*passed > duration) {
            ShowClaim();
            return false;
        }
        const int remaining = Hero->GetUpgradeTimeRemaining(entry->StartTime, *yard);
        if (remaining != *lastRemaining) {
            *lastRemaining = remaining;
            ShowCost(TrainNowLocKey, yard->GetPremiumFinishCost(entry));
        }
        *passed = duration - remaining;
        return true;
    });
}

// Unlike training, the end is judged by the hero's damage and not by the clock; the remaining time
// only decides when the price is worth recomputing.
void TeamSlotUI::TickHealing()
{
    const auto hospital = Base::BuildingManager::GetHospitalBuilding();
    auto lastRemaining = std::make_shared<int>(0);
    BusyTick = Timer::While(*this, [this, hospital, lastRemaining] {
        if (!Hero->IsDamaged()) {
            ShowClaim();
            return false;
        }
        const int remaining = std::max(0, hospital->GetHealingTimeRemaining(*Hero));
        if (remaining != *lastRemaining) {
            *lastRemaining = remaining;
            ShowCost(HealNowLocKey, hospital->GetPremiumCompleteCost(*Hero));
        }
        return true;
    });
}

// Needs a hero in the slot. The state is worked out afresh on each tap instead of trusting
// ShowsClaim, so an action that ended since the last tick is claimed without payment.
void TeamSlotUI::OnBusyClicked()
{
    using Currency::CurrencyType;
    CurrencyManager& purse = CurrencyManager::Instance();
    if (Hero->IsInTraining) {
        const auto yard = Base::BuildingManager::GetTrainingBuilding();
        const Base::HeroEntry entry = yard ? yard->GetActionInformation(*Hero) : nullptr;
        if (!entry) {
            return;
        }
        if (Hero->IsUpgradeDone(entry->StartTime, *yard)) {
            CompleteTraining(*yard, entry);
            return;
        }
        const int cost = yard->GetPremiumFinishCost(entry);
        // Leaves before anything is charged or changed when the price can't be met.
        if (!ContextualOfferPopup::CanAffordOrOffer(CurrencyType::Premium, cost)) {
            return;
        }
        purse.PayCurrency(CurrencyType::Premium, cost, Currency::PurchaseType::TrainHero,
                          fmt::format("{}_levelup_{}1", Hero->Id, Hero->GetLevel()));
        yard->LogTrainingSpeedUpAnalytics(SpeedUpType, false);
        entry->SpeedUpType = SpeedUpType;
        // Moves the start back by the whole duration so the entry counts as run out before it is
        // completed: a 600-second training begun 100 seconds ago now reads as begun 700 seconds
        // ago.
        entry->StartTime = entry->StartTime - TimeSpan(std::chrono::seconds(Hero->GetTrainingDuration(*yard)));
        Bus::Publish(Events::TrainingPremiumSkip{});
        CompleteTraining(*yard, entry);
        return;
    }
    const auto hospital = Base::BuildingManager::GetHospitalBuilding();
    if (!hospital) {
        return;
    }
    if (Hero->IsDamaged()) {
        const int cost = hospital->GetPremiumCompleteCost(*Hero);
        if (!ContextualOfferPopup::CanAffordOrOffer(CurrencyType::Premium, cost)) {
            return;
        }
        purse.PayCurrency(CurrencyType::Premium, cost, Currency::PurchaseType::HealHero, Hero->Id);
        hospital->LogHealingSpeedUpAnalytics(SpeedUpType, false);
        // The cost was read above, while the hero was still damaged; health is restored before the
        // hospital is told to finish.
        Hero->Heal(static_cast<float>(Hero->GetMaxHealth()));
        if (const Base::HeroEntry entry = hospital->GetActionInformation(*Hero)) {
            entry->SpeedUpType = SpeedUpType;
            hospital->CompleteSingle(entry);
        } else {
            // With no entry for this hero, the finish is requested by hero instead.
            hospital->CompleteInQueue(*Hero, false, SpeedUpType);
        }
    } else {
        hospital->ClaimHero(*Hero);
    }
    // Paid and claimed healing both end here; training has returned earlier and does the same
    // refresh in CompleteTraining.
    PartySelection->UpdateMissionButtonState();
    ShowBusy(false, false, 0, {}, {});
    HeroDisplay->CheckImprovementsState();
    RestartEffect(HealCompleteParticles);
}

// Shared end of claimed and paid training. The slot is brought up to date, its ticker stopped by
// ShowBusy, before the level-up popup opens over it.
void TeamSlotUI::CompleteTraining(Base::HeroTrainingBuilding& building, const Base::HeroEntry& entry)
{
    RestartEffect(TrainCompleteParticles);
    building.CompleteSingle(entry);
    PartySelection->UpdateMissionButtonState();
    ShowBusy(false, false, 0, {}, {});
    HeroDisplay->CheckImprovementsState();
    PopupRoot::Instance().Open<HeroLeveledUpPopup>(
        {[](HeroLeveledUpPopup& popup, Base::HeroEntry levelled) { popup.InitMultiple({levelled}, true); }, entry});
}

SceneObject* TeamSlotUI::GetClaim() const
{
    // ShowsClaim alone isn't enough, since it stays true while a parent of the overlay is hidden.
    return ShowsClaim && BusyOverlay->IsActiveInHierarchy() ? BusyOverlay.Get() : nullptr;
}

void TeamSlotUI::RestartEffect(const Ref<SceneObject>& effect)
{
    if (effect) {
        // Switching off first makes a burst that is still active from an earlier finish play
        // again.
        effect->SetActive(false);
        effect->SetActive(true);
    }
}

// Both callbacks capture this slot, so neither may outlive it.
void TeamSlotUI::OnDestroyed()
{
    PartyChangedListener.Dispose();
    BusyTick.Dispose();
}

// A locked slot offers the way to the building, a filled one gives up its hero, and an empty one
// does nothing.
void TeamSlotUI::SelectSlot()
{
    if (IsLocked) {
        GenericTwoButtonPopup::Create(GoToWatchtowerPopupSettings, {}, {*this, &TeamSlotUI::GoToWatchtowerAccepted});
    } else if (Hero) {
        RemoveFromParty();
    }
}

void TeamSlotUI::RemoveFromParty()
{
    std::string message;
    if (CombatParty->CanEditSlot(SlotIndex, message)) {
        CombatParty->ClearHero(Hero->Id);
    } else {
        // A refused removal leaves the party as it is and shows the reason, with the slot's own
        // look passed as the shake target.
        HeroLockedError->ShowError(message, ShakeTarget.Get());
    }
}

void TeamSlotUI::GoToWatchtowerAccepted()
{
    // InitSlotLocked accepts null data, in which case there is no building to suggest and the
    // popups stay open.
    if (!PartyBuildingData) {
        return;
    }
    PopupRoot::Instance().CloseAllButCurrent();
    Base::BuildingManager::Instance().ImprovementsHelper.SuggestImprovementFor(PartyBuildingData);
}

} // namespace Qel::UI
