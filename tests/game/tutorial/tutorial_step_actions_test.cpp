#include "game/economy/currency/currency_manager.h"
#include "game/events/tutorial_events.h"
#include "game/heroes/hero/base_hero.h"
#include "game/heroes/hero/hero_manager.h"
#include "game/heroes/item/base_item.h"
#include "game/heroes/item/item_manager.h"
#include "game/heroes/item_slot_type.h"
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
    currencies.AddCurrency(CurrencyType::Food, 320 - currencies.GetCurrency(CurrencyType::Food),
                           Currency::GainType::Collect, true);
    RunAction("CheckFoodAmount", 500);
    EXPECT_EQ(currencies.GetCurrency(CurrencyType::Food), 500);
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
    const auto free = items.TryCreateAndAddItem("reed_bow", 0, GameData::RarityType::Common, "test", true);
    RunAction("ForceUnequippedItem");
    EXPECT_EQ(worn->GetEquippedHero(), hero);

    SaveData::Instance().DeleteItem(free->GetInstanceId());
    RunAction("ForceUnequippedItem");
    EXPECT_EQ(worn->GetEquippedHero(), nullptr);
}

TEST_F(TutorialStepActionsTest, ShowDialogueAsksForItAndAnUnknownActionIsPassedOver)
{
    const auto& asked = Record<Events::ShowDialogue>();
    Qel::Testing::ExpectedErrors errors("no step action \"Dance\"");
    RunStepActions({{.Action = "Dance"}, {.Action = "ShowDialogue", .Argument = "01_01_arrival"}});
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0].Id, "01_01_arrival");
}

} // namespace
} // namespace Qel::Onboarding::Testing
