/*
 * Ties the general fight of CombatManager to the mission, event or dungeon floor it is fought for.
 * StartManager checks that a mission is under way and sets waves and enemy levels before the base
 * class starts; StartCombat then places the party and brings the first wave. A win passes through
 * CalculateResults and a loss through DefeatHandling, and both have the mission manager keep the
 * outcome. The dungeon also saves the lost wave in its building, from which the next try resumes.
 */
#include "game/combat/managers/mission_combat_manager.h"

#include "engine/input/input.h"
#include "foundation/bus.h"
#include "foundation/debug_logger.h"
#include "foundation/numbers.h"
#include "foundation/timer.h"
#include "game/base/buildings/building_manager.h"
#include "game/combat/managers/combat_manager_spawner.h"
#include "game/combat/managers/combat_view.h"
#include "game/combat/rules/base_enemy.h"
#include "game/combat/rules/combat_character.h"
#include "game/core/analytics/dev_to_dev_manager.h"
#include "game/events/combat_events.h"
#include "game/events/tutorial_events.h"
#include "game/gamedata/configuration_data.h"
#include "game/gamedata/game_data_holder.h"
#include "game/gamedata/mission_data.h"
#include "game/gamedata/mission_taunts_data.h"
#include "game/liveops/goals/goals_manager.h"
#include "game/liveops/timed_events/timed_event_party.h"
#include "game/liveops/timed_events/timed_events_manager.h"
#include "game/missions/rules/concrete_mission_data.h"
#include "game/missions/rules/mission.h"
#include "game/missions/rules/mission_manager.h"
#include "game/tutorial/tutorial_chapter.h"
#include "game/tutorial/tutorial_overlay_ui.h"

namespace Qel::Combat {

namespace {

// May be null. The returned pointer keeps the mission alive for the caller even if the manager's
// own is cleared meanwhile.
std::shared_ptr<Missions::Mission> CurrentMission()
{
    return Missions::MissionManager::Instance().CurrentMission;
}

} // namespace

void MissionCombatManager::StartManager()
{
    const auto mission = CurrentMission();
    // The order matters: `mission` may be null and is read only once a mission is known to be in
    // progress.
    if (!Missions::MissionManager::Instance().IsMissionInProgress() || !mission->CurrentAttempt) {
        DebugLogger::Log("We can't fight without a mission!");
        TransitionToBase();
        return;
    }
    AddedEnemyLevel = mission->Data->AddedEnemyLevel;
    EnemyWaves = mission->CurrentAttempt->WaveSetup;
    CombatManager::StartManager();
}

void MissionCombatManager::StartCombat()
{
    // FillPlayers is virtual, so each kind of fight brings its own party. The fastest hero is
    // sought last, once the fighters are placed.
    FillPlayers();
    NextWave();
    ForceFastestPlayerToGoFirst();
    const auto mission = CurrentMission();
    const std::string& dialogue = mission->Data->SharedData->DialogueBeforeEnemiesSpawn;
    // The opening dialogue is for a mission not yet completed and needs a view; otherwise the
    // fight starts at once.
    if (mission->IsCompleted() || dialogue.empty() || !GetView()) {
        InitCombatStart();
    } else {
        GetView()->NoTauntFadeIn();
        // NextWave has already placed the enemies, so they are hidden until the dialogue ends.
        // InitCombatStart waits for that end too.
        FadeOutEnemies();
        // `dialogue` is a reference into the mission's data; the lambda holds a copy, because it
        // runs after this method has returned.
        GeneralDisposables.Add(Timer::After(*this, DialogueShowDelay, [this, dialogue] {
            PlayDialogue(dialogue, [this] {
                InitCombatStart();
                FadeInEnemies();
            });
        }));
    }
    // Published at once, even when the dialogue is still to come.
    Bus::Publish(Events::MissionStarted{mission->Data->Id});
}

void MissionCombatManager::FadeOutEnemies()
{
    for (const Ref<CombatCharacter>& slot : GetCharacters()) {
        if (!slot->IsPlayer) {
            slot->FadeOut();
        }
    }
}

void MissionCombatManager::FadeInEnemies()
{
    for (const Ref<CombatCharacter>& slot : GetCharacters()) {
        if (!slot->IsPlayer) {
            slot->FadeIn();
        }
    }
}

void MissionCombatManager::ShowTaunt(bool hasTaunt)
{
    const auto mission = CurrentMission();
    if (mission && !mission->IsCompleted() && GetView() && CurrentWave >= 0) {
        const auto& taunts = mission->Data->MissionTaunts;
        const auto wave = static_cast<std::size_t>(CurrentWave);
        // Taunts are listed by wave, counted from 0. A list shorter than the waves, or a null
        // entry, means that the wave has none.
        if (wave < taunts.size() && taunts[wave]) {
            hasTaunt = true;
            // Waits a frame, so the base class's ShowTaunt below has run before the mission's
            // taunt appears.
            GeneralDisposables.Add(Timer::NextFrame(*this, [this, wave] { ScheduleMissionTaunt(wave); }));
        }
    }
    CombatManager::ShowTaunt(hasTaunt);
}

void MissionCombatManager::ScheduleMissionTaunt(std::size_t wave)
{
    const Onboarding::TutorialStep* step =
        UI::TutorialOverlayUI::Find() ? UI::TutorialOverlayUI::Find()->GetCurrentStep() : nullptr;
    if (!step) {
        ShowMissionTaunt(wave);
        return;
    }
    // A taunt that comes while the tutorial speaks waits for that step, and then for the finger to be lifted, so
    // that the tap that ends the step does not skip the taunt's first line.
    const std::string stepId = step->GetStepID();
    // The handler has to dispose of its own subscription, which is assigned only after the handler
    // is made. Sharing the handle lets it see the assigned value.
    auto waitForStep = std::make_shared<Subscription>();
    *waitForStep = Bus::Subscribe<Events::TutorialStepCompleted>(
        *this, [this, wave, stepId, waitForStep](const Events::TutorialStepCompleted& completed) {
            // Other steps may finish first; the wait goes on until the one that was showing is
            // done.
            if (completed.TutorialID != stepId) {
                return;
            }
            waitForStep->Dispose();
            // Drops a wait left by an earlier taunt, so that one frame listener runs at most.
            WaitForNoInputListener.Dispose();
            WaitForNoInputListener = Timer::EveryFrame(*this, [this, wave] {
                if (!Input::Instance().IsPointerDown()) {
                    WaitForNoInputListener.Dispose();
                    ShowMissionTaunt(wave);
                }
            });
        });
    GeneralDisposables.Add(*waitForStep);
}

void MissionCombatManager::ShowMissionTaunt(std::size_t wave)
{
    const auto mission = CurrentMission();
    ICombatView* view = GetView();
    if (!mission || !view) {
        // The end is announced although nothing was shown, so that whoever waits for the taunt can
        // go on.
        Bus::Publish(Events::OnTauntsEnded{});
        return;
    }
    // Relies on ShowTaunt having checked that `wave` is in the list and its entry is not null.
    const GameData::MissionTauntsData& taunt = *mission->Data->MissionTaunts[wave];
    CombatCharacter* talker = TauntCharacterSelectionLogic(taunt.TalkerId, nullptr);
    // The talker is chosen first because the responder's choice takes it as an argument.
    CombatCharacter* responder = TauntCharacterSelectionLogic(taunt.ResponderId, talker);
    view->ShowTaunt(talker, taunt.TalkerText, responder, taunt.ResponderText);
}

void MissionCombatManager::EnemyKilled(CombatCharacter& fallen)
{
    // The base class deals with the fall first, so the count of living enemies is read afterwards.
    CombatManager::EnemyKilled(fallen);
    if (const auto* enemy = dynamic_cast<const BaseEnemy*>(fallen.Combatant.get())) {
        Goals::GoalsManager::Instance().IterateGoalProgress(GameData::GoalConditionType::EnemyKilled, 1, enemy->Id);
    }
    // Reached on the last fall of a wave: three enemies add 1 to WavesCleared, not 3.
    if (AliveEnemyCharacters <= 0) {
        if (const auto mission = CurrentMission()) {
            ++mission->WavesCleared;
        }
    }
}

void MissionCombatManager::TransitionToNextWave()
{
    const auto mission = CurrentMission();
    const auto& shared = *mission->Data->SharedData;
    // Compared before the base class moves on, so index 0 means after the first wave. The
    // transition itself runs when the dialogue ends.
    if (!mission->IsCompleted() && !shared.DialogueMissionAfterWave.empty() &&
        shared.DialogueMissionAfterWaveIndex == CurrentWave) {
        PlayDialogue(shared.DialogueMissionAfterWave, [this] { CombatManager::TransitionToNextWave(); });
        return;
    }
    CombatManager::TransitionToNextWave();
}

void MissionCombatManager::UseActiveCharacterMove(MoveSlot slot)
{
    const auto mission = CurrentMission();
    // No flag remembers an earlier event, so each move used under these conditions sends one.
    if (mission && mission->Data->Id == "01_01" && !UI::TutorialOverlayUI::IsShowingAnyStep() &&
        !mission->IsCompleted()) {
        Analytics::DevToDevManager::SendCustomEvent("01_01_abilitySelect");
    }
    CombatManager::UseActiveCharacterMove(slot);
}

int MissionCombatManager::CalculateResults()
{
    const int stars = CombatManager::CalculateResults();
    if (const auto mission = CurrentMission()) {
        // The stars must be on the mission before the mission manager is asked to keep its result.
        mission->SetMissionResult(stars);
        Missions::MissionManager::Instance().KeepDecidedResult(*mission);
    }
    return stars;
}

void MissionCombatManager::DefeatHandling(const CombatEndCondition* loseCondition)
{
    // A second defeat stops here, so KeepDefeat runs once per fight.
    if (CombatEnded) {
        return;
    }
    CombatManager::DefeatHandling(loseCondition);
    Missions::MissionManager::Instance().KeepDefeat();
}

void TimedEventsCombatManager::FillPlayers()
{
    // The party that the briefing showed, so that the event's own heroes who fight are the ones the run-away wounds
    // and the base collects afterwards. A fight begun without the briefing builds it for its mission.
    auto& events = TimedEvents::TimedEventsManager::Instance();
    const auto mission = CurrentMission();
    // A party opened for another mission is replaced; one that matches is used as it stands.
    if (!events.EventParty || events.EventParty->OpenedWithMission != mission) {
        events.RefreshEventParty(mission);
    }
    PlaceParty(events.EventParty->GetParty());
}

void DungeonCombatManager::StartManager()
{
    const auto mission = CurrentMission();
    if (!Missions::MissionManager::Instance().IsMissionInProgress() || !mission->IsInProgress()) {
        DebugLogger::Log("We can't fight without a mission!");
        TransitionToBase();
        return;
    }
    const auto dungeon = Base::BuildingManager::GetDungeonBuilding();
    if (dungeon) {
        // Four completed runs with an increase of 2 add 8 levels. A huge product stops at the
        // limit instead of wrapping round.
        AddedEnemyLevel =
            SaturatingMultiply(dungeon->GetRunsCompleted(), GameData::Configuration().DungeonEnemyLevelIncreasePerWin);
        LastState = dungeon->GetLastCombatState();
    }
    EnemyWaves = mission->CurrentAttempt->WaveSetup;
    if (LastState) {
        // Set one short of the saved wave because NextWave steps forward: a fight lost in wave 2
        // starts at 1 and resumes in 2.
        CurrentWave = LastState->WaveCount - 1;
    }
    // Counted as spent from the start, which leaves no recovery for a dungeon floor.
    RecoveryUsed = true;
    CombatManager::StartManager();
}

void DungeonCombatManager::UpdateUIButtons()
{
    if (ICombatView* view = GetView()) {
        view->SetButtonsShown(false, true);
    }
}

void DungeonCombatManager::FillPlayers()
{
    // The building's own copies, so that the wounds stay with the run and never reach the player's heroes.
    if (const auto dungeon = Base::BuildingManager::GetDungeonBuilding()) {
        PlaceParty(dungeon->GetParty());
    }
}

bool DungeonCombatManager::IsFirstWave() const
{
    // True for the wave the fight opens with: wave 0, or the saved wave of a resumed floor. Only
    // there does the saved enemy health apply.
    if (CurrentWave == 0) {
        return true;
    }
    return LastState && CurrentWave == LastState->WaveCount;
}

bool DungeonCombatManager::CanSpawnEnemy(int index)
{
    if (!IsFirstWave() || !LastState) {
        return true;
    }
    const auto position = static_cast<std::size_t>(index);
    // Enemies that had fallen stay out of the resumed wave. Saved healths of 0 and 35 bring back
    // only index 1, and an index beyond the list spawns nothing.
    return position < LastState->EnemyHealth.size() && LastState->EnemyHealth[position] > 0;
}

float DungeonCombatManager::SpawnedEnemyHealth(const ICombatant& combatant, int index)
{
    const auto maximum = static_cast<float>(combatant.GetMaxHealth());
    const auto position = static_cast<std::size_t>(index);
    if (!IsFirstWave() || !LastState || position >= LastState->EnemyHealth.size()) {
        return maximum;
    }
    // Capped, as the saved value may exceed this combatant's maximum: 80 saved against a maximum
    // of 60 gives 60.
    return std::min(LastState->EnemyHealth[position], maximum);
}

void DungeonCombatManager::StartCombat()
{
    // Starts without a dialogue and, unlike a mission fight, publishes no MissionStarted.
    FillPlayers();
    NextWave();
    ForceFastestPlayerToGoFirst();
    InitCombatStart();
}

void DungeonCombatManager::EnemyKilled(CombatCharacter& fallen)
{
    // As in a mission, the wave is judged after the base class has handled the fall, but no goal
    // progress is counted here.
    CombatManager::EnemyKilled(fallen);
    if (AliveEnemyCharacters <= 0) {
        if (const auto mission = CurrentMission()) {
            ++mission->WavesCleared;
        }
    }
}

int DungeonCombatManager::CalculateResults()
{
    // A won floor gets three stars whatever the fight was like; the base class's scoring is not
    // called.
    constexpr int AllStars = 3;
    if (const auto mission = CurrentMission()) {
        mission->SetMissionResult(AllStars);
        Missions::MissionManager::Instance().KeepDecidedResult(*mission);
    }
    return AllStars;
}

void DungeonCombatManager::DefeatHandling(const CombatEndCondition* loseCondition)
{
    // Besides keeping the defeat single, this stops a repeat from overwriting the saved state.
    if (CombatEnded) {
        return;
    }
    CombatManager::DefeatHandling(loseCondition);
    SavedCombatState state;
    for (const Ref<CombatCharacter>& slot : GetCharacters()) {
        if (!slot->IsPlayer) {
            // Empty slots are saved as 0 rather than left out, because CanSpawnEnemy and
            // SpawnedEnemyHealth look healths up by position.
            state.EnemyHealth.push_back(slot->IsInUse() ? slot->Combatant->GetCurrentHealth() : 0);
        }
    }
    state.WaveCount = CurrentWave;
    // Copied before `state` is moved into the building, since its contents cannot be relied on
    // after the move.
    LastState = state;
    if (const auto dungeon = Base::BuildingManager::GetDungeonBuilding()) {
        dungeon->AddCombatStateData(std::move(state));
    }
    // Once the wave that was lost is in the run's state, so that the upload that keeps the defeat holds it.
    Missions::MissionManager::Instance().KeepDefeat();
}

} // namespace Qel::Combat
