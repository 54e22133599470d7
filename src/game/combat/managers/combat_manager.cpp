/*
 * Carries a fight from its setup to its result. StartManager prepares the slots and hands over to
 * StartCombat; InitCombatStart then waits for the fighters' looks, after which boss intro,
 * dialogue and first turn follow as a chain of callbacks. NextWave refills the enemy side and goes
 * through a similar chain, with WaveNextTurnRequested remembering that a turn is owed. ShowWin and
 * DefeatHandling both test CombatEnded, so the first outcome stands. Where there is no view, each
 * step that would wait for one goes on by itself.
 */
#include "game/combat/managers/combat_manager.h"

#include "foundation/bus.h"
#include "foundation/frame_time.h"
#include "foundation/timer.h"
#include "game/base/buildings/building_manager.h"
#include "game/base/buildings/team_selection_building.h"
#include "game/combat/managers/combat_end_conditions.h"
#include "game/combat/managers/combat_manager_spawner.h"
#include "game/combat/managers/combat_speed_manager.h"
#include "game/combat/managers/combat_view.h"
#include "game/combat/rules/base_enemy.h"
#include "game/combat/rules/combat_character.h"
#include "game/combat/rules/combat_character_ai.h"
#include "game/combat/rules/combat_move.h"
#include "game/core/audio/audio_manager.h"
#include "game/core/loading/scene_tracker.h"
#include "game/economy/ads/fyber_manager.h"
#include "game/events/combat_events.h"
#include "game/events/tutorial_events.h"
#include "game/gamedata/enemy_data.h"
#include "game/gamedata/game_data_holder.h"
#include "game/gamedata/mission_data.h"
#include "game/heroes/hero/base_hero.h"
#include "game/missions/rules/mission.h"
#include "game/missions/rules/mission_manager.h"
#include "game/tutorial/tutorial_manager.h"
#include "game/ui/settings/combat_settings.h"
#include "game/ui/settings/game_settings_holder.h"

#include <algorithm>

namespace Qel::Combat {

namespace {

/// The escape button and the speed controls appear after this many missions.
constexpr int MissionsBeforeFightControls = 2;
constexpr float RecoveryHealthShare = 0.5f;

std::shared_ptr<Missions::Mission> CurrentMission()
{
    return Missions::MissionManager::Instance().CurrentMission;
}

} // namespace

// Constructor and destructor are defined here because the header merely forward-declares the types
// held by unique_ptr, and destroying those members needs the full types.
CombatManager::CombatManager() : EndConditionsHandler(std::make_unique<CombatEndConditionsHandler>()) {}

CombatManager::~CombatManager() = default;

ICombatView* CombatManager::GetView() const
{
    return Spawner ? Spawner->View : nullptr;
}

// Relies on Spawner being set, while GetView copes without it: a fight needs its spawner even when
// nobody watches.
const std::vector<Ref<CombatCharacter>>& CombatManager::GetCharacters() const
{
    return Spawner->Characters;
}

void CombatManager::StartManager()
{
    // The helpers are built here and not in the constructor, so code that uses SpeedManager
    // unchecked, such as TutorialDisableAuto, has to run after this.
    AILogic = std::make_unique<CombatCharacterAI>(*this);
    SpeedManager = std::make_unique<CombatSpeedManager>(*this);
    if (ICombatView* view = GetView()) {
        view->RefreshSpeedButtons();
    }
    UpdateUIButtons();
    Init();
    if (ICombatView* view = GetView()) {
        view->WhenQueueReady({*this, &CombatManager::StartCombat});
    } else {
        StartCombat();
    }
}

void CombatManager::UpdateUIButtons()
{
    if (ICombatView* view = GetView()) {
        // The comparison is strict: two completed missions still hide both controls, three show
        // them.
        const bool shown =
            Missions::MissionManager::Instance().GetCompletedMissionsCount() > MissionsBeforeFightControls;
        view->SetButtonsShown(shown, shown);
    }
}

void CombatManager::Init()
{
    for (const Ref<CombatCharacter>& slot : GetCharacters()) {
        slot->Init(*this);
    }
}

void CombatManager::FillPlayers()
{
    const auto building = Base::BuildingManager::Instance().GetTeamSelectionBuilding();
    if (building) {
        PlaceParty(building->GetParty());
    }
}

// A skipped hero leaves his slot empty and the others do not move up: of a party whose second hero
// is down, the first and third stand in slots 0 and 2, and the count of the living rises by 2.
// Perk bonuses are worked out from the whole party, the fallen included.
void CombatManager::PlaceParty(const std::vector<std::shared_ptr<Hero::BaseHero>>& party)
{
    for (std::size_t index = 0; index < party.size(); ++index) {
        const auto& hero = party[index];
        // A hero at 0 health may stand in a party outside the hospital; it does not fight.
        if (!hero || hero->GetCurrentHealth() <= 0) {
            continue;
        }
        hero->InitPerkBonuses(party);
        if (InitNewCharacter(hero, true, static_cast<int>(index), {})) {
            ++AlivePlayerCharacters;
        }
    }
}

// Asked by NextWave for each known enemy of a wave; a false from an override leaves that position
// empty.
bool CombatManager::CanSpawnEnemy(int /*index*/)
{
    return true;
}

// Full health by default. An override that returns 0 or less keeps the enemy out, since NextWave
// skips whoever has no health left.
float CombatManager::SpawnedEnemyHealth(const ICombatant& combatant, int /*index*/)
{
    return static_cast<float>(combatant.GetMaxHealth());
}

bool CombatManager::IsFirstWave() const
{
    return CurrentWave == 0;
}

// A fight without waves counts as being in its last one. With three waves this turns true at index
// 2.
bool CombatManager::IsLastWave() const
{
    return !EnemyWaves || CurrentWave + 1 == EnemyWaves->GetCount();
}

CombatCharacter* CombatManager::InitNewCharacter(std::shared_ptr<ICombatant> combatant, bool player, int preferedIndex,
                                                 const FighterTags& tags)
{
    int sideIndex = 0;
    for (const Ref<CombatCharacter>& slot : GetCharacters()) {
        if (slot->IsPlayer != player) {
            continue;
        }
        // The index counts slots of one side alone, wherever they stand in the shared list: with
        // slots hero, enemy, hero, enemy, enemy index 1 is the fourth slot.
        const bool wanted = preferedIndex == -1 || sideIndex == preferedIndex;
        ++sideIndex;
        if (!wanted) {
            continue;
        }
        if (slot->IsAlive()) {
            if (preferedIndex == -1) {
                continue;
            }
            // A given index is binding, so an occupied slot means failure; with -1 the search goes
            // on to the next slot of that side.
            return nullptr;
        }
        slot->Setup(std::move(combatant), InitedItemsCounter, tags);
        return slot;
    }
    return nullptr;
}

void CombatManager::NextWave()
{
    // Drops a wave still queued by TransitionToNextWave, so that a direct call does not bring two
    // waves.
    NextWaveQueued.Dispose();
    if (!EnemyWaves) {
        return;
    }
    bool laterWave = false;
    // A wave that places nobody (an empty group, unknown ids, a resumed wave whose enemies are all down) counts as
    // cleared, and the next one follows at once.
    while (true) {
        ++CurrentWave;
        if (CurrentWave >= EnemyWaves->GetCount()) {
            // Running out of waves is the victory, also when the remaining waves placed nobody.
            ShowWin();
            return;
        }
        // Stays true once set. If wave 0 places nobody and the loop moves on to wave 1, the wave
        // start below is handled as a later one.
        laterWave = laterWave || !IsFirstWave();
        const auto& enemies = EnemyWaves->GetWave(CurrentWave).GetEnemies();
        for (std::size_t index = 0; index < enemies.size(); ++index) {
            const auto& entry = enemies[index];
            // The position is the place in the wave's list, so a skipped entry leaves a gap and
            // the enemies after it keep their slots.
            const int position = static_cast<int>(index);
            if (entry.Id.empty() || !GameData::Tables().EnemyData.Data.contains(entry.Id) || !CanSpawnEnemy(position)) {
                continue;
            }
            auto enemy = std::make_shared<BaseEnemy>(entry.Id, entry.Level + AddedEnemyLevel);
            enemy->SetHealth(SpawnedEnemyHealth(*enemy, position));
            if (enemy->GetCurrentHealth() <= 0) {
                continue;
            }
            if (InitNewCharacter(std::move(enemy), false, position, {.IsTauntTarget = entry.TauntTarget})) {
                ++AliveEnemyCharacters;
            }
        }
        if (AliveEnemyCharacters > 0) {
            break;
        }
    }
    if (laterWave) {
        // The outline has to go before the reference is dropped, for afterwards nothing here knows
        // whom to clear.
        if (ActiveCharacter) {
            ActiveCharacter->SetOutlineState(OutlineStates::None);
        }
        ActiveCharacter = nullptr;
        for (const Ref<CombatCharacter>& slot : GetCharacters()) {
            if (slot->IsPlayer) {
                // Heroes carry half of their progress into the new wave: 600 becomes 300.
                slot->CurrentTurnProgress /= 2;
            }
        }
        // Set before the intro or the delay begins, because both OnTauntsFinished and
        // StartWaveAfterDialogues call NextTurn on a later wave just when this flag is up.
        WaveNextTurnRequested = true;
        if (!CheckForBossIntroduction(false)) {
            GeneralDisposables.Add(Timer::After(*this, WaveStartDelay, [this] {
                WaitingForNextWave = false;
                OnTauntsFinishedListener.Dispose();
                // Subscribed before ShowTaunt, whose base version publishes OnTauntsEnded during
                // the call; a later subscription would miss it and the turn would not start.
                OnTauntsFinishedListener = Bus::Subscribe<Events::OnTauntsEnded>(
                    *this, [this](const Events::OnTauntsEnded&) { OnTauntsFinished(); });
                ShowTaunt(false);
            }));
        }
    }
    if (ICombatView* view = GetView()) {
        // The index starts at 0, the display at 1.
        view->ShowWave(CurrentWave + 1, EnemyWaves->GetCount());
    }
    AudioManager::Instance().PlaySfx(GameSettingsHolder::Instance().CombatSettings.NewWaveOfEnemiesSfx);
}

void CombatManager::OnTauntsFinished()
{
    OnTauntsFinishedListener.Dispose();
    if (WaveNextTurnRequested) {
        NextTurn();
    }
}

void CombatManager::TransitionToNextWave()
{
    // A repeated call replaces the pending timer, so the delay starts afresh and one wave comes.
    NextWaveQueued.Dispose();
    NextWaveQueued = Timer::After(*this, Spawner->WaveChangeDelay, [this] { NextWave(); });
}

// Gives the party the opening move if an enemy is the fastest. With an enemy at speed 120 and
// heroes at 100 and 80, the ticks become 240, 999 and 160. Nothing changes when a hero already
// leads or no hero lives. The hero's 999 stays ahead as long as the others' speeds are below 500,
// since their ticks are twice their speed.
void CombatManager::ForceFastestPlayerToGoFirst()
{
    CombatCharacter* fastestHero = nullptr;
    CombatCharacter* fastest = nullptr;
    for (const Ref<CombatCharacter>& slot : GetCharacters()) {
        if (!slot->IsAlive()) {
            continue;
        }
        // Strictly greater, so among equals the earlier slot wins.
        if (!fastest || slot->GetSpeed() > fastest->GetSpeed()) {
            fastest = slot;
        }
        if (slot->IsPlayer && (!fastestHero || slot->GetSpeed() > fastestHero->GetSpeed())) {
            fastestHero = slot;
        }
    }
    if (!fastestHero || fastest == fastestHero) {
        return;
    }
    // Just short of a turn, so that the hero acts first and everybody else keeps their order.
    constexpr int AlmostATurn = TurnThreshold - 1;
    for (const Ref<CombatCharacter>& slot : GetCharacters()) {
        if (slot->IsAlive()) {
            slot->SetSpeedTick(slot == fastestHero ? AlmostATurn : 2 * slot->GetSpeed());
        }
    }
}

void CombatManager::InitCombatStart()
{
    EndConditionsHandler->Init([this](const CombatEndCondition&) { ShowWin(); },
                               [this](const CombatEndCondition& condition) {
                                   // DefeatHandling leaves this flag to its callers, while ShowWin
                                   // sets it itself.
                                   isCombatStopped = true;
                                   DefeatHandling(&condition);
                               });
    // Nobody could be placed: the party is beaten before it starts.
    if (AlivePlayerCharacters <= 0) {
        isCombatStopped = true;
        DefeatHandling(nullptr);
        return;
    }
    const int total = AlivePlayerCharacters + AliveEnemyCharacters;
    // If the last look has loaded already, no further change would come to wake the subscription,
    // so the fight goes on directly. Three heroes and two enemies make a total of 5.
    if (InitedItemsCounter.Get() == total) {
        OnAllCharacterInited();
        return;
    }
    WaitForAllCharInit = InitedItemsCounter.Changed.Subscribe({*this, [this, total](const int& count) {
                                                                   if (count == total) {
                                                                       OnAllCharacterInited();
                                                                   }
                                                               }});
}

void CombatManager::OnAllCharacterInited()
{
    WaitForAllCharInit.Dispose();
    // A true result means that the intro has taken over, and OnBossIntroFinished will continue
    // from there; going on here as well would start the fight twice.
    if (!CheckForBossIntroduction(true)) {
        CheckForAfterEnemySpawnDialogue();
    }
}

// Returns true once an intro is under way, and the caller must then leave the next step to its
// callback. Arena fights, missions of other types and waves without a boss give false. One intro
// is shown per wave, for the first entry marked as a boss.
bool CombatManager::CheckForBossIntroduction(bool isMissionStart)
{
    const auto mission = CurrentMission();
    if (CombatManagerSpawner::ActiveCombatType() == CombatManagerSpawner::CombatTypes::PvP || !mission || !EnemyWaves ||
        CurrentWave < 0 || CurrentWave >= EnemyWaves->GetCount()) {
        return false;
    }
    const auto type = mission->Data->GetType();
    if (type != GameData::MissionType::Boss && type != GameData::MissionType::MiniBoss) {
        return false;
    }
    for (const auto& entry : EnemyWaves->GetWave(CurrentWave).GetEnemies()) {
        const auto record = GameData::Tables().EnemyData.Data.GetOr(entry.Id);
        if (!record || !record->Boss) {
            continue;
        }
        // The mission is captured by value, which keeps it alive until the intro is over even if
        // the current mission changes meanwhile.
        const auto onIntroFinished = [this, isMissionStart, mission] {
            const std::string& dialogue = mission->Data->SharedData->DialogueMissionBoss;
            PlayDialogue(dialogue, [this, isMissionStart] { OnBossIntroFinished(isMissionStart); });
        };
        if (ICombatView* view = GetView()) {
            view->ShowBossIntro(record, {*this, onIntroFinished});
        } else {
            // Put off by a frame, so that the callback runs after the caller has received its
            // true.
            GeneralDisposables.Add(Timer::NextFrame(*this, onIntroFinished));
        }
        return true;
    }
    return false;
}

void CombatManager::OnBossIntroFinished(bool isMissionStart)
{
    // The dialogue after the enemies' arrival belongs to the start of the mission; a boss of a
    // later wave goes straight to its turn.
    if (isMissionStart) {
        CheckForAfterEnemySpawnDialogue();
    } else {
        StartWaveAfterDialogues();
    }
}

void CombatManager::CheckForAfterEnemySpawnDialogue()
{
    const auto mission = CurrentMission();
    const bool arena = CombatManagerSpawner::ActiveCombatType() == CombatManagerSpawner::CombatTypes::PvP;
    if (arena || !mission || mission->Data->SharedData->DialogueAfterEnemiesSpawn.empty()) {
        StartWaveAfterDialogues();
        return;
    }
    if (ICombatView* view = GetView()) {
        view->NoTauntFadeIn();
    }
    PlayDialogue(mission->Data->SharedData->DialogueAfterEnemiesSpawn, [this] { StartWaveAfterDialogues(); });
}

// The callback may run before this returns, when there is no id or no view, so callers leave
// whatever must follow to the callback.
void CombatManager::PlayDialogue(const std::string& id, std::function<void()> onDone)
{
    if (id.empty() || !GetView()) {
        onDone();
        return;
    }
    Bus::Publish(Events::ShowDialogue{id, {*this, std::move(onDone)}});
}

void CombatManager::StartWaveAfterDialogues()
{
    if (ICombatView* view = GetView()) {
        view->SetMainUIShown(true);
    }
    // The first wave takes its turn unconditionally, as nobody has raised WaveNextTurnRequested
    // for it. Later waves arrive here after a boss intro, a path on which NextWave has not
    // subscribed OnTauntsFinished, so the owed turn is taken here.
    if (IsFirstWave()) {
        ShowTaunt(false);
        NextTurn();
        return;
    }
    WaitingForNextWave = false;
    if (WaveNextTurnRequested) {
        NextTurn();
    }
    ShowTaunt(false);
}

void CombatManager::ShowTaunt(bool hasTaunt)
{
    if (ICombatView* view = GetView()) {
        view->NoTauntFadeIn();
    }
    // With a taunt nothing is published, and the flow of NextWave waits until OnTauntsEnded comes
    // from whoever plays it.
    if (!hasTaunt) {
        Bus::Publish(Events::OnTauntsEnded{});
    }
}

// Runs when the component is destroyed. The timers and waits dropped here have callbacks that
// capture this manager, and must not fire after it is gone.
void CombatManager::CleanUp()
{
    GeneralDisposables.Clear();
    NextWaveQueued.Dispose();
    WaitForAllCharInit.Dispose();
    StatusUpdateWait.Dispose();
    WaitForNoInputListener.Dispose();
    EndConditionsHandler->CleanUp();
}

// Both callers test CombatEnded first, which is what keeps the result from being overwritten.
void CombatManager::Decide(int result)
{
    CombatEnded = true;
    Result = result;
}

void CombatManager::ShowWin()
{
    if (CombatEnded) {
        return;
    }
    // Reached by the mission's own win conditions as well as by the last wave, so enemies may
    // still be standing.
    CenterCamera();
    isCombatStopped = true;
    Decide(CalculateResults());
    if (ICombatView* view = GetView()) {
        view->ShowWinScreen(Result);
    }
}

void CombatManager::DefeatHandling(const CombatEndCondition* loseCondition)
{
    if (CombatEnded) {
        return;
    }
    // Decided before the screen is shown, so a second cause of defeat at the same moment finds the
    // fight closed.
    Decide(0);
    CenterCamera();
    if (ICombatView* view = GetView()) {
        view->ShowLoseScreen(loseCondition);
    }
}

int CombatManager::CalculateResults()
{
    float current = 0;
    float maximum = 0;
    for (const Ref<CombatCharacter>& slot : GetCharacters()) {
        // Fallen heroes still occupy their slots and weigh on the result through their maximum.
        // Three heroes of 100 maximum health with 100, 50 and 0 left give 150 / 300 = 0.5, which
        // is two stars.
        if (slot->IsPlayer && slot->IsInUse()) {
            current += slot->Combatant->GetCurrentHealth();
            maximum += static_cast<float>(slot->Combatant->GetMaxHealth());
        }
    }
    // An empty party gives 0 instead of a division by zero. A win is worth at least one star,
    // which keeps 0 free to mean defeat.
    const float ratio = maximum > 0 ? current / maximum : 0;
    if (ratio >= ThreeStarRequirement) {
        return 3;
    }
    return ratio >= TwoStarRequirement ? 2 : 1;
}

void CombatManager::ShowRecoveryUI()
{
    // The last enemy may have fallen with the last hero, and the fight be won already.
    if (CombatEnded) {
        return;
    }
    CenterCamera();
    if (ICombatView* view = GetView()) {
        view->ShowRecoveryOffer();
        view->SetMainUIShown(false);
    } else {
        // Nobody can accept the offer without a view, so the fight is lost at once; otherwise it
        // stays undecided until UseRecovery or GiveUp is called.
        GiveUp();
    }
}

void CombatManager::GiveUp()
{
    isCombatStopped = true;
    DefeatHandling(nullptr);
}

void CombatManager::UseRecovery()
{
    if (CombatEnded) {
        return;
    }
    RecoveryUsed = true;
    if (const auto mission = CurrentMission()) {
        // Noted on the mission too, which outlives this manager's hold on the fight.
        mission->RecoveryUsed = true;
    }
    if (ICombatView* view = GetView()) {
        view->SetMainUIShown(true);
    }
    for (const Ref<CombatCharacter>& slot : GetCharacters()) {
        if (!slot->IsInUse()) {
            continue;
        }
        if (slot->IsPlayer) {
            slot->Revive(RecoveryHealthShare);
            // Heroes restart with twice their speed as progress and enemies with none: a hero of
            // speed 90 begins at 180.
            slot->SetSpeedTick(2 * slot->GetSpeed());
            // Counts each hero slot in use, so it expects the whole party to be down, with the
            // count at 0; a hero still alive would be counted twice.
            ++AlivePlayerCharacters;
        } else {
            slot->SetSpeedTick(0);
        }
    }
    // Lifted before NextTurn, for IsCombatStopped would otherwise still report a stopped fight.
    isCombatStopped = false;
    if (ActiveCharacter) {
        ActiveCharacter->SetOutlineState(OutlineStates::None);
    }
    ActiveCharacter = nullptr;
    NextTurn();
}

void CombatManager::TransitionToBase()
{
    // The time scale is not tied to this fight, so it is put back to normal before the base loads.
    Time::SetScale(1);
    if (ICombatView* view = GetView()) {
        view->FadeOutOnLeave({*this, &CombatManager::CleanUpAndLoadBase});
    } else {
        CleanUpAndLoadBase();
    }
}

void CombatManager::CleanUpAndLoadBase()
{
    AudioManager::Instance().ClearCached();
    SceneTracker::Instance().LoadScene(SceneTracker::Scene::BaseScene);
}

// Picks the fighter that a tutorial step points at and holds the fight until a step completes.
// Step ids other than the two below find nobody; then null is returned and the fight is not held.
SceneObject* CombatManager::GetEnemyForTutorial(std::string_view stepID, std::string_view /*highlightID*/)
{
    CombatCharacter* found = nullptr;
    for (const Ref<CombatCharacter>& slot : GetCharacters()) {
        if (!slot->IsInUse()) {
            continue;
        }
        if (stepID == "Combat_02" && !slot->IsPlayer && slot->IsAlive() && slot != TargetCharacter) {
            found = slot;
            break;
        }
        // Her words speak of what ails a fighter: a strengthening of his own is no such thing.
        if (stepID == "CombatInfo_01" && slot->HasBadStatusEffect()) {
            found = slot;
            break;
        }
    }
    if (!found) {
        return nullptr;
    }
    TutorialStepCompletedListener.Dispose();
    TutorialStepCompletedListener = Bus::Subscribe<Events::TutorialStepCompleted>(
        *this, [this](const Events::TutorialStepCompleted& step) { OnTutorialStepCompleted(step.TutorialID); });
    IsCombatStoppedByTutorial = true;
    if (ICombatView* view = GetView()) {
        view->LockActionBarInput();
    }
    return &found->GetObject();
}

void CombatManager::PassLessonsItCannotGive() const
{
    int livingFoes = 0;
    bool anyAilment = false;
    bool anUltimateCanCome = false;
    for (const Ref<CombatCharacter>& slot : GetCharacters()) {
        if (!slot->IsInUse()) {
            continue;
        }
        livingFoes += !slot->IsPlayer && slot->IsAlive() ? 1 : 0;
        anyAilment = anyAilment || slot->HasBadStatusEffect();
        if (slot->IsPlayer && slot->IsAlive()) {
            const auto ultimate = slot->GetMove(MoveSlot::Ultimate);
            // One living hero whose ultimate is unlocked is enough; a hero without an ultimate
            // neither helps nor harms.
            anUltimateCanCome = anUltimateCanCome || (ultimate && !ultimate->IsMoveLockedByLevel());
        }
    }
    // The turn is about to choose its target among the living foes: another needs a second one.
    const std::pair<std::string_view, bool> lessons[] = {
        {"Combat_02", livingFoes >= 2}, {"CombatInfo_01", anyAilment}, {"Combat_04", anUltimateCanCome}};
    for (const auto& [step, canGive] : lessons) {
        if (!canGive) {
            Onboarding::TutorialManager::Instance().PassOver(step);
        }
    }
}

void CombatManager::OnTutorialStepCompleted(std::string_view tutorialId)
{
    TutorialStepCompletedListener.Dispose();
    // Cleared before NextTurn is called, since IsCombatStopped counts this hold too. A completed
    // step with any id ends it.
    IsCombatStoppedByTutorial = false;
    // The info panel's step lets the held turn go on once the panel has closed (OnUIShown); any other step lets it go
    // on now, for nothing else would.
    if (tutorialId == "CombatInfo_01") {
        TutEndTurn = true;
    } else if (WaveNextTurnRequested) {
        NextTurn();
    }
}

void CombatManager::OnUIShown()
{
    if (TutEndTurn) {
        // Cleared first, so that the panel's closing releases one turn and a later call does not
        // release another.
        TutEndTurn = false;
        if (WaveNextTurnRequested) {
            NextTurn();
        }
    }
}

void CombatManager::TutorialDisableAuto()
{
    SpeedManager->SetAutoEnabled(false);
    if (ICombatView* view = GetView()) {
        view->RefreshSpeedButtons();
    }
}

void CombatManager::ResetSkillCooldowns(bool playerOnly)
{
    for (const Ref<CombatCharacter>& slot : GetCharacters()) {
        if (slot->IsAlive() && (slot->IsPlayer || !playerOnly)) {
            slot->ResetCooldowns();
        }
    }
    // The action bar shows the moves that are ready now.
    ICombatView* view = GetView();
    // Handing the view the same fighter again makes it take up the changed moves; between turns
    // there is no active fighter and nothing to refresh.
    if (ActiveCharacter && view) {
        view->SetActiveCharacter(*ActiveCharacter);
    }
}

void CombatManager::TickPlayerUltimates()
{
    for (const Ref<CombatCharacter>& slot : GetCharacters()) {
        // Fallen heroes are passed over, so their ultimates do not advance while they are down.
        if (slot->IsAlive() && slot->IsPlayer) {
            slot->TickUltimate();
        }
    }
}

} // namespace Qel::Combat
