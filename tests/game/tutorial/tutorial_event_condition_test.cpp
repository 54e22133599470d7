/*
 * Checks single tutorial conditions apart from any chapter. Each test arms a condition with a type
 * and a value, then publishes messages on the bus or changes the state the condition reads. It
 * then compares what CheckConditionMet answers and, in most tests, how often the callback ran.
 * Game state sits in singletons such as the scene tracker and the hero and item managers, so a
 * test that checks a condition as it is armed must set that state first.
 */
#include "foundation/bus.h"
#include "game/core/loading/scene_tracker.h"
#include "game/economy/currency_type.h"
#include "game/events/base_events.h"
#include "game/events/combat_events.h"
#include "game/events/economy_events.h"
#include "game/events/liveops_events.h"
#include "game/events/tutorial_events.h"
#include "game/events/ui_events.h"
#include "game/gamedata/enums/rarity_type.h"
#include "game/heroes/hero/hero_manager.h"
#include "game/heroes/item/item_manager.h"
#include "game/liveops/goals_category.h"
#include "game/tutorial/tutorial_event_condition.h"
#include "tutorial_fixture.h"

#include <functional>

namespace Qel::Onboarding::Testing {
namespace {

struct Case {
    std::string_view Name;
    EventConditionTypes Type;
    std::string Value;
    // Held back as a function because the message must go out after the condition is armed. The
    // loop calls it twice for each row.
    std::function<void()> Publish;
    bool Meets;
};

class TutorialConditionTest : public TutorialTest {
protected:
    // The callback counts into the fixture, so all conditions armed in one test add to the same
    // number. The caller holds the returned pointer for as long as it wants to question the
    // condition.
    std::shared_ptr<TutorialEventCondition> Arm(EventConditionTypes type, std::string value, bool resetable = false)
    {
        auto condition = std::make_shared<TutorialEventCondition>();
        condition->InitializeCondition({.Type = type, .Value = std::move(value), .Resetable = resetable},
                                       {*this, [this] { ++Calls; }});
        return condition;
    }

    // Nothing here sets it back between two calls of Arm, so a test that arms several conditions
    // either clears it or expects the sum.
    int Calls = 0;
};

template <class Message>
std::function<void()> Publishing(Message message)
{
    // Captured by value: the message in a table row is a temporary, gone by the time the loop
    // publishes it.
    return [message] { Bus::Publish(message); };
}

TEST_F(TutorialConditionTest, EachTypeComparesItsMessageWithTheValueExactly)
{
    using Type = EventConditionTypes;
    using Combat::MoveSlot;
    // Many rows come in pairs, a message that fits and a near miss. With the value "Food", an
    // update of Food meets the condition and one of Materials does not; "False" fits a closed
    // popup state where "false" fails on its case alone.
    const Case cases[] = {
        {"step", Type::TutorialStepCompleted, "A_01", Publishing(Events::TutorialStepCompleted{"A_01"}), true},
        {"other step", Type::TutorialStepCompleted, "A_01", Publishing(Events::TutorialStepCompleted{"A_02"}), false},
        {"currency", Type::ResourcesClaimed, "Food", Publishing(Events::CurrencyUpdated{Currency::CurrencyType::Food}),
         true},
        {"other currency", Type::ResourcesClaimed, "Food",
         Publishing(Events::CurrencyUpdated{Currency::CurrencyType::Materials}), false},
        {"any mission", Type::MissionStarted, "", Publishing(Events::MissionStarted{"01_03"}), true},
        {"that mission", Type::MissionStarted, "01_01", Publishing(Events::MissionStarted{"01_03"}), false},
        {"basic move", Type::AttackUsed, "", Publishing(Events::PlayerActionUsed{MoveSlot::Basic}), true},
        {"special is no attack", Type::AttackUsed, "", Publishing(Events::PlayerActionUsed{MoveSlot::Special}), false},
        {"ultimate is no attack", Type::AttackUsed, "", Publishing(Events::PlayerActionUsed{MoveSlot::Ultimate}),
         false},
        {"ultimate ready", Type::UltimateSkillReady, "", Publishing(Events::PlayerActionReady{MoveSlot::Ultimate}),
         true},
        {"any close", Type::UICloseClicked, "", Publishing(Events::UICloseClicked{"Qel.UI.HeroPopup"}), true},
        {"that close", Type::UICloseClicked, "Qel.UI.ShopUI", Publishing(Events::UICloseClicked{"Qel.UI.HeroPopup"}),
         false},
        {"screen shown", Type::UIShown, "Qel.UI.HeroPopup", Publishing(Events::OnUIShow{"Qel.UI.HeroPopup"}), true},
        {"no screen is empty", Type::UIShown, "", Publishing(Events::OnUIShow{"Qel.UI.HeroPopup"}), false},
        {"popups closed", Type::AnyPopupsOpen, "False", Publishing(Events::AnyPopupsOpen{false}), true},
        {"case counts", Type::AnyPopupsOpen, "false", Publishing(Events::AnyPopupsOpen{false}), false},
        {"dialogue", Type::DialogueShown, "01_01_arrival", Publishing(Events::DialogueCompleted{"01_01_arrival"}),
         true},
        {"any goals tab", Type::GoalsTabOpened, "", Publishing(Events::GoalsTabOpened{UI::GoalsCategory::Lifetime}),
         true},
        {"that goals tab", Type::GoalsTabOpened, "Daily",
         Publishing(Events::GoalsTabOpened{UI::GoalsCategory::Lifetime}), false},
        {"any event", Type::EventStart, "", Publishing(Events::OnEventFirstLogin{"harvest"}), true},
        {"tap", Type::ClickAnywhere, "", Publishing(Events::TutorialClickedAnywhere{}), true},
        {"nobody asks for a party slot", Type::PartySlotSelected, "", [] {}, false},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.Name);
        // All rows run in one test body on one fixture, so a count left by the row before would
        // spoil this one.
        Calls = 0;
        const auto condition = Arm(test.Type, test.Value);
        test.Publish();
        EXPECT_EQ(condition->CheckConditionMet(), test.Meets);
        EXPECT_EQ(Calls, test.Meets ? 1 : 0);
        // A plain condition is met once.
        test.Publish();
        EXPECT_EQ(Calls, test.Meets ? 1 : 0);
    }
}

TEST_F(TutorialConditionTest, AStateThatHoldsMeetsTheConditionWhenItIsArmed)
{
    // Written before arming and without any message, so only the stored state can meet the
    // condition.
    TutorialManager::Instance().CompletedChapters = {"Goals"};
    const auto plain = Arm(EventConditionTypes::ChapterCompleted, "Goals");
    EXPECT_TRUE(plain->CheckConditionMet());
    EXPECT_EQ(Calls, 1);

    // A resetable one keeps listening, and counts for one evaluation at a time.
    const auto resetable = Arm(EventConditionTypes::ChapterCompleted, "Recruit", true);
    EXPECT_FALSE(resetable->CheckConditionMet());
    Bus::Publish(Events::TutorialChapterCompleted{"Recruit"});
    Bus::Publish(Events::TutorialChapterCompleted{"Recruit"});
    // One call from the plain condition and one for each of the two "Recruit" messages: 1 + 2 = 3.
    EXPECT_EQ(Calls, 3);
    EXPECT_TRUE(resetable->CheckConditionMet());
    // One reset is enough after two messages: what was met is a flag, not a tally to be used up.
    resetable->ResetCondition();
    EXPECT_FALSE(resetable->CheckConditionMet());
}

TEST_F(TutorialConditionTest, ReturnedToBaseHoldsInTheBaseWhateverItHeard)
{
    SceneTracker::Instance().ActiveScene = SceneTracker::Scene::CombatScene;
    const auto condition = Arm(EventConditionTypes::ReturnedToBase, "");
    // The message arrives while the combat scene is active, and hearing it is not enough.
    Bus::Publish(Events::ReturnedToBase{});
    EXPECT_FALSE(condition->CheckConditionMet());
    // No message follows this change, so the next answer can only come from the scene as it is
    // when asked.
    SceneTracker::Instance().ActiveScene = SceneTracker::Scene::BaseScene;
    EXPECT_TRUE(condition->CheckConditionMet());
}

TEST_F(TutorialConditionTest, NoneIsMetOnTheNextFrame)
{
    const auto condition = Arm(EventConditionTypes::None, "");
    EXPECT_FALSE(condition->CheckConditionMet());
    // Without this frame the condition stays unmet, so a step completed by None cannot end in the
    // very call that arms it.
    Step();
    EXPECT_TRUE(condition->CheckConditionMet());
    EXPECT_EQ(Calls, 1);
}

/// What lies unworn for the lesson on items, beside a hero of level 2 and one of level 1: nothing, an item of a level
/// that neither has reached, or one that only the first may wear.
struct Unworn {
    // Also becomes the suffix of the test's name, so it must be unique and hold only letters,
    // digits and underscores.
    const char* Name;
    // Counted from zero like the hero levels passed below. The default of -1 means that no item is
    // made, while 0 would be a real level.
    int ItemLevel = -1;
    bool Wearable = false;
};

class UnwornItemConditionTest : public TutorialConditionTest, public testing::WithParamInterface<Unworn> {};

// The lesson goes on to put the item on a hero: one that nobody can wear is no reason to begin it, neither as the
// condition is armed nor as the inventory's mark says that something lies unworn.
TEST_P(UnwornItemConditionTest, AnUnwornItemCountsOnlyWhereAHeroCanPutItOn)
{
    const Unworn& unworn = GetParam();
    // Levels are passed from zero: 1 here is the hero of level 2, and 0 below the one of level 1.
    Hero::HeroManager::Instance().TryCreateAndAddHero("roadronin", 1, "test", false, true);
    Hero::HeroManager::Instance().TryCreateAndAddHero("pim", 0, "test", false, true);
    auto& items = Item::ItemManager::Instance();
    if (unworn.ItemLevel >= 0) {
        // Stops the case if the item is not made; otherwise "AboveEveryHero" would pass merely
        // because nothing lies in the inventory.
        ASSERT_TRUE(
            items.TryCreateAndAddItem("straw_hat", unworn.ItemLevel, GameData::RarityType::Common, "test", true));
    }
    const auto condition = Arm(EventConditionTypes::HasUnequippedItems, "True");
    EXPECT_EQ(condition->CheckConditionMet(), unworn.Wearable) << "as it is armed";
    // The flag is taken from the item manager, so the condition hears what the inventory itself
    // reports. An item too high for both heroes must leave it unmet even then.
    Bus::Publish(Events::HasUnequippedItems{items.HasAnyFreeItems()});
    EXPECT_EQ(condition->CheckConditionMet(), unworn.Wearable) << "as the inventory's mark is worked out";
}

// Against hero levels 1 and 0, an item of level 3 is beyond both, and one of level 1 fits the
// first hero only.
INSTANTIATE_TEST_SUITE_P(Items, UnwornItemConditionTest,
                         testing::Values(Unworn{"NoItem"}, Unworn{"AboveEveryHero", 3}, Unworn{"ForOneHero", 1, true}),
                         [](const testing::TestParamInfo<Unworn>& unworn) { return unworn.param.Name; });

} // namespace
} // namespace Qel::Onboarding::Testing
