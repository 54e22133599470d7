#include "game/combat/ui/combat_run_away_popup.h"

#include "game/base/buildings/building_manager.h"
#include "game/base/buildings/team_selection_building.h"
#include "game/combat/managers/combat_manager.h"
#include "game/combat/managers/mission_combat_manager.h"
#include "game/heroes/hero/base_hero.h"
#include "game/liveops/timed_events/timed_event_party.h"
#include "game/liveops/timed_events/timed_events_manager.h"
#include "game/missions/rules/mission.h"
#include "game/missions/rules/mission_manager.h"
#include "game/ui/popups/popup_root.h"

namespace Qel::UI {
namespace {

std::vector<std::shared_ptr<Hero::BaseHero>> PartyThatFought(bool timedEvent)
{
    if (timedEvent) {
        // The very party in the fight: a party built anew would hold other copies of the event's own heroes.
        if (const auto& party = TimedEvents::TimedEventsManager::Instance().EventParty) {
            return party->GetParty();
        }
        return {};
    }
    if (const auto building = Base::BuildingManager::Instance().GetTeamSelectionBuilding()) {
        return building->GetParty();
    }
    return {};
}

} // namespace

void CombatRunAwayPopup::RunAway()
{
    if (!CombatManager) {
        Close();
        return;
    }
    // A fight decided on this very frame is not undone by running: the popup only closes.
    if (CombatManager->CombatEnded) {
        Close();
        return;
    }
    CombatManager->CombatEnded = true;
    CombatManager->isCombatStopped = true;
    if (dynamic_cast<Combat::MissionCombatManager*>(CombatManager.Get())) {
        if (const auto& mission = Missions::MissionManager::Instance().CurrentMission) {
            mission->RanAway = true;
            const bool timedEvent = dynamic_cast<Combat::TimedEventsCombatManager*>(CombatManager.Get()) != nullptr;
            for (const auto& hero : PartyThatFought(timedEvent)) {
                if (hero) {
                    hero->Damage(static_cast<float>(hero->GetMaxHealth()));
                }
            }
            // The fade to the base takes a moment, and a game that ends in it must still have run away.
            Missions::MissionManager::Instance().KeepDefeat();
        }
    }
    CombatManager->TransitionToBase();
    Close();
}

void CombatRunAwayPopup::Update()
{
    if (CombatManager && CombatManager->CombatEnded && PopupRoot::Instance().GetTop() == this) {
        Close();
    }
}

} // namespace Qel::UI
