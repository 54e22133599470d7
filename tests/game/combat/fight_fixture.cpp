/*
 * Builds a small working fight for the combat tests and gives them ways to steer it. The FightTest
 * constructor fills the data tables, then makes a scene object with a spawner, the fighter slots
 * and a manager, and starts that manager. Tests place fighters into slots, call the manager or a
 * slot directly, and use Run to step frames until delayed effects have played out. Goals and waves
 * have their own helpers, and both must be set up before the action they are meant to see. The
 * destructor takes the whole scene object down again.
 */
#include "fight_fixture.h"

#include "engine/scene/frame_loop.h"
#include "foundation/timer.h"
#include "game/combat/managers/combat_self_play.h"
#include "game/combat/managers/combat_speed_manager.h"
#include "game/combat/rules/combat_character_ai.h"
#include "game/combat/rules/combat_move.h"
#include "game/gamedata/game_data_holder.h"
#include "game/gamedata/mission_enemies_data.h"
#include "game/gamedata/perk_data.h"
#include "game/liveops/goals/goal.h"
#include "game/liveops/goals/goals_manager.h"

namespace Qel::Combat::Testing {

namespace {

// Length of one simulated frame, and so the finest step in which Run can let time pass.
constexpr float FrameSeconds = 0.05f;

/// Every status type that the rules treat apart, at simple numbers.
constexpr std::string_view StatusTable = R"({
    "shield": {"Type": "Shield", "IsGood": true, "Value": 0.5, "Duration": 2, "StackLimit": 3, "OppositeId": "vulnerability", "Name": "shield"},
    "vulnerability": {"Type": "Vulnerability", "Value": 0.5, "Duration": 2, "StackLimit": 3, "OppositeId": "shield", "Name": "vulnerability"},
    "regen": {"Type": "Regeneration", "IsGood": true, "Value": 0.1, "Duration": 2, "StackLimit": 3, "Name": "regen"},
    "poison": {"Type": "Poison", "Value": 0.1, "Duration": 2, "StackLimit": 3, "Name": "poison"},
    "bloodlust": {"Type": "Bloodlust", "IsGood": true, "Value": 0.5, "Duration": 2, "StackLimit": 3, "Name": "bloodlust"},
    "weakness": {"Type": "Weakness", "Value": 0.25, "Duration": 2, "StackLimit": 3, "Name": "weakness"},
    "haste": {"Type": "Haste", "IsGood": true, "Value": 0.5, "Duration": 2, "StackLimit": 1, "Name": "haste"},
    "slow": {"Type": "Slow", "Value": 0.5, "Duration": 2, "StackLimit": 1, "Name": "slow"},
    "taunt": {"Type": "Taunt", "IsGood": true, "Value": 0, "Duration": 2, "StackLimit": 1, "Name": "taunt"},
    "stun": {"Type": "Stun", "Value": 0, "Duration": 1, "StackLimit": 1, "Name": "stun"},
    "parry": {"Type": "Parry", "IsGood": true, "Value": 0, "Duration": 0, "StackLimit": 3, "Name": "parry"},
    "blind": {"Type": "Blind", "Value": 0, "Duration": 1, "StackLimit": 1, "Name": "blind"},
    "immunity": {"Type": "Immunity", "IsGood": true, "Value": 0, "Duration": 2, "StackLimit": 1, "Name": "immunity"},
    "plague": {"Type": "Plague", "Value": 0, "Duration": 2, "StackLimit": 1, "Name": "plague"},
    "stealth": {"Type": "Stealth", "IsGood": true, "Value": 0, "Duration": 2, "StackLimit": 1, "Name": "stealth"},
    "retribution": {"Type": "Retribution", "IsGood": true, "Value": 0.5, "Duration": 2, "StackLimit": 1, "Name": "retribution"},
    "ready": {"Type": "Ready", "IsGood": true, "Value": 0, "Duration": 1, "StackLimit": 1, "Name": "ready"},
    "evade": {"Type": "Evade", "IsGood": true, "Value": 0, "Duration": 0, "StackLimit": 1, "Name": "evade"},
    "assist": {"Type": "Assist", "IsGood": true, "Value": 0, "Duration": 2, "StackLimit": 1, "Name": "assist"},
    "deathproof": {"Type": "Deathproof", "IsGood": true, "Value": 0, "Duration": 1, "StackLimit": 1, "Name": "deathproof"}
})";

/// A blow of the attacker's damage, and the same blow for each of the other kinds of moves.
constexpr std::string_view AbilityTable = R"({
    "strike": {"Target": "Enemy", "Components": [
        {"Type": "Damage", "Target": "Target", "Value": {"Value": 1}, "Count": 1, "Chance": {"Value": 1}, "TargetHealthBellow": 1}]}
})";

} // namespace

// Builds the moves from the fighter's current ability ids, so a test has to set Basic, Special,
// Ultimate and Locked before placing it. A locked slot without a move is skipped.
MoveSet TestFighter::GenerateMoves() const
{
    MoveSet moves = CombatMove::CreateSet(Basic, Special, Ultimate);
    for (const MoveSlot slot : Locked) {
        if (const auto move = moves.GetOr(slot)) {
            move->SetLocked(true);
        }
    }
    return moves;
}

// Looks the perk up by id on each call; an id without a row gives no perk.
std::shared_ptr<GameData::PerkData> TestFighter::GetPerk() const
{
    return GameData::Tables().PerkData.Data.GetOr(Perk);
}

// Creates the two helpers that refer back to this manager before running Init. AutoBattle in the
// fault tests reaches through SpeedManager, so it depends on this call.
void TestCombatManager::StartManager()
{
    AILogic = std::make_unique<CombatCharacterAI>(*this);
    SpeedManager = std::make_unique<CombatSpeedManager>(*this);
    Init();
}

FightTest::FightTest()
{
    Configure(R"({"MinDamageDealtAfterArmour": 0.1, "MaxReactionsPerCombat": 5, "PlayerTauntHealthMinValue": 0.5,
                  "TauntHealthMinValue": 0.5, "PlayerRegenerationApplyThreshold": 0.5, "RegenerationApplyThreshold": 0.5})");
    // The tables come before the manager starts. A derived fixture or a test can set its own
    // afterwards, as long as it does so before making the fighters that use them.
    Table("statusEffects", StatusTable);
    Abilities(AbilityTable);
    Perks("{}");

    Root = SceneObject::Create("Fight");
    Spawner = Root->AddComponent<CombatManagerSpawner>();
    CombatSelfPlay::AddSlots(*Spawner, *Root);
    Manager = Root->AddComponent<TestCombatManager>();
    // Manager and spawner each need the other, so both links are set before StartManager runs
    // Init.
    Manager->Spawner = *Spawner;
    Spawner->CombatManager = *Manager;
    Manager->StartManager();
}

// Runs before the base fixture is torn down, so the slots and the manager go first; it destroys at
// once because no later frame will be stepped here.
FightTest::~FightTest()
{
    if (Root) {
        Root->DestroyAtOnce();
    }
}

void FightTest::Abilities(std::string_view json)
{
    Table("abilities", json);
}

void FightTest::Perks(std::string_view json)
{
    Table("perks", json);
}

std::shared_ptr<TestFighter> FightTest::MakeFighter(const std::string& id)
{
    return std::make_shared<TestFighter>(id);
}

// Puts a fighter into a slot of its side and returns the slot. A refused placement throws, which
// stops the test instead of letting it go on with a null slot.
CombatCharacter& FightTest::Place(const std::shared_ptr<TestFighter>& fighter, bool player, int index)
{
    CombatCharacter* slot = Manager->InitNewCharacter(fighter, player, index, {});
    if (!slot) {
        throw std::logic_error("The slot is taken");
    }
    // The living count is raised here because InitNewCharacter leaves it alone; without this the
    // manager would see an empty side.
    ++(player ? Manager->AlivePlayerCharacters : Manager->AliveEnemyCharacters);
    // One frame lets the slot finish setting up before the test uses it.
    Run(FrameSeconds);
    return *slot;
}

CombatCharacter& FightTest::Hero(int index) const
{
    return *Spawner->Characters.at(static_cast<std::size_t>(index));
}

// Both sides share one list, heroes first, so enemy 0 sits at index SideSize.
CombatCharacter& FightTest::Enemy(int index) const
{
    return *Spawner->Characters.at(static_cast<std::size_t>(SideSize + index));
}

// Works for fighters made by MakeFighter; the cast throws std::bad_cast for any other kind of
// combatant.
TestFighter& FightTest::FighterIn(const CombatCharacter& slot)
{
    return dynamic_cast<TestFighter&>(*slot.Combatant);
}

// Makes one goal for each condition, named after it so that Progress can find it again. The target
// of 99 lies far above what a test reaches, so a goal stays active while it is read.
void FightTest::WatchGoals(const std::vector<GameData::GoalConditionType>& conditions)
{
    Json records = Json::Object();
    for (const GameData::GoalConditionType condition : conditions) {
        records.Set(fmt::format("{}", condition), Json::Object({{"Type", "Main"},
                                                                {"ConditionType", static_cast<int>(condition)},
                                                                {"ConditionMinValue", 99},
                                                                {"ConditionMaxValue", 99}}));
    }
    Table("goals", records.Write());
    Goals::GoalsManager::Instance().Init();
}

// The condition must have been passed to WatchGoals first, as the goal found is used without a
// check.
int FightTest::Progress(GameData::GoalConditionType condition)
{
    return Goals::GoalsManager::Instance().TryGetActiveGoal(fmt::format("{}", condition))->GetCurrentValue();
}

void FightTest::SetWaves(const std::vector<std::vector<std::string>>& waves) const
{
    Missions::EnemyWaveSetup setup(static_cast<int>(waves.size()));
    for (std::size_t wave = 0; wave < waves.size(); ++wave) {
        auto group = std::make_shared<GameData::MissionEnemiesData>();
        for (const std::string& id : waves[wave]) {
            group->Enemies.push_back({.Id = id, .Level = 0});
        }
        // Waves are numbered from 1 in the setup but from 0 in the list, so waves[0] becomes wave
        // 1.
        setup.SetWave(static_cast<int>(wave) + 1, Missions::EnemyWave(group));
    }
    Manager->EnemyWaves = setup;
}

// Steps whole frames until the time is covered, so a wait is rounded up: 0.12 seconds take three
// frames of 0.05.
void FightTest::Run(float seconds)
{
    for (float passed = 0; passed < seconds; passed += FrameSeconds) {
        FrameLoop::Instance().Step(FrameSeconds);
    }
}

} // namespace Qel::Combat::Testing
