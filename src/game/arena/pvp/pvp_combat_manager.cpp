/*
 * Runs one arena attack, from the opponent chosen in MatchmakingManager to the reported result.
 * StartCombat fields copies of the attacking party against the opponent's own heroes and starts a
 * clock that ticks every second. The fight ends as a win through NextWave, or as a loss through
 * Lose, which both a defeat and the clock running out reach. Whichever comes first sets
 * CombatEnded, and the other then does nothing. A win also leaves the new score in the arena
 * building, whose OnReturnedFromFight passes tiers by it.
 */
#include "game/arena/pvp/pvp_combat_manager.h"

#include "foundation/clock.h"
#include "foundation/debug_logger.h"
#include "foundation/frame_time.h"
#include "foundation/numbers.h"
#include "foundation/timer.h"
#include "game/arena/pvp/matchmaking_manager.h"
#include "game/arena/pvp/pvp_arena_building.h"
#include "game/arena/pvp/pvp_parties.h"
#include "game/arena/pvp_player.h"
#include "game/base/buildings/building_manager.h"
#include "game/combat/managers/combat_view.h"
#include "game/combat/rules/combat_character.h"
#include "game/core/backend/leaderboards_manager.h"
#include "game/core/backend/playfab_manager.h"
#include "game/core/format/string_format.h"
#include "game/core/save/persistent_game_state.h"
#include "game/core/save/save_data.h"
#include "game/gamedata/configuration_data.h"
#include "game/liveops/goals/goals_manager.h"

namespace Qel::PvP {
namespace {

constexpr float TauntDelay = 0.5f;
constexpr int AllStars = 3;

// Refers to the manager's own slot, which is null when nobody was chosen. The methods that use the
// opponent at length copy the pointer first, which keeps that opponent alive until they return.
const std::shared_ptr<PvPPlayer>& Opponent()
{
    return MatchmakingManager::Instance().CurrentOpponent;
}

} // namespace

void PvPCombatManager::StartManager()
{
    // The later steps dereference the opponent without a check, so this has to come before the
    // base class starts the fight.
    if (!Opponent()) {
        DebugLogger::Log("We can't fight without an opponent!");
        TransitionToBase();
        return;
    }
    RecoveryUsed = true;
    CombatManager::StartManager();
}

void PvPCombatManager::Init()
{
    CombatManager::Init();
    if (Combat::ICombatView* view = GetView()) {
        // The clock stays blank until StartCombat knows the duration.
        view->ShowFightClock({});
    }
}

void PvPCombatManager::UpdateUIButtons()
{
    if (Combat::ICombatView* view = GetView()) {
        view->SetButtonsShown(false, true);
    }
}

void PvPCombatManager::FillPlayers()
{
    const auto arena = Base::BuildingManager::GetArenaBuilding();
    if (!arena) {
        return;
    }
    const auto& party = arena->AttackingParty->GetParty();
    // As long as the party, with empty slots left null, so that each copy keeps its hero's slot
    // number.
    std::vector<std::shared_ptr<Hero::BaseHero>> clones(party.size());
    for (std::size_t slot = 0; slot < party.size(); ++slot) {
        if (party[slot]) {
            clones[slot] = std::make_shared<Hero::BaseHero>(*party[slot], SaveData::Instance());
        }
    }
    // A second pass, because InitPerkBonuses is given the whole team: with heroes in slots 0 and
    // 2, the first must already find the copy of the third. Merging the loops would hand it a
    // half-filled team.
    for (std::size_t slot = 0; slot < clones.size(); ++slot) {
        if (!clones[slot]) {
            continue;
        }
        clones[slot]->InitPerkBonuses(clones);
        clones[slot]->SetupCloned();
        // Only a character that was really set up is counted as alive.
        if (InitNewCharacter(clones[slot], true, static_cast<int>(slot), {})) {
            ++AlivePlayerCharacters;
        }
    }
}

void PvPCombatManager::StartCombat()
{
    FillPlayers();
    const auto opponent = Opponent();
    for (std::size_t index = 0; index < opponent->Heroes.size(); ++index) {
        const auto& hero = opponent->Heroes[index];
        if (!hero) {
            continue;
        }
        // The opponent's team is kept between fights.
        hero->SetHealth(static_cast<float>(hero->GetMaxHealth()));
        if (InitNewCharacter(hero, false, static_cast<int>(index), {.IsTauntTarget = true})) {
            ++AliveEnemyCharacters;
        }
    }
    if (ActiveCharacter) {
        // The outline has to be cleared while the pointer still leads to the character.
        ActiveCharacter->SetOutlineState(Combat::OutlineStates::None);
    }
    ActiveCharacter = nullptr;
    GeneralDisposables.Add(Timer::After(*this, TauntDelay, [this] { ShowTaunt(false); }));
    InitCombatStart();
    CombatStaredTime = PlayfabManager::Instance().ServerTime;
    FightClockStart = Clock::Running();
    CombatDuration = TimeSpan::FromSeconds(GameData::Configuration().PvPCombatDuration);
    CombatTimer.Dispose();
    // Unscaled, so that slowing or speeding up the game's time doesn't change how often the clock
    // is checked.
    CombatTimer = Timer::Every(*this, 1, [this] { OnClockTick(); }, TimeMode::Unscaled);
    if (Combat::ICombatView* view = GetView()) {
        view->ShowFightClock(StringFormat::GetTimeTimer(CombatDuration, ":"));
    }
}

void PvPCombatManager::OnClockTick()
{
    // Measured from the start and not by counting ticks, so a late or missed tick doesn't lengthen
    // the fight.
    const TimeSpan fought = Clock::Running() - FightClockStart;
    // Caps the display if the clock ever reads earlier than the start. With 90 seconds, 30 fought
    // leave 60, while -5 fought would give 95 and is held at 90.
    const TimeSpan remaining = std::min(CombatDuration, CombatDuration - fought);
    Combat::ICombatView* view = GetView();
    if (remaining > TimeSpan::Zero()) {
        if (view) {
            view->ShowFightClock(StringFormat::GetTimeTimer(remaining, ":"));
        }
        return;
    }
    if (view) {
        // A late tick can leave a negative remainder, so zero is shown instead.
        view->ShowFightClock(StringFormat::GetTimeTimer(TimeSpan::Zero(), ":"));
    }
    isCombatStopped = true;
    Lose(/*timerEnded*/ true);
}

void PvPCombatManager::EnemyKilled(Combat::CombatCharacter& fallen)
{
    CombatManager::EnemyKilled(fallen);
    // Counted at each kill, so the progress stays even when the fight is lost afterwards.
    Goals::GoalsManager::Instance().IterateGoalProgress(GameData::GoalConditionType::EnemyKilled, 1,
                                                        fallen.Combatant->GetId());
}

// The opponent has a single team, so what would bring the next wave is the win here.
void PvPCombatManager::NextWave()
{
    // The last heroes of both sides may fall together, and the clock may run out in the pause before this: the
    // fight has one outcome only.
    if (CombatEnded) {
        return;
    }
    CombatEnded = true;
    Result = AllStars;
    CombatTimer.Dispose();
    const auto opponent = Opponent();
    // Read before the result is reported, so that the result screen counts from the score before
    // this win, such as 120 to 135 for a gain of 15.
    const int fromPoints = LeaderboardsManager::Instance().GetScore(LeaderboardTypes::PvP);
    const int points = MatchmakingManager::GetRankPointsGained(*opponent);
    const auto arena = Base::BuildingManager::GetArenaBuilding();
    if (arena) {
        arena->LastReportedPoints = SaturatingAdd(fromPoints, points);
    }
    CenterCamera();
    isCombatStopped = true;
    if (Combat::ICombatView* view = GetView()) {
        view->ShowPvPResult(true, fromPoints, SaturatingAdd(fromPoints, points));
    }
    PlayfabManager::Instance().UpdateMatchResult(opponent->IsBot() ? "bot" : opponent->GetPlayerId(), true, points);
    if (arena) {
        arena->LogPvPAnalytics(true, *opponent, false, false);
    }
}

void PvPCombatManager::DefeatHandling(const Combat::CombatEndCondition* /*loseCondition*/)
{
    // The condition that ended the fight is not looked at; `false` makes the analytics say
    // "defeat" and not "timer_end".
    Lose(/*timerEnded*/ false);
}

void PvPCombatManager::Lose(bool timerEnded)
{
    if (CombatEnded) {
        return;
    }
    CombatEnded = true;
    Result = 0;
    CombatTimer.Dispose();
    CenterCamera();
    const int score = LeaderboardsManager::Instance().GetScore(LeaderboardTypes::PvP);
    if (Combat::ICombatView* view = GetView()) {
        // The same score twice, since a lost attack takes no points from the player.
        view->ShowPvPResult(false, score, score);
    }
    const auto opponent = Opponent();
    if (!opponent->IsBot()) {
        // Kept in the save and uploaded with it, as a win's report is.
        PlayfabManager::Instance().UpdateMatchResult(opponent->GetPlayerId(), false, 0);
    } else {
        // Nothing is reported, but the battle that the attack used stays used, however the game ends on this screen.
        PersistentGameState::Instance().TriggerSync();
    }
    if (const auto arena = Base::BuildingManager::GetArenaBuilding()) {
        arena->LogPvPAnalytics(false, *opponent, timerEnded, false);
    }
}

void PvPCombatManager::CleanUp()
{
    CombatManager::CleanUp();
    // Also covers a fight left before its outcome, where a remaining tick could still call Lose.
    CombatTimer.Dispose();
}

} // namespace Qel::PvP
