/*
 * Runs tutorial step actions by name through RunStepActions and checks what they change in the
 * game's managers, the events that go out and the fighters on the field. The first fixture works
 * on currencies, items and events, where a list of actions is all that is needed. The second
 * builds a fight, and there the overlay has to be spawned with the fight's spawner before an
 * action runs. Its tests then compare the state of living heroes, fallen heroes and enemies.
 */
#include "game/combat/fight_fixture.h"
#include "game/combat/managers/combat_speed_manager.h"
#include "game/combat/rules/combat_move.h"
#include "game/economy/currency/currency_manager.h"
#include "game/events/tutorial_events.h"
#include "game/heroes/hero/base_hero.h"
#include "game/heroes/hero/hero_manager.h"
#include "game/heroes/item/base_item.h"
#include "game/heroes/item/item_manager.h"
#include "game/heroes/item_slot_type.h"
#include "game/tutorial/tutorial_overlay_ui.h"
#include "game/tutorial/tutorial_step_actions.h"
#include "support/expected_errors.h"
#include "tutorial_fixture.h"

namespace Qel::Onboarding::Testing {
namespace {

using Currency::CurrencyManager;
using Currency::CurrencyType;

void RunAction(std::string_view action, Json argument = {})
{
    RunStepActions({{.Action = std::string(action), .Argument = std::move(argument)}});
}

class TutorialStepActionsTest : public TutorialTest {};

TEST_F(TutorialStepActionsTest, TopUpsBringABalanceUpToTheAmountAndNoFurther)
{
    CurrencyManager& currencies = CurrencyManager::Instance();
    // Adding the difference starts the test at 320 whatever the fixture's balance is, which is
    // below both amounts asked for later.
    currencies.AddCurrency(CurrencyType::Food, 320 - currencies.GetCurrency(CurrencyType::Food),
                           Currency::GainType::Collect, true);
    RunAction("CheckFoodAmount", 500);
    EXPECT_EQ(currencies.GetCurrency(CurrencyType::Food), 500);
    // The balance is 500 by now, so asking for 400 must change nothing: the action sets a floor
    // and does not take currency away.
    RunAction("CheckFoodAmount", 400);
    EXPECT_EQ(currencies.GetCurrency(CurrencyType::Food), 500);
}

TEST_F(TutorialStepActionsTest, AnItemIsTakenOffOnlyWhenEveryItemIsWorn)
{
    auto& heroes = Hero::HeroManager::Instance();
    auto& items = Item::ItemManager::Instance();
    heroes.TryCreateAndAddHero("roadronin", 0, "test", false, true);
    const auto hero = SaveData::Instance().ReadDataHero("roadronin");
    const auto worn = items.TryCreateAndAddItem("reed_bow", 0, GameData::RarityType::Common, "test", true);
    ASSERT_TRUE(hero && worn);
    hero->EquipItem(Hero::ItemSlotType::Weapon, worn->GetInstanceId());
    // A second bow that nobody wears is enough to make the action leave the worn one alone.
    const auto free = items.TryCreateAndAddItem("reed_bow", 0, GameData::RarityType::Common, "test", true);
    RunAction("ForceUnequippedItem");
    EXPECT_EQ(worn->GetEquippedHero(), hero);

    // With the spare gone the worn bow is the one left, so the same action now has to free it from
    // its hero.
    SaveData::Instance().DeleteItem(free->GetInstanceId());
    RunAction("ForceUnequippedItem");
    EXPECT_EQ(worn->GetEquippedHero(), nullptr);
}

TEST_F(TutorialStepActionsTest, ShowDialogueAsksForItAndAnUnknownActionIsPassedOver)
{
    // Recording starts before the actions run, so that the event is caught.
    const auto& asked = Record<Events::ShowDialogue>();
    Qel::Testing::ExpectedErrors errors("no step action \"Dance\"");
    // The unknown action stands first on purpose: it reports the expected error, and the one after
    // it must still run.
    RunStepActions({{.Action = "Dance"}, {.Action = "ShowDialogue", .Argument = "01_01_arrival"}});
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0].Id, "01_01_arrival");
}

} // namespace
} // namespace Qel::Onboarding::Testing

namespace Qel::Combat::Testing {
namespace {

class TutorialFightActionsTest : public FightTest {
protected:
    TutorialFightActionsTest()
    {
        // Both abilities deal the same damage and differ in the cooldown: "slow" has one of four
        // turns, which the reset test needs, while "strike" names none.
        Abilities(R"({"strike": {"Target": "Enemy", "Components": [{"Type": "Damage", "Target": "Target",
            "Value": {"Value": 1}, "Count": 1, "Chance": {"Value": 1}, "TargetHealthBellow": 1}]},
            "slow": {"Target": "Enemy", "Cooldown": 4, "Components": [{"Type": "Damage", "Target": "Target",
            "Value": {"Value": 1}, "Count": 1, "Chance": {"Value": 1}, "TargetHealthBellow": 1}]}})");
    }

    /// The actions reach the fight through the combat scene's overlay.
    void AddOverlay() const
    {
        Node("Overlay")
            .With<UI::TutorialOverlayUI>(
                [this](UI::TutorialOverlayUI& overlay) { overlay.CombatManagerSpawner = Spawner; })
            .Spawn();
    }
};

TEST_F(TutorialFightActionsTest, TickPlayerUltimatesBringsTheLivingHeroesUltimatesOneTurnNearer)
{
    AddOverlay();
    std::vector<CombatCharacter*> slots;
    for (const auto& [id, player] : {std::pair{"hero", true}, {"fallen", true}, {"enemy", false}}) {
        const auto fighter = MakeFighter(id);
        fighter->Ultimate = "strike";
        // The size is read before the push, so the hero takes place 0 and the fallen hero place 1;
        // the enemy takes 0 on its own side.
        slots.push_back(&Place(fighter, player, player ? static_cast<int>(slots.size()) : 0));
    }
    // Health is emptied after the fighter is placed, so the slot still has its ultimate and a
    // timer to compare.
    FighterIn(*slots[1]).Health = 0;
    const auto timers = [&slots] {
        std::vector<int> result;
        for (const CombatCharacter* slot : slots) {
            result.push_back(slot->GetMove(MoveSlot::Ultimate)->GetCurrentCooldownTimer());
        }
        return result;
    };
    const std::vector<int> before = timers();
    Onboarding::RunStepActions({{.Action = "TickPlayerUltimates", .Argument = {}}});
    // The timer counts upwards, so one turn nearer is one more. The fallen hero and the enemy keep
    // the values read before.
    EXPECT_EQ(timers(), (std::vector{before[0] + 1, before[1], before[2]}));
}

TEST_F(TutorialFightActionsTest, ResetSkillCooldownsReadiesTheMovesOfTheLivingOrOfTheLivingHeroesAlone)
{
    AddOverlay();
    struct Case {
        bool PlayerOnly;
        std::vector<bool> Ready;
    };
    // A hero, a fallen hero and an enemy, each of whom has just used a move of four turns' cooldown.
    for (const Case& entry : {Case{true, {true, false, false}}, Case{false, {true, false, true}}}) {
        SCOPED_TRACE(entry.PlayerOnly ? "heroes alone" : "everyone");
        std::vector<CombatCharacter*> slots;
        for (const auto& [id, player, index] :
             {std::tuple{"hero", true, 0}, {"fallen", true, 1}, {"enemy", false, 0}}) {
            const auto fighter = MakeFighter(id);
            fighter->Special = "slow";
            // Both cases share one fight, so the second places its fighters two further on, heroes
            // at 2 and 3 and the enemy at 2, clear of those from the first.
            CombatCharacter& slot = Place(fighter, player, entry.PlayerOnly ? index : index + 2);
            // Using the move starts its cooldown; without this it would be ready from the start
            // and the check would prove nothing.
            slot.GetMove(MoveSlot::Special)->Use();
            slots.push_back(&slot);
        }
        FighterIn(*slots[1]).Health = 0;
        // The argument is a plain boolean: true limits the reset to the heroes' side, false takes
        // in the enemy too. The fallen hero stays unready in both cases.
        Onboarding::RunStepActions({{.Action = "ResetSkillCooldowns", .Argument = entry.PlayerOnly}});
        std::vector<bool> ready;
        for (const CombatCharacter* slot : slots) {
            ready.push_back(slot->GetMove(MoveSlot::Special)->CanUse());
        }
        EXPECT_EQ(ready, entry.Ready);
    }
}

TEST_F(TutorialFightActionsTest, TutorialDisableAutoTurnsAutoBattleOff)
{
    AddOverlay();
    // Auto battle is switched on first, so that finding it off can be put down to the action.
    Manager->SpeedManager->SetAutoEnabled(true);
    Onboarding::RunStepActions({{.Action = "TutorialDisableAuto", .Argument = {}}});
    EXPECT_FALSE(Manager->SpeedManager->AutoEnabled());
}

} // namespace
} // namespace Qel::Combat::Testing
