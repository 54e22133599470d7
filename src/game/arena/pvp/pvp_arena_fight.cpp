// Starting an arena attack, and its analytics.
#include "foundation/bus.h"
#include "foundation/numbers.h"
#include "game/arena/pvp/matchmaking_manager.h"
#include "game/arena/pvp/pvp_arena_building.h"
#include "game/arena/pvp/pvp_parties.h"
#include "game/arena/pvp/pvp_popup.h"
#include "game/arena/pvp_player.h"
#include "game/base/buildings/building_manager.h"
#include "game/base/map/district_manager.h"
#include "game/combat/managers/combat_manager_spawner.h"
#include "game/core/analytics/dev_to_dev_manager.h"
#include "game/core/backend/leaderboards_manager.h"
#include "game/core/backend/playfab_manager.h"
#include "game/core/loading/scene_tracker.h"
#include "game/core/save/persistent_game_state.h"
#include "game/events/arena_events.h"
#include "game/heroes/hero/base_hero.h"
#include "game/missions/party/party_selection_popup.h"
#include "game/ui/popups/generic_two_button_popup.h"
#include "game/ui/popups/popup_root.h"

namespace Qel::Base {

// The checks run before anything is spent, so a refused attack costs neither a battle nor a
// cooldown. The first refusal is silent, while the other two open a popup: one to send the waiting
// results, one to edit the party. None of them resumes the attack, which has to be started again.
void PvPArenaBuilding::StartPvPFight(std::shared_ptr<PvP::PvPPlayer> opponent)
{
    if (!opponent || !CanStartBattle()) {
        return;
    }
    if (!PlayFab::PlayfabManager::CanKeepAnotherMatch()) {
        AskToSendTheResultsWaiting();
        return;
    }
    if (AttackingParty->GetPartyAvailability() != PartyAvailabilityState::Available) {
        UI::PopupRoot::Instance().Open<UI::PartySelectionPopup>(
            {[](UI::PartySelectionPopup& popup, std::shared_ptr<ICombatParty> party) {
                 popup.Setup(std::move(party), /*clearOnClose*/ true);
             },
             std::shared_ptr<ICombatParty>(AttackingParty)},
            true);
        return;
    }
    LogPvPStartAnalytics();
    // CanStartBattle has seen at least one battle, so the count can't drop below 0. The battle and
    // the cooldown are charged before the paths split, so a win without a fight costs as much as a
    // fought one.
    --BattlesCount;
    LastBattleTime = PlayFab::PlayfabManager::Instance().ServerTime;
    if (opponent->HasHeroes()) {
        // The pointer is moved away here, so this branch must not touch `opponent` again. The
        // combat scene finds its opponent in this slot, which therefore has to be filled before
        // the scene is loaded.
        PvP::MatchmakingManager::Instance().CurrentOpponent = std::move(opponent);
        Combat::CombatManagerSpawner::SetActiveCombatType(Combat::CombatManagerSpawner::CombatTypes::PvP);
        DistrictManager::Instance().DeselectActive();
        BuildingManager::Instance().ClearSceneData();
        SceneTracker::Instance().LoadScene(SceneTracker::Scene::CombatScene);
        return;
    }
    // Nobody defends: a win without a fight.
    UI::PopupRoot::Instance().PopCurrent();
    LogPvPAnalytics(true, *opponent, false, true);
    const int points = PvP::MatchmakingManager::GetRankPointsGained(*opponent);
    // Set from the known score plus the gain, without waiting for the backend's answer: a score of
    // 120 and a gain of 15 give 135.
    LastReportedPoints = SaturatingAdd(LeaderboardsManager::Instance().GetScore(LeaderboardTypes::PvP), points);
    PlayFab::PlayfabManager::Instance().UpdateMatchResult(opponent->IsBot() ? "bot" : opponent->GetPlayerId(), true,
                                                          points);
    Bus::Publish(Events::PvPRestarted{.HideOppnenets = true});
}

void PvPArenaBuilding::AskToSendTheResultsWaiting()
{
    // The player's word sends them, and the next attack may start once they have been heard taken. Where they fail
    // again on the way, the player is asked again, free to wait for a better connection.
    const auto askAgain = [this] {
        // Once there is room for another match this does nothing. Otherwise the popup opens again,
        // so each new try needs the player's click and the sending never loops by itself.
        if (!PlayFab::PlayfabManager::CanKeepAnotherMatch()) {
            AskToSendTheResultsWaiting();
        }
    };
    UI::GenericTwoButtonPopup::Create(
        {.Title = "arena.waiting.title",
         .Description = "arena.waiting",
         .Btn1Title = "common.cancel",
         .Btn2Title = "arena.waiting.send"},
        {},
        {*this, [this, askAgain] { PlayFab::PlayfabManager::Instance().SendPendingMatchResults({*this, askAgain}); }},
        {}, /*isParentHidden*/ false, {static_cast<int>(PlayFab::PlayfabManager::PendingMatches().size())});
}

void PvPArenaBuilding::OnReturnedFromFight()
{
    // Each RankUp moves RankUpCount, so the next pass tests the following tier. If tiers 0 and 1
    // took 100 and 200 points, a score of 350 would pass both and leave 50 in tier 2. Past the
    // last tier the requirement is 0 and the points are never below 0, so only CanRankUp can end
    // the loop there.
    while (CanRankUp() &&
           ConvertFromTruePointsToRankPoints(LastReportedPoints, RankUpCount) >= GetPointRequirement(RankUpCount)) {
        RankUp();
    }
    // After the loop, so that one sync covers every tier passed.
    PersistentGameState::Instance().TriggerSync();
    UI::PopupRoot::Instance().Open<UI::PvPPopup>();
}

// Sends one event per hero and then the total. Empty slots are skipped, so heroes in slots 0 and 2
// give two selection events and a count of 2.
void PvPArenaBuilding::LogPvPStartAnalytics() const
{
    int heroes = 0;
    for (const auto& hero : AttackingParty->GetParty()) {
        if (hero) {
            DevToDevManager::SendCustomEvent("hero_selection_arena", {{"hero_id", hero->Id}});
            ++heroes;
        }
    }
    DevToDevManager::SendCustomEvent("arena_combat_started", {{"number_of_heroes", heroes}});
}

void PvPArenaBuilding::LogPvPAnalytics(bool victory, const PvP::PvPPlayer& opponent, bool timerEnded, bool autoWin)
{
    const LeaderboardsManager& boards = LeaderboardsManager::Instance();
    // Victory is tested first, so `timerEnded` matters only for a lost fight.
    const std::string result = victory ? "victory" : timerEnded ? "timer_end" : "defeat";
    DevToDevManager::SendCustomEvent(
        "arena_combat_completed",
        {{"result", result},
         {"current_points", boards.GetScore(LeaderboardTypes::PvP)},
         {"leaderboard_pos", boards.GetPosition(LeaderboardTypes::PvP)},
         {"opponent_points", opponent.GetPoints()},
         {"opponent_leaderboard_pos", opponent.IsBot() ? -1 : opponent.LeaderboardEntry->Position},
         {"was_auto_win", autoWin ? 1 : 0},
         {"combat_count", sessionCombatCount}});
    // Raised after sending, so the first fight of a session reports a combat_count of 0.
    ++sessionCombatCount;
}

} // namespace Qel::Base
