// Who acts when, what a turn start does, and which target a move ends up with, from the rules of the turn queue.
#include "fight_fixture.h"

#include "engine/ui/push_button.h"
#include "foundation/bus.h"
#include "foundation/frame_time.h"
#include "game/combat/managers/combat_back_button_handler.h"
#include "game/combat/managers/combat_speed_manager.h"
#include "game/combat/rules/combat_move.h"
#include "game/core/save/save_data.h"
#include "game/events/tutorial_events.h"
#include "game/events/ui_events.h"
#include "game/ui/popups/back_button_handler.h"
#include "game/ui/settings/combat_settings.h"
#include "game/ui/settings/game_settings_holder.h"
#include "game/ui/settings/general_game_settings.h"

namespace Qel::Combat::Testing {
namespace {

// One row of the queue table. A speed's index in its list is its slot on that side, and the length
// of `Order` sets how many turns the test asks for.
struct QueueCase {
    std::string Name;
    std::vector<int> HeroSpeeds;
    std::vector<int> EnemySpeeds;
    /// Hero slots count from 0, enemy slots from 5.
    std::vector<int> Order;
};

class QueueTest : public FightTest, public testing::WithParamInterface<QueueCase> {};

// In the last row the enemy acts after 10 ticks, with the hero at 500. Both then need 10 more; the
// tie goes to slot 0, so the hero acts and the enemy follows without a further tick, which gives
// 5, 0, 5. The hero then stands at 500 again once the enemy has had its next lone turn, and the
// pattern repeats.
const QueueCase QueueCases[] = {
    // 150 reaches 1050 after 7 ticks while 100 is at 700; then 100, and so on; equal needs go to the earlier slot.
    {"FasterFirstThenTurnAbout", {100}, {150}, {5, 0, 5, 0, 5}},
    {"EqualSpeedsKeepSlotOrder", {100, 100}, {100}, {0, 1, 5, 0, 1, 5}},
    {"TwiceAsFastActsTwice", {50}, {100}, {5, 0, 5, 5, 0, 5}},
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// `QueueCase`. With it a failure prints the row's name instead of the raw bytes of the struct.
void PrintTo(const QueueCase& entry, std::ostream* out)
{
    *out << entry.Name;
}

TEST_P(QueueTest, PicksTheFewestTicksNeeded)
{
    const QueueCase& entry = GetParam();
    for (std::size_t index = 0; index < entry.HeroSpeeds.size(); ++index) {
        auto fighter = MakeFighter("hero");
        fighter->Speed = entry.HeroSpeeds[index];
        Place(fighter, true, static_cast<int>(index));
    }
    for (std::size_t index = 0; index < entry.EnemySpeeds.size(); ++index) {
        auto fighter = MakeFighter("enemy");
        fighter->Speed = entry.EnemySpeeds[index];
        Place(fighter, false, static_cast<int>(index));
    }
    std::vector<int> order;
    for (std::size_t turn = 0; turn < entry.Order.size(); ++turn) {
        // Nothing acts between two calls: asking for the next fighter is itself what moves the
        // queue on, so a stray extra call would shift the order that follows.
        CombatCharacter* next = Manager->GetNextCharacterInQueue();
        const auto& slots = Spawner->Characters;
        // Turns the pointer back into a slot number. A fighter found in no slot would give the
        // size of the list, which no row expects.
        order.push_back(static_cast<int>(
            std::ranges::find_if(slots, [next](const auto& slot) { return slot.Get() == next; }) - slots.begin()));
    }
    EXPECT_EQ(order, entry.Order);
}

// The row's name becomes part of the test's name, so names must be unique and hold nothing but
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Turns, QueueTest, testing::ValuesIn(QueueCases),
                         [](const auto& info) { return info.param.Name; });

TEST_F(FightTest, TheFastestHeroGoesFirstWhenAnEnemyIsFaster)
{
    auto slow = MakeFighter("slow");
    slow->Speed = 80;
    auto hero = MakeFighter("hero");
    hero->Speed = 90;
    auto enemy = MakeFighter("enemy");
    enemy->Speed = 120;
    Place(slow, true, 0);
    CombatCharacter& fastest = Place(hero, true, 1);
    CombatCharacter& foe = Place(enemy, false, 0);
    Manager->isCombatStopped = true;
    Manager->ForceFastestPlayerToGoFirst();
    // The other two get two ticks of their own speed, 2 * 80 = 160 and 2 * 120 = 240. At 999 one
    // more tick carries the chosen hero to 1089 while the faster enemy is only at 360, so the hero
    // is picked although 90 is less than 120.
    EXPECT_EQ(fastest.CurrentTurnProgress, 999);
    EXPECT_EQ(Hero(0).CurrentTurnProgress, 160);
    EXPECT_EQ(foe.CurrentTurnProgress, 240);
    EXPECT_EQ(Manager->GetNextCharacterInQueue(), &fastest);
}

TEST_F(FightTest, WhatWaitsForAFightersViewRunsOnceItIsReadyAndOnlyTheLatestWaits)
{
    // Calls the manager directly, because the test needs the moment at which the slot exists and
    // its view does not.
    CombatCharacter* slot = Manager->InitNewCharacter(MakeFighter("hero"), true, 0, {});
    ASSERT_NE(slot, nullptr);
    std::string ran;
    slot->AddOnInited({*this, [&] { ran += "first "; }});
    // This replaces the callback that was waiting, so "first" never runs. A caller that needs two
    // things done has to put both into one callback.
    slot->AddOnInited({*this, [&] { ran += "second "; }});
    EXPECT_EQ(ran, "") << "the view comes on a later frame";
    Run(0.1f);
    EXPECT_EQ(ran, "second ");
    slot->AddOnInited({*this, [&] { ran += "third"; }});
    EXPECT_EQ(ran, "second third") << "a view that is ready runs it at once";
}

TEST_F(FightTest, AMoveUsedIsNotChargedAtTheNextTurnStart)
{
    // A cooldown of 1 is the tightest case: a single charge fills it, so one charge too early
    // would make the move usable every turn.
    Abilities(R"({"strike": {"Target": "Enemy", "Cooldown": 1, "Components": []}})");
    CombatCharacter& hero = Place(MakeFighter("hero"), true, 0);
    Place(MakeFighter("enemy"), false, 0);
    Manager->isCombatStopped = true;
    const auto move = hero.GetMove(MoveSlot::Basic);
    hero.StartTurn();
    ASSERT_TRUE(move->CanUse());
    hero.UseMove(MoveSlot::Basic, &Enemy(0));
    // The start right after the use must not charge the move; otherwise a cooldown of 1 would cost
    // no turn at all. The next start adds the charge that fills it.
    hero.StartTurn();
    EXPECT_FALSE(move->CanUse()) << "the turn after its use";
    hero.StartTurn();
    EXPECT_TRUE(move->CanUse()) << "two turns after";
}

TEST_F(FightTest, ATauntTurnsAMoveUnlessTheMoveIgnoresIt)
{
    // The two moves differ in the `IgnoreTaunt` modifier alone, so a different victim can come
    // from nothing else.
    Abilities(R"({
        "strike": {"Target": "Enemy", "Components": [
            {"Type": "Damage", "Target": "Target", "Value": {"Value": 1}, "Count": 1, "Chance": {"Value": 1}, "TargetHealthBellow": 1}]},
        "snipe": {"Target": "Enemy", "Components": [
            {"Type": "Damage", "Target": "Target", "Modifiers": "IgnoreTaunt", "Value": {"Value": 1}, "Count": 1, "Chance": {"Value": 1}, "TargetHealthBellow": 1}]}})");
    const auto attacker = MakeFighter("attacker");
    attacker->Special = "snipe";
    CombatCharacter& enemy = Place(attacker, false, 0);
    CombatCharacter& wanted = Place(MakeFighter("wanted"), true, 0);
    CombatCharacter& taunter = Place(MakeFighter("taunter"), true, 1);
    taunter.AddStatus("taunt", false, 1, "test");
    Manager->isCombatStopped = true;
    // Aimed at `wanted`, but the blow has to land on the taunter, whose health is read once the
    // move has had a second to play.
    enemy.UseMove(MoveSlot::Basic, &wanted);
    Run(1);
    EXPECT_EQ(FighterIn(taunter).Health, 900);
    // Charges the special by hand, since no turn is started here that would do it.
    enemy.GetMove(MoveSlot::Special)->ReduceCooldown(9);
    enemy.UseMove(MoveSlot::Special, &wanted);
    Run(1);
    // This also shows that the first blow missed this fighter: two blows of 100 would have left
    // 800.
    EXPECT_EQ(FighterIn(wanted).Health, 900);
}

TEST_F(FightTest, AnAllyMoveAimedAtAnEnemyWaitsForThePlayersChoice)
{
    Abilities(R"({"mend": {"Target": "Ally", "Components": [
        {"Type": "Heal", "Target": "Target", "Value": {"Value": 0.1}, "Count": 1, "Chance": {"Value": 1}, "TargetHealthBellow": 1}]}})");
    const auto healer = MakeFighter("healer");
    healer->Basic = "mend";
    healer->Health = 500;
    CombatCharacter& hero = Place(healer, true, 0);
    CombatCharacter& enemy = Place(MakeFighter("enemy"), false, 0);
    // Both fighters have the fixture's speed, so the tie goes to the hero in slot 0 and the turn
    // is the player's.
    Manager->NextTurn();
    ASSERT_TRUE(Manager->PlayerTurn);
    // Choosing an ally move spends nothing yet. It puts the manager into target selection, and the
    // turn stays with the player until a fitting target is picked.
    Manager->UseActiveCharacterMove(MoveSlot::Basic);
    EXPECT_EQ(Manager->CurrentTargetSelectionMode, TargetSelectionMode::Ally);
    Manager->SelectTarget(enemy);
    EXPECT_TRUE(Manager->PlayerTurn) << "an enemy is not an ally";
    // The healer is a valid ally of itself. Picking it ends the player's turn at once, while the
    // heal takes effect during the run below: 500 becomes 600.
    Manager->SelectTarget(hero);
    EXPECT_FALSE(Manager->PlayerTurn);
    Run(1);
    EXPECT_EQ(healer->Health, 600);
}

TEST_F(FightTest, ATurnHeldByTheTutorialGoesOnWhenItsStepEnds)
{
    CombatCharacter& hero = Place(MakeFighter("hero"), true, 0);
    Place(MakeFighter("first"), false, 0);
    Place(MakeFighter("second"), false, 1);

    // A step that points at an enemy holds the fight; the turn asked for meanwhile runs when the step is done.
    ASSERT_TRUE(Manager->GetEnemyForTutorial("Combat_02", ""));
    // The request is remembered rather than dropped, so no fighter becomes active until the step
    // completes.
    Manager->NextTurn();
    EXPECT_FALSE(Manager->ActiveCharacter);
    Bus::Publish(Events::TutorialStepCompleted{"Combat_02"});
    EXPECT_FALSE(Manager->IsCombatStopped());
    EXPECT_FALSE(Manager->WaveNextTurnRequested);
    EXPECT_EQ(Manager->ActiveCharacter.Get(), &hero);

    // The info panel's step waits for the panel to close as well.
    hero.AddStatus("weakness", false, 1, "", 0);
    ASSERT_TRUE(Manager->GetEnemyForTutorial("CombatInfo_01", ""));
    Manager->NextTurn();
    // Completing the step is not enough here: the request stays pending and the hero of the
    // previous turn stays active until `OnUIShown` reports the panel gone.
    Bus::Publish(Events::TutorialStepCompleted{"CombatInfo_01"});
    EXPECT_TRUE(Manager->WaveNextTurnRequested);
    EXPECT_EQ(Manager->ActiveCharacter.Get(), &hero);
    Manager->OnUIShown();
    EXPECT_FALSE(Manager->WaveNextTurnRequested);
    EXPECT_NE(Manager->ActiveCharacter.Get(), &hero);
}

TEST_F(FightTest, TheSpeedChoicesStayForTheNextFight)
{
    CombatSpeedManager& speed = *Manager->SpeedManager;
    EXPECT_FALSE(speed.AutoEnabled());
    EXPECT_FALSE(speed.SpeedUpEnabled());
    EXPECT_EQ(Time::GetScale(), 1);

    speed.SetAutoEnabled(true);
    speed.SetSpeedUpEnabled(true);
    const float factor = GameSettingsHolder::Instance().CombatSettings.CombatSpeedUpTimescale;
    // With a factor of 1 the checks on the time scale could not tell a sped-up fight from a normal
    // one.
    ASSERT_GT(factor, 1);
    EXPECT_EQ(Time::GetScale(), factor);
    // The choices go into the save data as they are made, which is where the second manager below
    // finds them.
    EXPECT_EQ(SaveData::Instance().DataInt.GetOr("CombatAuto"), 1);
    EXPECT_EQ(SaveData::Instance().DataInt.GetOr("CombatSpeedUp"), 1);
    // A panel over the fight holds it, and gives it back its speed.
    speed.SetTimescalePaused(true);
    EXPECT_EQ(Time::GetScale(), 0);
    speed.SetTimescalePaused(false);
    EXPECT_EQ(Time::GetScale(), factor);

    // Leaving sets the time back; the next fight starts as this one ended.
    Time::SetScale(1);
    // Constructing the manager is enough: it reads the saved choices and applies the speed without
    // a setter being called.
    const CombatSpeedManager next(*Manager);
    EXPECT_TRUE(next.AutoEnabled());
    EXPECT_EQ(Time::GetScale(), factor);
    // The time scale is global, so it is put back for the tests that run after this one.
    Time::SetScale(1);
}

TEST_F(FightTest, TheBackKeyRunsAwayOnlyWhileTheFightGoesOn)
{
    SceneObject& hud = SceneObject::Create("Hud");
    // Button and router hang under the HUD, so destroying that one object at the end takes them
    // all down.
    auto& escape = SceneObject::Create("Escape", hud).AddComponent<PushButton>();
    int presses = 0;
    escape.OnClick.Subscribe({*this, [&presses] { ++presses; }});
    auto& back = hud.AddComponent<CombatBackButtonHandler>();
    back.EscapeButton = escape;
    back.ManagerSpawner = *Spawner;
    auto& router = SceneObject::Create("Router", hud).AddComponent<UI::BackButtonHandler>();

    Bus::Publish(Events::CombatBackButtonClicked{router});
    EXPECT_EQ(presses, 1);
    // The same event now has to leave the count at 1, as a stopped fight must not be escaped from.
    Manager->isCombatStopped = true;
    Bus::Publish(Events::CombatBackButtonClicked{router});
    EXPECT_EQ(presses, 1);
    // The button's callback refers to the local `presses`, so the button goes while that variable
    // still exists.
    hud.DestroyAtOnce();
}

TEST_F(FightTest, ATapPicksAFighterAndALongPressDoesNotAlsoWithTimeStopped)
{
    const float hold = GameSettingsHolder::Instance().GameSettings.LongHoldDuration;
    // Keeps the taps of 0.05 s below clearly shorter than a hold.
    ASSERT_GT(hold, 0.1f);
    CombatCharacter& hero = Place(MakeFighter("ann"), true, 0);
    CombatCharacter& first = Place(MakeFighter("foe"), false, 0);
    CombatCharacter& second = Place(MakeFighter("gob"), false, 1);
    // The state of a player's turn with an enemy to choose is set by hand, so the test does not
    // depend on the queue.
    Manager->ActiveCharacter = hero;
    Manager->PlayerTurn = true;
    Manager->CurrentTargetSelectionMode = TargetSelectionMode::Enemy;
    // The info panel stops time; presses still count by the clock on the wall.
    Time::SetScale(0);
    // Sends a click after the release even when the press was long, so the fighter itself has to
    // swallow the click that ends a hold.
    const auto press = [](CombatCharacter& fighter, float seconds) {
        fighter.OnPointerDown({});
        Run(seconds);
        fighter.OnPointerUp({});
        fighter.OnPointerClick({});
        Run(0.1f);
    };

    press(first, 0.05f);
    EXPECT_EQ(Manager->TargetCharacter.Get(), &first) << "a tap";
    press(second, hold + 0.1f);
    EXPECT_EQ(Manager->TargetCharacter.Get(), &first) << "a long press opens the details and picks nobody";
    // Taps the fighter that was just held: the swallowed click must not leave it deaf to the next
    // one.
    press(second, 0.05f);
    EXPECT_EQ(Manager->TargetCharacter.Get(), &second) << "and the next tap counts again";
    Time::SetScale(1);
}

} // namespace
} // namespace Qel::Combat::Testing
