// Faults of the fight's first design that must stay mended: each would hang a fight, miscount it or crash it.
#include "fight_fixture.h"
#include "view_stand_in.h"

#include "game/combat/managers/combat_speed_manager.h"
#include "game/combat/rules/combat_move.h"
#include "game/combat/view/attack_sound_info.h"
#include "game/combat/view/combat_particle_type.h"
#include "game/core/save/save_data.h"
#include "game/economy/ads/fyber_manager.h"
#include "game/heroes/hero/base_hero.h"
#include "game/heroes/hero/hero_manager.h"
#include "game/ui/settings/game_settings_holder.h"

namespace Qel::Combat::Testing {
namespace {

using enum GameData::GoalConditionType;

// Values are shares of a stat: strike deals the full attack to one target, blast deals it to all
// enemies, smite deals half of it to all, and mend heals a tenth of the maximum health. Changing
// one changes the health numbers expected below.
constexpr std::string_view Moves = R"({
    "strike": {"Target": "Enemy", "Components": [
        {"Type": "Damage", "Target": "Target", "Value": {"Value": 1}, "Count": 1, "Chance": {"Value": 1}, "TargetHealthBellow": 1}]},
    "blast": {"Target": "Enemy", "Components": [
        {"Type": "Damage", "Target": "AllEnemies", "Value": {"Value": 1}, "Count": 1, "Chance": {"Value": 1}, "TargetHealthBellow": 1}]},
    "mend": {"Target": "Ally", "Components": [
        {"Type": "Heal", "Target": "Target", "Value": {"Value": 0.1}, "Count": 1, "Chance": {"Value": 1}, "TargetHealthBellow": 1}]},
    "weaken": {"Target": "Enemy", "Components": [
        {"Type": "Damage", "Target": "Target", "Value": {"Value": 1}, "Count": 1, "Chance": {"Value": 1}, "TargetHealthBellow": 1},
        {"Type": "ApplyStatus", "Target": "Target", "Status": "weakness", "Count": 1, "Chance": {"Value": 1}, "TargetHealthBellow": 1}]},
    "summon": {"Target": "None", "Components": [
        {"Type": "Spawn", "Target": "EmptySlots", "Value": {"Value": 1}, "SpawnIds": "imp", "Count": 1, "Chance": {"Value": 1}, "TargetHealthBellow": 1}]},
    "smite": {"Target": "Enemy", "Components": [
        {"Type": "Damage", "Target": "AllEnemies", "Value": {"Value": 0.5}, "Count": 1, "Chance": {"Value": 1}, "TargetHealthBellow": 1}]}
})";

constexpr std::string_view Imp = R"({"imp": {"Name": "imp", "Faction": "Raider", "AttackAbility": "strike",
    "PoseAtlas": "fighters/imp", "Levels": [{"Health": 100, "Damage": 10, "Speed": 50, "CritDamage": 1.5}]}})";

// Adds this file's moves and the imp once the base constructor has started the manager, and before
// a test body places its first fighter, whose moves are made from these rows.
class FaultTest : public FightTest {
protected:
    FaultTest()
    {
        Abilities(Moves);
        Table("enemies", Imp);
    }

    // Hands the choice of move and target on the player's side to the game, so a test needs just
    // NextTurn and Run.
    void AutoBattle() const { Manager->SpeedManager->SetAutoEnabled(true); }
};

TEST_F(FaultTest, ASlotForgetsItsLastFightersMissesAndWounds)
{
    WatchGoals({EnemiesKilledWithStandard});
    const auto dodger = MakeFighter("dodger");
    // A dodge chance of 1 makes every miss certain, so the outcome does not hang on a roll.
    dodger->DodgeChance = 1;
    CombatCharacter& hero = Place(MakeFighter("first"), true, 0);
    CombatCharacter& enemy = Place(dodger, false, 0);
    // With the fight marked as stopped, the test makes the moves itself through UseMove instead of
    // going through NextTurn.
    Manager->isCombatStopped = true;
    // Two misses in a row build up the slot's record. If it outlived the first hero, the second
    // hero's blow could land and take the dodger below 1000.
    for (int attack = 0; attack < 2; ++attack) {
        hero.UseMove(MoveSlot::Basic, &enemy);
        Run(1);
    }
    // Another hero in the same slot has missed nothing yet, so the dodger still dodges it.
    hero.Setup(MakeFighter("second"), Manager->InitedItemsCounter, {});
    Run(0.1f);
    hero.UseMove(MoveSlot::Basic, &enemy);
    Run(1);
    EXPECT_EQ(dodger->Health, 1000);

    // An enemy hurt by a Special falls; the next one in its slot falls to Basic moves only.
    enemy.Damage(10, false, nullptr, ParticleType::None, {}, "first", MoveSlot::Special);
    const auto weak = MakeFighter("weak");
    // A health of 50 is less than one Basic blow of 100, so the kill comes from that move alone. A
    // Special still remembered from the slot's last fighter would keep the goal at 0.
    weak->Health = 50;
    enemy.Setup(weak, Manager->InitedItemsCounter, {});
    Run(0.1f);
    hero.UseMove(MoveSlot::Basic, &enemy);
    Run(2);
    EXPECT_EQ(Progress(EnemiesKilledWithStandard), 1);
}

TEST_F(FaultTest, AutoBattlePicksTheTargetOfAnAllyMoveItself)
{
    AutoBattle();
    const auto healer = MakeFighter("healer");
    healer->Basic = "mend";
    // A mend gives a tenth of 1000, so one turn lifts the healer from 500 to 600. The enemy's
    // attack of 0 keeps its own turn from hiding that.
    healer->Health = 500;
    Place(healer, true, 0);
    const auto harmless = MakeFighter("enemy");
    harmless->Attack = 0;
    Place(harmless, false, 0);
    Manager->NextTurn();
    Run(2);
    // The turn must have passed on; a move left waiting for a target would keep it with the
    // player.
    EXPECT_FALSE(Manager->PlayerTurn);
    EXPECT_GE(healer->Health, 600);
}

TEST_F(FaultTest, AutoBattleLeavesALockedMoveAlone)
{
    AutoBattle();
    const auto hero = MakeFighter("hero");
    hero->Ultimate = "blast";
    hero->Locked = {MoveSlot::Ultimate};
    const auto first = MakeFighter("first");
    const auto second = MakeFighter("second");
    CombatCharacter& slot = Place(hero, true, 0);
    // This takes the cooldown out of the question, so that the lock alone keeps the Ultimate from
    // being picked.
    slot.GetMove(MoveSlot::Ultimate)->ReduceCooldown(99);
    Place(first, false, 0);
    Place(second, false, 1);
    Manager->NextTurn();
    Run(1);
    // Two fighters of 1000 lose 100 to a single strike; a blast would have left 1800.
    EXPECT_EQ(first->Health + second->Health, 1900) << "one Basic blow, not a blow to all";
}

TEST_F(FaultTest, GoalsCountOnlyThePlayersUltimatesAndVictories)
{
    WatchGoals({UltimateUsed, HeroEnemiesKilled, EnemiesKilledWithStandard});
    const auto hero = MakeFighter("hero");
    hero->Ultimate = "strike";
    // An attack of 5000 fells a fighter of 1000 in one blow, so each Ultimate here is also a kill.
    hero->Attack = 5000;
    const auto enemy = MakeFighter("enemy");
    enemy->Ultimate = "strike";
    enemy->Attack = 5000;
    CombatCharacter& heroSlot = Place(hero, true, 0);
    CombatCharacter& enemySlot = Place(enemy, false, 0);
    // The spare keeps the player's side alive while the hero is down, so the hero can be revived
    // and strike back in the same fight.
    Place(MakeFighter("spare"), true, 1);
    Manager->isCombatStopped = true;
    for (CombatCharacter* slot : {&heroSlot, &enemySlot}) {
        // Both Ultimates start on cooldown, and UseMove would not get them off without this.
        slot->GetMove(MoveSlot::Ultimate)->ReduceCooldown(99);
    }
    enemySlot.UseMove(MoveSlot::Ultimate, &heroSlot);
    Run(2);
    EXPECT_EQ(Progress(UltimateUsed), 0);
    EXPECT_EQ(Progress(HeroEnemiesKilled), 0);
    EXPECT_EQ(Progress(EnemiesKilledWithStandard), 0);

    // The hero's own Ultimate on the same goals must move them from 0 to 1, which shows that the
    // zeros above come from the side of the attacker and not from goals that count nothing.
    heroSlot.Revive(1);
    heroSlot.UseMove(MoveSlot::Ultimate, &enemySlot);
    Run(2);
    EXPECT_EQ(Progress(UltimateUsed), 1);
    EXPECT_EQ(Progress(HeroEnemiesKilled), 1);
}

TEST_F(FaultTest, AnswersArmedByAnotherMoveAreNotTurnedOnAHealer)
{
    const auto attacker = MakeFighter("attacker");
    attacker->Basic = "blast";
    const auto healer = MakeFighter("healer");
    healer->Basic = "mend";
    healer->Special = "strike";
    CombatCharacter& healerSlot = Place(healer, true, 0);
    CombatCharacter& avenger = Place(MakeFighter("avenger"), true, 1);
    CombatCharacter& enemy = Place(attacker, false, 0);
    // Retribution sits on the avenger and not on the healer, so any answer to the healer's moves
    // has to come from the avenger.
    avenger.AddStatus("retribution", false, 1, "test");
    Manager->isCombatStopped = true;
    // A blow of its own first, which a Retribution would answer in kind.
    healerSlot.UseMove(MoveSlot::Special, &enemy);
    Run(2);
    // The blow is aimed at the healer and reaches the avenger too, which arms its Retribution.
    enemy.UseMove(MoveSlot::Basic, &healerSlot);
    Run(2);
    // The healer has lost exactly one blast of 100; this is the level that must hold after the
    // mend.
    ASSERT_EQ(healer->Health, 900);
    // The mend targets the avenger while its Retribution is armed by the enemy's blast. If the
    // answer were turned on whoever acts next, the healer would drop below 900.
    healerSlot.UseMove(MoveSlot::Basic, &avenger);
    Run(2);
    EXPECT_EQ(healer->Health, 900);
}

TEST_F(FaultTest, ASummonIntoAFallingFightersSlotLetsTheFallCount)
{
    const auto victim = MakeFighter("victim");
    victim->Health = 10;
    const auto summoner = MakeFighter("summoner");
    summoner->Basic = "summon";
    CombatCharacter& hero = Place(MakeFighter("hero"), true, 0);
    Place(victim, false, 0);
    CombatCharacter& summonerSlot = Place(summoner, false, 1);
    // Fill the other enemy slots, so that only the falling fighter's slot is free.
    for (int index = 2; index < SideSize; ++index) {
        Place(MakeFighter("filler"), false, index);
    }
    Manager->isCombatStopped = true;
    hero.UseMove(MoveSlot::Basic, &Enemy(0));
    // Long enough for the blow to land, but short enough that the victim, at zero health, is still
    // falling when the summon comes.
    Run(0.2f);
    ASSERT_LE(victim->Health, 0);
    // The summon has no target and looks for empty slots itself, hence the null.
    summonerSlot.UseMove(MoveSlot::Basic, nullptr);
    Run(2);
    EXPECT_EQ(Enemy(0).Combatant->GetId(), "imp");
    // The side was full, lost one and gained one, so the count is SideSize again. A fall swallowed
    // by the summon would leave it at SideSize + 1.
    EXPECT_EQ(Manager->AliveEnemyCharacters, SideSize);
}

TEST_F(FaultTest, OnlyAnotherLivingFighterAssistsAndAnAssistCallsNoFurtherOne)
{
    CombatCharacter& striker = Place(MakeFighter("striker"), true, 0);
    CombatCharacter& first = Place(MakeFighter("first"), true, 1);
    CombatCharacter& second = Place(MakeFighter("second"), true, 2);
    const auto target = MakeFighter("target");
    // A health of 10000 lets the target outlast every blow, so the damage adds up without a kill
    // ending the count early.
    target->Health = 10000;
    target->MaxHealth = 10000;
    Place(target, false, 0);
    // The striker carries the status too, to show that it does not assist itself. The other two
    // both could, but the one who does must not call the other.
    for (CombatCharacter* slot : {&striker, &first, &second}) {
        slot->AddStatus("assist", false, 1, "test");
    }
    Place(MakeFighter("enemy"), false, 1);
    Manager->NextTurn();
    ASSERT_EQ(Manager->ActiveCharacter.Get(), &striker);
    Manager->UseActiveCharacterMove(MoveSlot::Basic);
    Run(3);
    // Two blows of 100 make 200; a chain of assists would make 300.
    EXPECT_EQ(target->Health, 10000 - 200) << "the striker's blow and one assist";
    // The count of running assists has to come back to 0, or the turn would go on waiting for one.
    EXPECT_EQ(Manager->ActiveAssists, 0);
    EXPECT_NE(Manager->ActiveCharacter.Get(), &striker) << "the next turn has started";
}

TEST_F(FaultTest, AFallenFighterLeavesTheAssistToALivingOne)
{
    CombatCharacter& striker = Place(MakeFighter("striker"), true, 0);
    CombatCharacter& fallen = Place(MakeFighter("fallen"), true, 1);
    CombatCharacter& standing = Place(MakeFighter("standing"), true, 2);
    const auto target = MakeFighter("target");
    target->Health = 10000;
    target->MaxHealth = 10000;
    Place(target, false, 0);
    Place(MakeFighter("enemy"), false, 1);
    for (CombatCharacter* slot : {&fallen, &standing}) {
        slot->AddStatus("assist", false, 1, "test");
    }
    Manager->NextTurn();
    ASSERT_EQ(Manager->ActiveCharacter.Get(), &striker);
    // Health is set directly, without a blow or a reported kill, so the fighter stays in its slot
    // with its assist status still on it.
    FighterIn(fallen).Health = 0;
    // Gives the turns left on the first stack, or 0 once the status is gone, so a spent assist
    // reads lower whether it was shortened or removed.
    const auto charge = [](const CombatCharacter& slot) {
        const BaseStatusEffect* assist = slot.ActiveStatuses.Find(GameData::StatusType::Assist);
        return assist ? assist->StackDuration.front().Duration : 0;
    };
    // Taken before the move; both fighters got the same status, so this one number serves for the
    // fallen one as well.
    const int full = charge(standing);
    Manager->UseActiveCharacterMove(MoveSlot::Basic);
    Run(3);
    EXPECT_EQ(target->Health, 10000 - 200) << "the striker's blow and one assist";
    EXPECT_EQ(charge(fallen), full) << "the fallen fighter did not assist";
    EXPECT_LT(charge(standing), full) << "the living one did";
}

TEST_F(FaultTest, StatusesOfAMoveWithAnAssistComeOnce)
{
    const auto striker = MakeFighter("striker");
    striker->Basic = "weaken";
    // This speed makes sure of the first turn, which the assertion on ActiveCharacter depends on.
    striker->Speed = 1000;
    CombatCharacter& strikerSlot = Place(striker, true, 0);
    CombatCharacter& helper = Place(MakeFighter("helper"), true, 1);
    helper.AddStatus("assist", false, 1, "test");
    CombatCharacter& enemy = Place(MakeFighter("enemy"), false, 0);
    Manager->NextTurn();
    ASSERT_EQ(Manager->ActiveCharacter.Get(), &strikerSlot);
    Manager->UseActiveCharacterMove(MoveSlot::Basic);
    Run(3);
    ASSERT_TRUE(enemy.ActiveStatuses.contains(GameData::StatusType::Weakness));
    // Weakness can stack up to 3 in the fixture's table, so a second one brought by the helper
    // would show as 2 and not be hidden by a limit.
    EXPECT_EQ(enemy.ActiveStatuses.at(GameData::StatusType::Weakness).GetCount(), 1);
}

TEST_F(FaultTest, AStatusThatAFallGrantsAfterTheTurnsResolutionComesWithTheNext)
{
    Perks(R"({"heat": {"Components": [{"Type": "ApplyStatus", "Trigger": "OnCharacterKilled", "Status": "weakness",
        "Chance": 1, "TargetHealthBellow": 1}]}})");
    const auto hothead = MakeFighter("hothead");
    hothead->Perk = "heat";
    CombatCharacter& hero = Place(hothead, true, 0);
    CombatCharacter& victim = Place(MakeFighter("victim"), false, 0);
    // The witness keeps an enemy standing, so the victim's fall does not end the fight.
    Place(MakeFighter("witness"), false, 1);
    // The blow's fall plays out after the turn's statuses were resolved, and before the next turn starts.
    FighterIn(victim).Health = 0;
    Manager->CharacterKilled(victim);
    Manager->NextTurn();
    // These calls stand in for the next turn's resolution. The weakness was queued by the kill
    // before NextTurn, so it arrives here if starting the turn did not drop it.
    Manager->ResolveStatusRemoved({});
    Manager->ResolveStatusAdded({});
    EXPECT_EQ(hero.GetStatusCount("weakness"), 1);
}

TEST_F(FaultTest, APerkThatStrikesOnAKillDealsItsDamage)
{
    Perks(R"({"vengeance": {"Components": [{"Type": "TriggerAbility", "Trigger": "OnCharacterKilled",
        "AbilityToTrigger": "smite", "Chance": 1, "TargetHealthBellow": 1}]}})");
    const auto avenger = MakeFighter("avenger");
    avenger->Perk = "vengeance";
    avenger->Attack = 100;
    CombatCharacter& hero = Place(avenger, true, 0);
    const auto victim = MakeFighter("victim");
    victim->Health = 10;
    const auto witness = MakeFighter("witness");
    Place(victim, false, 0);
    Place(witness, false, 1);
    Manager->isCombatStopped = true;
    hero.UseMove(MoveSlot::Basic, &Enemy(0));
    Run(2);
    // The hero's strike reaches the victim alone, so the witness can be hurt only by the perk's
    // smite: 1000 - 0.5 * 100 = 950.
    EXPECT_EQ(witness->Health, 950);
}

TEST_F(FaultTest, AWaveThatPlacesNobodyCountsAsCleared)
{
    // No id in the middle wave has a row in the enemies table, so that wave places nobody and no
    // kill can ever clear it.
    SetWaves({{"imp"}, {"nobody", ""}, {"imp"}});
    Place(MakeFighter("hero"), true, 0);
    Manager->NextWave();
    Run(0.1f);
    Manager->EnemyKilled(Enemy(0));
    Enemy(0).Combatant->SetHealth(0);
    Run(3);
    // CurrentWave counts from 0, so 2 is the third wave, and its one imp is the living enemy
    // counted below.
    EXPECT_EQ(Manager->CurrentWave, 2);
    EXPECT_EQ(Manager->AliveEnemyCharacters, 1);
}

TEST_F(FaultTest, AFightWhoseWavesPlaceNobodyIsWon)
{
    Place(MakeFighter("hero"), true, 0);
    SetWaves({{}, {"nobody"}});
    // Both waves are empty, so this single call must run through them and end the fight; no frame
    // is stepped to help it.
    Manager->NextWave();
    EXPECT_TRUE(Manager->CombatEnded);
    // A positive Result is a win, while a lost fight has 0.
    EXPECT_GT(Manager->Result, 0);
}

TEST_F(FaultTest, AHeroAlreadyDownStaysOutAndAPartyOfSuchLoses)
{
    Table("heroMain", R"({"pim": {"Class": "Offence", "AttackAbility": "strike", "PoseAtlas": "fighters/pim",
        "Levels": [{"Health": 300, "Damage": 20, "Speed": 100}]}})");
    const auto down = Hero::HeroManager::Instance().CreateHero("pim", 0);
    down->SetHealth(0);
    SetWaves({{"imp"}});
    Manager->NextWave();
    // The null entry and the fallen hero are both passed over: neither raises the living count,
    // and slot 1 stays unused.
    Manager->PlaceParty({nullptr, down});
    EXPECT_EQ(Manager->AlivePlayerCharacters, 0);
    EXPECT_FALSE(Hero(1).IsInUse());
    // With an enemy placed and no hero standing, the start itself has to end the fight as lost, as
    // no turn could.
    Manager->InitCombatStart();
    EXPECT_TRUE(Manager->CombatEnded);
    EXPECT_EQ(Manager->Result, 0);
}

TEST_F(FaultTest, NoRecoveryOnceTheFightIsWon)
{
    CombatCharacter& hero = Place(MakeFighter("hero"), true, 0);
    Place(MakeFighter("enemy"), false, 0);
    FighterIn(hero).Health = 0;
    // The win comes first, so the recovery after it must change nothing: the hero stays at 0 and
    // the fight stays stopped.
    Manager->ShowWin();
    Manager->UseRecovery();
    EXPECT_EQ(FighterIn(hero).Health, 0);
    EXPECT_TRUE(Manager->isCombatStopped);
    EXPECT_FALSE(Manager->RecoveryUsed);
}

TEST_F(FaultTest, TheLastHeroFallingWithTheLastEnemyIsOfferedNoRecovery)
{
    struct Offers : ViewStandIn {
        void ShowRecoveryOffer() override { ++Count; }
        int Count = 0;
    } view;
    Ads::FyberManager::Initialize(GameSettingsHolder::Instance().AdsSettings);
    Run(0.5f);
    // Without an ad ready there might be no offer at all, and the count of 0 at the end would
    // prove nothing.
    ASSERT_TRUE(Ads::FyberManager::IsRewardedAdAvailable());
    Spawner->View = &view;
    CombatCharacter& hero = Place(MakeFighter("hero"), true, 0);
    Place(MakeFighter("enemy"), false, 0);
    // The offer is chosen as the hero falls, and the win comes before it is due.
    FighterIn(hero).Health = 0;
    Manager->CharacterKilled(hero);
    Manager->ShowWin();
    // Waits half a second past the delay of the end screen, so an offer that was merely late would
    // still be counted.
    Run(Spawner->ShowEndUIDElay + 0.5f);
    EXPECT_EQ(view.Count, 0);
    EXPECT_GT(Manager->Result, 0);
    // The view is a local that dies with this test, while the spawner lives on until the fixture's
    // destructor, so the pointer must not be left behind.
    Spawner->View = nullptr;
}

TEST_F(FaultTest, ATurnThatRunsIsNoLongerAskedFor)
{
    const auto summoner = MakeFighter("summoner");
    summoner->Basic = "summon";
    summoner->Speed = 1000;
    Place(MakeFighter("hero"), true, 0);
    CombatCharacter& enemy = Place(summoner, false, 0);
    // Set by hand, as if a wave had asked for a turn that has not started yet.
    Manager->WaveNextTurnRequested = true;
    Manager->NextTurn();
    // Starting the turn must use up the request. One left standing would be served again when the
    // summon lands, and would take the turn from the summoner.
    EXPECT_FALSE(Manager->WaveNextTurnRequested);
    ASSERT_EQ(Manager->ActiveCharacter.Get(), &enemy);
    // The summon lands during the summoner's own move, which must stay its turn.
    Run(0.6f);
    EXPECT_EQ(Enemy(1).Combatant->GetId(), "imp");
    EXPECT_EQ(Manager->ActiveCharacter.Get(), &enemy);
}

TEST_F(FaultTest, AFighterSummonedIntoAHeroSlotIsCountedThere)
{
    Place(MakeFighter("hero"), true, 0);
    Manager->SpawnByOtherCharacter(std::make_shared<TestFighter>("ally"), Hero(1));
    // Place counted the first hero; the summon has to add the second by itself, on the side that
    // the slot belongs to.
    EXPECT_EQ(Manager->AlivePlayerCharacters, 2);
}

} // namespace
} // namespace Qel::Combat::Testing
