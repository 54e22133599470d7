// The goals as a player meets them: earned by playing, claimed on their screen, and followed to where they are played.
#include "engine/ui/push_button.h"
#include "engine/ui/rect_transform.h"
#include "foundation/geometry.h"
#include "game/economy/currency/currency_manager.h"
#include "game/gamedata/configuration_data.h"
#include "game/gamedata/goal_data.h"
#include "game/liveops/goals/goal.h"
#include "game/liveops/goals/goals_manager.h"
#include "game/liveops/goals/goals_popup.h"
#include "game/missions/screens/missions_popup.h"
#include "game/social/mail/mail.h"
#include "game/social/mail/mail_manager.h"
#include "game/ui/popups/popup_root.h"
#include "support/journey.h"
#include "support/painted.h"

#include <algorithm>
#include <utility>

namespace Qel {
namespace {

class GoalsJourney : public Journey {
protected:
    static UI::GoalsPopup& Screen()
    {
        auto* popup = UI::PopupRoot::Instance().TryGetPopupOfType<UI::GoalsPopup>();
        EXPECT_NE(popup, nullptr);
        return *popup;
    }

    void OpenGoals()
    {
        Tap("GoalsButton");
        Until("GoalsPopup/InfoBox");
    }

    /// An hour of the farm's food, collected, earns the goal of the first food; the goals are open.
    void EarnTheFirstFoodGoal()
    {
        StartFrom("established", R"({"Ints": {"Food": 100, "Materials": 100}})");
        Until("BuildButton");
        Skip(1h);
        Wait(1);
        while (CanTap("ClaimBubble")) {
            Tap("ClaimBubble");
            Wait(1);
        }
        OpenGoals();
    }
};

TEST_F(GoalsJourney, AGoalEarnedByPlayingLeadsTheListIsClaimedThereAndAnotherLeadsToItsPlace)
{
    EarnTheFirstFoodGoal();
    UI::GoalEntryUI* food = Screen().GetSelectedGoal();
    ASSERT_TRUE(food && food->AssignedGoal);
    EXPECT_EQ(food->GetObject().GetName(), "goal.first_food.title") << "the goal just earned leads and is chosen";
    for (const auto& entry : Screen().TabsController->Items) {
        if (entry->GetObject().IsActive()) {
            EXPECT_GE(entry->GetObject().GetSiblingIndex(), food->GetObject().GetSiblingIndex());
        }
    }
    EXPECT_EQ(TextOf("GoalsPopup/InfoButton/Label"), "Claim");
    Wait(0.5f);
    Shot("goals_earned");

    // While it waits, its frame keeps fading out and back and its check mark keeps swelling, pass after pass.
    const auto pulse = [&] {
        float faintest = 1;
        float largest = 0;
        for (int frame = 0; frame < 3 * 30; ++frame) {
            Step();
            faintest = std::min(faintest, food->CompletedFrame->GetAlpha());
            largest = std::max(largest, food->CheckMarkCompleted->GetLocalScale().x);
        }
        return std::pair(faintest, largest);
    };
    for (int pass = 0; pass < 2; ++pass) {
        const auto [faintest, largest] = pulse();
        EXPECT_LT(faintest, 0.2f) << "pass " << pass;
        EXPECT_GT(largest, 1.15f) << "pass " << pass;
    }

    const std::shared_ptr<Goals::Goal> goal = food->AssignedGoal;
    Tap("GoalsPopup/InfoButton");
    EXPECT_TRUE(goal->IsClaimed);
    EXPECT_TRUE(IsShown("GoalList/goal.first_food.title/Claimed"));
    EXPECT_EQ(pulse(), std::pair(1.0f, 1.0f)) << "a claimed goal is still";
    EXPECT_NE(Screen().GetSelectedGoal(), food) << "the claimed goal gives up its place and the choice";

    Tap("GoalList/goal.first_wins.title");
    EXPECT_EQ(TextOf("GoalsPopup/InfoButton/Label"), "Go");
    Tap("GoalsPopup/InfoButton");
    UntilGone("GoalsPopup");
    Until("MissionsPopup/Map");
}

// A claim is a tap that pays: the goal and its reward reach the backend at once, so that a game killed a moment later
// keeps both.
TEST_F(GoalsJourney, AClaimedGoalAndWhatItPaidAreOnTheBackendAtOnce)
{
    EarnTheFirstFoodGoal();
    UI::GoalEntryUI* entry = Screen().GetSelectedGoal();
    ASSERT_TRUE(entry && entry->AssignedGoal);
    const std::string id = entry->AssignedGoal->Id;
    const int trophies = Currency::CurrencyManager::Instance().GetCurrency(Currency::CurrencyType::Trophies);
    Tap("GoalsPopup/InfoButton");
    ASSERT_EQ(Currency::CurrencyManager::Instance().GetCurrency(Currency::CurrencyType::Trophies), trophies + 10);
    Wait(1);
    EXPECT_EQ(Json::Parse(Record("GoalsData"))["GoalsCompleted"][id].AsInt(), 1) << id;
    EXPECT_EQ(Json::Parse(Record("Ints"))["Trophies"].AsInt(), trophies + 10);
}

// A claim lights the goal's page for a moment, and leaves nothing of it behind on the page of the goal chosen next.
TEST_F(GoalsJourney, TheLightOfAClaimFadesFromTheGoalsPage)
{
    EarnTheFirstFoodGoal();
    const auto glowsOnThePage = [this] {
        const Rect page = RectTransform::Of(Find("GoalsPopup/InfoBox"))->GetScreenRect();
        return std::ranges::count_if(Testing::PaintedSprites(), [&page](const Testing::PaintedSprite& sprite) {
            return sprite.Address == "effects/glow" && sprite.Bounds.Overlaps(page);
        });
    };
    ASSERT_EQ(glowsOnThePage(), 0);
    Tap("GoalsPopup/InfoButton");
    Wait(0.2f);
    EXPECT_GT(glowsOnThePage(), 0) << "the claim lights the page";
    Wait(2);
    EXPECT_EQ(glowsOnThePage(), 0) << "the light of the claim stays on the page";
}

TEST_F(GoalsJourney, TheListAndTheGoalsPageGrowIntoAWideScreenRatherThanStandInBandsOfNight)
{
    Launch.Size = {2520, 1080};
    StartFrom("established");
    Until("BuildButton");
    OpenGoals();
    Wait(1);
    Shot("goals_wide");
    const Rect list = ScreenRectOf("GoalsPopup/GoalList");
    const Rect page = ScreenRectOf("GoalsPopup/InfoBox");
    const Rect screen = ScreenRectOf("GoalsPopup");
    EXPECT_LT(list.X - screen.X, 0.06f * screen.Width) << "a band of night on the left";
    EXPECT_LT(screen.X + screen.Width - (page.X + page.Width), 0.06f * screen.Width) << "and on the right";
}

TEST_F(GoalsJourney, TheGoalsPageShowsAllThreeOfItsRewardsWholeAtEveryShape)
{
    // The day's goal of goals, chosen as the screen opens, gives three, the most that a goal gives.
    AtEveryScreenShape("established", [&] {
        Until("BuildButton");
        OpenGoals();
        Wait(1);
        const Rect row = RectTransform::Of(*Find("InfoBox/Items").GetParent())->GetScreenRect();
        for (int reward = 1; reward <= 3; ++reward) {
            const Rect tile = ScreenRectOf(fmt::format("InfoBox/RewardItem#{}", reward));
            EXPECT_NEAR(tile.Intersection(row).Width, tile.Width, 1) << "reward " << reward << " is cut";
        }
    });
}

// A goal's few rewards stand in the middle of its page, under their heading, as the page's words do.
TEST_F(GoalsJourney, AGoalsRewardsStandInTheMiddleUnderTheirHeading)
{
    StartFrom("established");
    Until("BuildButton");
    OpenGoals();
    Wait(1);
    ExpectAShortRowInTheMiddle("InfoBox/Items");
    EXPECT_NEAR(RectTransform::Of(*Find("InfoBox/Items").GetParent())->GetScreenRect().Center().x,
                ScreenRectOf("GoalsPopup/InfoBox").Center().x, 1)
        << "the row runs across the page";
}

TEST_F(GoalsJourney, TheLifetimeTabShowsOnlyItsGoalsWithTheirDotAndNoDailyClock)
{
    StartFrom("established");
    Until("BuildButton");
    OpenGoals();
    EXPECT_TRUE(IsShown("GoalsPopup/Lifetime/Badge")) << "a lifetime goal waits to be claimed";
    EXPECT_TRUE(IsShown("GoalsPopup/ResetTimer"));
    Tap("GoalsPopup/Lifetime");
    EXPECT_FALSE(IsShown("GoalsPopup/ResetTimer"));
    for (const auto& entry : Screen().TabsController->Items) {
        EXPECT_EQ(entry->GetObject().IsActive(), entry->Category == UI::GoalsCategory::Lifetime);
    }
    Wait(0.5f);
    Shot("goals_lifetime");
}

// Each claim takes its goal's "!" away, in the list, on its tab and on the goals button, also where the claim reaches a
// new level whose celebration hides the list for a while.
TEST_F(GoalsJourney, AClaimedGoalMarksNothingAnyMoreEvenWhenItsClaimHidTheListForANewLevel)
{
    StartFrom("established");
    Until("BuildButton");
    OpenGoals();
    Tap("GoalsPopup/Lifetime");
    // Four lifetime goals wait; the last of them brings the player a level.
    const std::vector<std::string> waiting = {"goal.chapter_1.title", "goal.party_of_3.title", "goal.party_of_5.title",
                                              "goal.recruit_5.title"};
    for (const std::string& goal : waiting) {
        ASSERT_TRUE(IsShown("GoalList/" + goal + "/Badge")) << goal;
        Tap("GoalList/" + goal);
        Tap("GoalsPopup/InfoButton");
        Wait(1);
    }
    Tap("PlayerLevelUpPopup/Continue");
    Until("GoalsPopup/GoalList");
    Wait(1);
    for (const std::string& goal : waiting) {
        EXPECT_FALSE(IsShown("GoalList/" + goal + "/Badge")) << goal << " is claimed and still marked";
        EXPECT_TRUE(IsShown("GoalList/" + goal + "/Claimed")) << goal;
    }
    bool daily = false;
    bool lifetime = false;
    const bool any = Goals::GoalsManager::Instance().HasNewGoals(daily, lifetime);
    EXPECT_FALSE(lifetime);
    EXPECT_EQ(IsShown("GoalsPopup/Lifetime/Badge"), lifetime);
    EXPECT_EQ(IsShown("GoalsPopup/Daily/Badge"), daily);
    Shot("goals_all_lifetime_claimed");
    Tap("NavigationBackButton");
    UntilGone("GoalsPopup");
    EXPECT_EQ(IsShown("GoalsButton/Badge"), any);
}

TEST_F(GoalsJourney, AGoalClaimedWithFullStorageWaitsInTheInboxUntilThereIsRoomAndOnceReadItExpires)
{
    using Currency::CurrencyType;
    // With this seed the day asks for foes to be defeated, for materials.
    Launch.Seed = 9;
    StartFrom("established");
    Until("BuildButton");
    CurrencyManager& money = CurrencyManager::Instance();
    const auto materials = [&] { return money.GetCurrency(CurrencyType::Materials); };
    money.AddCurrency(CurrencyType::Materials, money.GetRemainingSpace(CurrencyType::Materials),
                      Currency::GainType::Collect);
    const int full = materials();
    // The day's fights, as the combat reports them.
    Goals::GoalsManager::Instance().IterateGoalProgress(GameData::GoalConditionType::EnemiesKilled, 30);
    MailSystem::MailManager& box = MailSystem::MailManager::Instance();
    const std::size_t mails = box.CurrentMail.size();

    OpenGoals();
    Tap("GoalList/goal.daily_foes.title");
    EXPECT_EQ(TextOf("GoalsPopup/InfoButton/Label"), "Claim");
    Tap("GoalsPopup/InfoButton");
    EXPECT_EQ(materials(), full);
    ASSERT_EQ(box.CurrentMail.size(), mails + 1) << "what the storage cannot hold comes by mail";
    const std::shared_ptr<MailSystem::Mail> mail = box.CurrentMail.back();
    Tap("NavigationBackButton");
    UntilGone("GoalsPopup");
    EXPECT_TRUE(IsShown("MailButton/Badge"));

    // Claiming from the inbox while the storage is still full only warns.
    Tap("MailButton");
    Tap("MailInboxPopup/MailEntry");
    Until("MailContentPopup/Claim");
    Tap("MailContentPopup/Claim");
    Until("GenericTwoButtonPopup/=Storage is full");
    Tap("GenericTwoButtonPopup/Button2");
    EXPECT_FALSE(mail->IsRead);
    // Making room: the warning leads to the build list, and another warehouse holds more.
    Until("BuildingUI/BuildList");
    ASSERT_TRUE(IsShown("BuildingCard#4/=Warehouse"));
    Tap("BuildingCard#4/Build");
    Tap("orchard_1_3");
    Until("orchard_1_3/Construction");
    Skip(1min);
    Wait(2);
    Tap("CollectButton");
    Until("orchard_1_3/StorageMaterial");
    Wait(1);
    ASSERT_GE(money.GetRemainingSpace(CurrencyType::Materials), 250);

    Tap("MailButton");
    Tap("MailInboxPopup/MailEntry");
    const int before = materials();
    Tap("MailContentPopup/Claim");
    EXPECT_TRUE(mail->IsRead);
    EXPECT_EQ(materials(), before + 250);
    EXPECT_FALSE(Find("MailContentPopup/Claim").RequireComponent<PushButton>().IsInteractable()) << "claimed once";
    EXPECT_TRUE(IsShown("MailContentPopup/Expiry"));
    Wait(1);
    Shot("mail_claimed_after_room");
    Tap("MailContentPopup/CloseButton");
    Tap("MailInboxPopup/CloseButton");
    UntilGone("MailInboxPopup");

    // A read mail goes once its days are over.
    Skip(TimeSpan::FromDays(GameData::Configuration().MailExpirationDays) + TimeSpan::FromHours(1));
    Wait(MailSystem::MailExpirationHandler::RecheckSeconds + 1);
    Step();
    EXPECT_EQ(std::ranges::count(box.CurrentMail, mail), 0);
    EXPECT_THAT(Record("Mail"), testing::Not(testing::HasSubstr("mail.goalbody")));
}

} // namespace
} // namespace Qel
