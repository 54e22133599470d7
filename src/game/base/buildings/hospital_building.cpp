/*
 * Heals wounded heroes by elapsed server time, so one late tick makes up for many missed ones.
 * StartAction admits heroes from the save data into Slots and starts the ticks; HealingTick
 * measures the time since LastTickTime, and HealFor spreads it over the slots and then the waiting
 * queue. A healed hero keeps the entry and the IsInHospital flag until a claim clears both and
 * runs StartAction again to refill the slots. The flag has to go before that refill, because a
 * flagged hero without an entry is admitted anew.
 */
#include "game/base/buildings/hospital_building.h"

#include "foundation/bus.h"
#include "foundation/json.h"
#include "foundation/math_utility.h"
#include "game/base/buildings/building_analytics.h"
#include "game/base/buildings/building_manager.h"
#include "game/base/buildings/team_selection_building.h"
#include "game/core/audio/loop_types.h"
#include "game/core/backend/playfab_manager.h"
#include "game/core/loading/scene_tracker.h"
#include "game/core/save/save_data.h"
#include "game/gamedata/building_data.h"
#include "game/gamedata/configuration_data.h"
#include "game/heroes/hero/base_hero.h"
#include "game/liveops/timed_events/timed_event_party.h"
#include "game/liveops/timed_events/timed_events_manager.h"
#include "game/tutorial/tutorial_overlay_ui.h"

#include <algorithm>
#include <deque>

namespace Qel::Base {
namespace {

using Hero::BaseHero;

/// Its patient has to stay wounded until the player has been shown how to help.
constexpr std::string_view TutorialChapter = "Hospital";
/// Beyond this many patients the discount grows no further.
constexpr int LargestDiscountedGroup = 3;

/// One slot during a tick.
struct Bed {
    // Null while the bed is free, which includes the bed of a slotted hero who is away fighting.
    HospitalBuilding::HeroPtr Patient;
    // What is left of the tick's time for this bed; it shrinks with each patient made well.
    float SecondsLeft = 0;
    bool IsDone = false;
};

/// Dungeon and arena fights use copies, so only these parties bring the player's own heroes into a fight.
bool IsFighting(const BaseHero& hero)
{
    if (SceneTracker::Instance().ActiveScene != SceneTracker::Scene::CombatScene) {
        return false;
    }
    const auto missionParty = BuildingManager::Instance().GetTeamSelectionBuilding();
    const auto eventParty = TimedEventsManager::Instance().EventParty;
    return (missionParty && missionParty->Contains(hero.Id)) || (eventParty && eventParty->Contains(hero.Id));
}

// Both steps count: a hero who is dead, or still flagged, would be picked up again by the next
// AdmitFallenHeroes.
void Cure(BaseHero& hero)
{
    hero.Heal(hero.GetMaxHealth());
    hero.IsInHospital = false;
}

void SendHealingFinished(const BaseHero& hero, std::string_view speedUp)
{
    DevToDevManager::SendCustomEvent(
        "hero_healing_finished",
        {{"hero_name", hero.Id}, {"hero_level", hero.GetLevel()}, {"speed_up", speedUp}, MissionsFinished()});
}

} // namespace

void HospitalBuilding::Init(Origin origin)
{
    // The time that the construction took heals nobody.
    Constructed.Changed.Subscribe(*this, &HospitalBuilding::OnConstructedValueChanged);
    Bus::Subscribe<Events::HeroesNeedHealing>(*this, &HospitalBuilding::OnHeroesNeedHealing);
    HeroActionBuilding::Init(origin);
}

// The message is only a signal; who needs a slot is read from the save data.
void HospitalBuilding::OnHeroesNeedHealing(const Events::HeroesNeedHealing& /*message*/)
{
    StartAction();
}

void HospitalBuilding::OnConstructedValueChanged(bool constructed)
{
    if (constructed) {
        LastTickTime = PlayfabManager::Instance().ServerTime;
        StartAction();
    }
}

void HospitalBuilding::StartAction()
{
    if (Constructed.Get()) {
        // With no entries, the time since the last tick was idle. Without this reset, the first
        // tick would credit a new patient with all of it.
        if (Slots.empty()) {
            LastTickTime = PlayfabManager::Instance().ServerTime;
        }
        AdmitFallenHeroes();
        StartTicking({*this, &HospitalBuilding::HealingTick});
    }
    // Set after the admission, so that heroes who have just got a slot count.
    BuildingActive.Set(IsHealing());
}

void HospitalBuilding::AdmitFallenHeroes()
{
    // Compares without truncating Value1, while GetSlotCount truncates it.
    const auto hasFreeSlot = [this] { return Data->Value1 > static_cast<float>(Slots.size()); };
    if (!hasFreeSlot()) {
        return;
    }
    for (const HeroPtr& hero : SaveData::Instance().DataHero.Values()) {
        // The flag lets in heroes who were queued earlier for lack of a slot, even if no longer
        // dead. Merely wounded heroes without the flag are left to the queue.
        if ((hero->IsDead() || hero->IsInHospital) && !IsObjectInSlot(hero->Id)) {
            if (hasFreeSlot()) {
                AddSingleHeroToSlot(hero->Id, hero);
            }
            // Also set for those who got no slot, so that they remain candidates for the next one
            // that comes free.
            hero->IsInHospital = true;
        }
    }
}

void HospitalBuilding::AddSingleHeroToSlot(const std::string& id, const HeroPtr& hero)
{
    hero->IsInHospital = true;
    Slots.push_back(MakeEntry(id, hero, PlayfabManager::Instance().ServerTime));
    DevToDevManager::SendCustomEvent("add_hero_hospital",
                                     {{"hero_name", id}, {"hero_level", hero->GetLevel()}, MissionsFinished()});
    Bus::Publish(Events::HeroAddedToHospital{});
}

void HospitalBuilding::HealingTick()
{
    // Between scenes there is no tutorial to ask. The time is kept for the first tick that finds one.
    if (!UI::TutorialOverlayUI::Find()) {
        return;
    }
    const DateTime now = PlayfabManager::Instance().ServerTime;
    const float elapsed = std::max(0.0f, static_cast<float>((now - LastTickTime).TotalSeconds()));
    // While the tutorial chapter shows, HealFor is not run at all: the time passes without healing
    // and the ticks stop.
    const bool isOver = UI::TutorialOverlayUI::IsShowingChapter(TutorialChapter) || HealFor(elapsed);
    // A clock set back does not heal the same time twice.
    LastTickTime = std::max(LastTickTime, now);
    if (isOver) {
        StopWorking();
    }
}

void HospitalBuilding::HealUpToNow()
{
    // Once the ticks have stopped, nobody is left for them.
    if (TickListener.IsActive()) {
        HealingTick();
    }
}

// Simulates the beds for the given time. Slots itself is not changed: a bed whose slotted hero is
// well works on for the queue, while that hero's entry stays until it is claimed.
bool HospitalBuilding::HealFor(float seconds)
{
    std::vector<Bed> beds(std::max(0, GetSlotCount()), Bed{.SecondsLeft = seconds});
    // Slots can hold fewer entries than there are beds, or more, so the smaller count bounds the
    // loop.
    for (std::size_t i = 0; i < std::min(beds.size(), Slots.size()); ++i) {
        if (!IsFighting(*Slots[i]->Reference)) {
            beds[i].Patient = Slots[i]->Reference;
        }
    }
    // A copy made once per call, from which each waiting hero is taken by one bed at most.
    std::deque<HeroPtr> queue;
    std::ranges::copy_if(GetHeroesInHospitalQueue(), std::back_inserter(queue),
                         [](const HeroPtr& hero) { return !IsFighting(*hero); });

    const auto isOccupied = [](const Bed& bed) { return bed.Patient && bed.Patient->IsDamaged(); };
    // One step for one bed: take the next patient if it has none to treat, then either use up its
    // time or make the patient well and keep the rest for its next turn.
    const auto treatOnePatient = [&](Bed& bed) {
        if (!isOccupied(bed)) {
            if (bed.Patient) {
                NotificationStatus.Set(NotificationType::HealingDone);
            }
            if (queue.empty()) {
                // Nobody is left to treat, so the remaining seconds are dropped.
                bed.IsDone = true;
                return;
            }
            bed.Patient = queue.front();
            queue.pop_front();
        }
        BaseHero& hero = *bed.Patient;
        const auto maxHealth = static_cast<float>(hero.GetMaxHealth());
        // Health per second, scaled to the hero: going from none to full takes GetHealTime for
        // everyone, however large the maximum.
        const float rate = maxHealth / GetHealTime();
        const float heal = rate * bed.SecondsLeft;
        if (heal + hero.GetCurrentHealth() > maxHealth) {
            // Charges only the seconds that were needed. With 200 maximum health and a heal time
            // of 100 s the rate is 2; a hero at 150 with 60 s left in the bed needs 25 s, and 35 s
            // go to the next patient.
            bed.SecondsLeft -= (maxHealth - hero.GetCurrentHealth()) / rate;
            NotificationStatus.Set(NotificationType::HealingDone);
        } else {
            bed.IsDone = true;
        }
        hero.Heal(heal);
    };
    // The beds take turns, so that they share the queue between them.
    while (!std::ranges::all_of(beds, &Bed::IsDone)) {
        for (Bed& bed : beds) {
            if (!bed.IsDone) {
                treatOnePatient(bed);
            }
        }
    }
    // Looks at the last patient of each bed. Heroes in a fight were put in no bed and do not count
    // here.
    return std::ranges::none_of(beds, isOccupied);
}

void HospitalBuilding::ForEachTime(const EachKeptTime& each)
{
    HeroActionBuilding::ForEachTime(each);
    each(LastTickTime, KeptTime::HasBeen);
}

void HospitalBuilding::ClaimAction()
{
    // Runs over a copy, because Discharge erases from Slots.
    for (const Entry& entry : std::vector<Entry>(Slots.rbegin(), Slots.rend())) {
        if (!entry->Reference->IsDamaged()) {
            entry->Reference->IsInHospital = false;
            Discharge(entry);
        }
    }
    // Healed heroes without an entry are still listed here through their flag, and clearing it
    // takes them out.
    for (const HeroPtr& hero : GetHeroesInHospitalQueue()) {
        if (!hero->IsDamaged()) {
            hero->IsInHospital = false;
        }
    }
    ResumeAfterClaim();
}

void HospitalBuilding::CompleteSingle(Entry entry)
{
    // Looked up again through the hero, so that the entry discharged is the one the building
    // holds.
    if (const Entry own = GetActionInformation(*entry->Reference)) {
        // A hero still damaged loses the flag but keeps the entry, and so goes on healing in the
        // slot.
        own->Reference->IsInHospital = false;
        if (!own->Reference->IsDamaged()) {
            Discharge(own);
        }
    }
    ResumeAfterClaim();
}

void HospitalBuilding::ClaimHero(BaseHero& hero)
{
    if (const Entry entry = GetActionInformation(hero)) {
        CompleteSingle(entry);
        return;
    }
    // The queue has no entries: a hero in it who is well again is released as the claim of all releases them.
    if (hero.IsInHospital && !hero.IsDamaged()) {
        hero.IsInHospital = false;
        ResumeAfterClaim();
    }
}

void HospitalBuilding::ForceCompleteHealing(BaseHero& hero)
{
    if (const Entry entry = GetActionInformation(hero)) {
        Cure(hero);
        // Bypasses Discharge, so neither the analytics event nor HospitalHeroClaimed is sent.
        std::erase(Slots, entry);
    }
    ResumeAfterClaim();
}

// No entry is removed and so no slot comes free, which is why StartAction is not run here. A sale
// heals the hero too, but logs nothing.
void HospitalBuilding::CompleteInQueue(BaseHero& hero, bool isSelling, std::string_view analyticsSkipType)
{
    Cure(hero);
    if (!isSelling) {
        LogHealingSpeedUpAnalytics("premium", /*bulkSpeedUp*/ false);
        SendHealingFinished(hero, analyticsSkipType);
    }
}

void HospitalBuilding::HealAll(bool discharge)
{
    for (const Entry& entry : Slots) {
        // The flag stays set, unlike in the queue below, as these heroes still have to be claimed.
        entry->Reference->Heal(entry->Reference->GetMaxHealth());
    }
    for (const HeroPtr& hero : GetHeroesInHospitalQueue()) {
        Cure(*hero);
    }
    if (discharge) {
        ClaimAction();
    }
}

// The entry must not be a reference into Slots, since std::erase moves elements while it compares
// with it. Both callers hand over a copy of their own.
void HospitalBuilding::Discharge(const Entry& entry)
{
    SendHealingFinished(*entry->Reference, entry->SpeedUpType);
    std::erase(Slots, entry);
    Bus::Publish(Events::HospitalHeroClaimed{});
}

void HospitalBuilding::ResumeAfterClaim()
{
    StartAction();
    NotificationStatus.Set(NotificationType::None);
}

int HospitalBuilding::GetActiveSlotCount() const
{
    return static_cast<int>(
        std::ranges::count_if(Slots, [](const Entry& entry) { return entry->Reference->IsDamaged(); }));
}

std::vector<HospitalBuilding::HeroPtr> HospitalBuilding::GetHeroesInHospitalQueue() const
{
    std::vector<HeroPtr> queue;
    for (const auto& [id, hero] : SaveData::Instance().DataHero) {
        // Any damaged hero without an entry counts as waiting, flagged or not; a healed one stays
        // listed while the flag is set.
        if ((hero->IsInHospital || hero->IsDamaged()) && !IsObjectInSlot(id)) {
            queue.push_back(hero);
        }
    }
    return queue;
}

int HospitalBuilding::GetTotalHeroesInTheHospital() const
{
    // Nobody is counted twice, as the queue leaves out heroes who have an entry.
    return GetEntryCount() + static_cast<int>(GetHeroesInHospitalQueue().size());
}

float HospitalBuilding::GetHealtTime(const BuildingData& data)
{
    return data.Value0;
}

int HospitalBuilding::GetSlotCount(const BuildingData& data)
{
    return TruncateToInt(data.Value1);
}

int HospitalBuilding::GetHealingTimeRemaining(const BaseHero& hero) const
{
    // The heal time less the share already healed: a hero at zero health needs all of it, one at
    // full health none. For a queued hero, the wait for a bed is not included.
    return TruncateToInt(GetHealTime() - GetHealTime() * (hero.CurrentHealth / hero.GetMaxHealth()));
}

int HospitalBuilding::GetPremiumCompleteCost(const BaseHero& hero) const
{
    return MathUtility::GetPremiumCostTimed(static_cast<float>(GetHealingTimeRemaining(hero)),
                                            GameData::Configuration().HeroInstantHealCost);
}

int HospitalBuilding::GetPremiumFinishCost(const Entry& entry) const
{
    return GetPremiumCompleteCost(*entry->Reference);
}

int HospitalBuilding::GetPremiumBulkFinishCost() const
{
    int sum = 0;
    for (const Entry& entry : Slots) {
        sum = SaturatingAdd(sum, GetPremiumFinishCost(entry));
    }
    for (const HeroPtr& hero : GetHeroesInHospitalQueue()) {
        sum = SaturatingAdd(sum, GetPremiumCompleteCost(*hero));
    }
    // The group size includes healed heroes not yet claimed. Five heroes in total get the discount
    // for three.
    return ApplyBulkDiscount(sum, std::min(GetTotalHeroesInTheHospital(), LargestDiscountedGroup));
}

void HospitalBuilding::LogHealingSpeedUpAnalytics(std::string_view speedupType, bool bulkSpeedUp) const
{
    SendSpeedUpEvent("hero_healing_speed_up", speedupType, bulkSpeedUp);
}

Audio::AmbientType HospitalBuilding::GetAmbientType() const
{
    return AmbientType::Hospital;
}

void HospitalBuilding::AddDataToJson(Json& record) const
{
    HeroActionBuilding::AddDataToJson(record);
    // ParseValue has to look for this same name, or the saved moment is lost on loading.
    record.Set("LastTickTime", LastTickTime.ToString());
}

void HospitalBuilding::ParseValue(std::string_view name, const Json& value)
{
    if (name == "LastTickTime") {
        LastTickTime = DateTime::Parse(value.AsString());
    } else {
        HeroActionBuilding::ParseValue(name, value);
    }
}

} // namespace Qel::Base
