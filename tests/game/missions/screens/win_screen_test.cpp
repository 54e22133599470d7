#include "engine/scene/template.h"
#include "foundation/enum_names.h"
#include "game/economy/ads/fyber_manager.h"
#include "game/economy/currency/currency_manager.h"
#include "game/economy/rewards/reward_item_ui.h"
#include "game/gamedata/mission_rewards_data.h"
#include "game/heroes/item/item_manager.h"
#include "game/missions/rewards/mission_reward.h"
#include "game/missions/rules/mission.h"
#include "game/missions/rules/mission_manager.h"
#include "game/missions/screens/win_screen_ui.h"
#include "game/ui/settings/game_settings_holder.h"
#include "support/screen_test.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <map>

namespace Qel::UI {
namespace {

TEST(WinScreenStars, TheBarStopsBetweenTheStarsThatThePartysHealthLiesBetween)
{
    const std::vector<float> thresholds{0, 0.3f, 0.7f};
    const std::vector<float> positions{0.1f, 0.55f, 1};
    struct Case {
        float Progress;
        int Star;
        float Width;
    };
    const Case cases[] = {
        {0, 0, 0.1f},
        {0.15f, 0, 0.1f + 0.45f * 0.5f},
        {0.55f, 1, 0.55f + 0.45f * (0.55f - 0.3f) / 0.4f},
        {0.7f, 2, 1},
        {1, 2, 1},
        // An auto-win's ratio can fall below every threshold of its own.
        {-0.5f, 0, 0.1f},
    };
    for (const Case& test : cases) {
        const WinScreenAnimation::StarLevel level =
            WinScreenAnimation::FindStarLevel(test.Progress, thresholds, positions);
        EXPECT_EQ(level.Index, test.Star) << test.Progress;
        EXPECT_NEAR(level.Width, test.Width, 1e-5f) << test.Progress;
    }
}

class WinScreenRewards : public Testing::ScreenTest {
protected:
    /// The first mission's attempt, won with `stars`, on a screen that may offer the advert.
    Ref<WinScreenUI> ShowWin(int stars)
    {
        CurrencyManager::Instance().AddCurrency(Currency::CurrencyType::Food, 10, Currency::GainType::MissionFinished);
        Ads::FyberManager::Initialize(GameSettingsHolder::Instance().AdsSettings);
        Missions::MissionManager& missions = Missions::MissionManager::Instance();
        // The fight itself is not wanted here, only the attempt it would be won with.
        missions.CurrentMission = missions.GetMissionById("01_01");
        missions.CurrentMission->Start(true, true);
        const Ref<WinScreenUI> screen = Show(Embed<WinScreenUI>()).GetComponent<WinScreenUI>();
        screen->Show(stars, {}, {0, 0.3f, 0.7f}, true);
        Step(2);
        return screen;
    }
};

TEST_F(WinScreenRewards, TheSpoilsFillTheSheetThatTheResultsLeaveAndTheAdvertsRowStillFitsIt)
{
    const Ref<WinScreenUI> screen = ShowWin(3);
    Tap("WinScreen/Skip");
    Tap("WinScreen/Next");
    Tap("WinScreen/Skip");
    Until("WinScreen/Claim");
    Shot("win_rewards");
    EXPECT_FALSE(IsShown("WinScreen/FullStars")) << "three stars pay all, and need no word of what three would pay";
    const Rect sheet = ScreenRectOf("WinScreen/Tabs");
    const Rect field = ScreenRectOf("WinScreen/Rewards");
    // No more is left over than the margin round the field and the gap over the way back.
    const float spare = sheet.Height - field.Height - ScreenRectOf("WinScreen/Bottom").Height;
    EXPECT_LT(spare, sheet.Height * 0.3f) << "bands of empty parchment over and under the spoils";

    screen->WatchAd();
    Wait(Local->Adverts.GetSecondsLeft() + 1);
    Until("WinScreen/Extra");
    Step(2);
    Shot("win_rewards_doubled");
    const Rect doubled = ScreenRectOf("WinScreen/Rewards");
    EXPECT_GT(doubled.Height, field.Height * 0.99f);
    EXPECT_EQ(doubled.Intersection(ScreenRectOf("WinScreen/Tabs")), doubled) << "the two rows within the sheet";
}

// Two stars pay less than the briefing listed, and less again of what no star scales: the spoils say what three would
// pay, and each tile held says when it is paid, a first win's alone by the first win.
TEST_F(WinScreenRewards, BelowFullStarsTheSpoilsSayWhatThreeStarsPayAndEachTileWhenItIsPaid)
{
    const Ref<WinScreenUI> screen = ShowWin(2);
    Tap("WinScreen/Skip");
    Tap("WinScreen/Next");
    Tap("WinScreen/Skip");
    Until("WinScreen/Claim");
    EXPECT_THAT(TextOf("WinScreen/FullStars"), testing::HasSubstr("Three stars pay every win's rewards in full."));
    bool firstWin = false;
    bool share = false;
    for (const auto& tile : screen->GetRewardItems()) {
        const Missions::IMissionReward& reward = *tile->GetReward();
        PressAt(tile->GetObject().GetPosition());
        Step(3);
        const std::string told = TextOf("WinScreen/UITooltip");
        if (!reward.IsOrdinary()) {
            EXPECT_THAT(told, testing::HasSubstr("Only the first win pays this.")) << reward.GetTitle();
            firstWin = true;
        } else if (reward.GetData().Type == GameData::RewardType::Resources) {
            EXPECT_THAT(told, testing::HasSubstr("80% of what three stars pay.")) << reward.GetTitle();
            if (!share) {
                Shot("win_rewards_share_tooltip");
            }
            share = true;
        }
        Release();
        Wait(1);
    }
    EXPECT_TRUE(firstWin && share)
        << "the first mission's first win pays a first win's reward and a currency of every win's";
}

// With every star each currency is paid whole and any row would look right: two stars scale it, in both rows and in
// what the advert is reported to have paid. Its button names just those currencies.
TEST_F(WinScreenRewards, BelowFullStarsTheAdvertsRowShowsTheCurrenciesAsTheyAreGrantedAgain)
{
    CurrencyManager& wallet = CurrencyManager::Instance();
    // Room for all of it, or it would go by mail.
    wallet.SetCurrencyStorage(Currency::CurrencyType::Materials, 1000);
    Item::ItemManager::Instance().ChangeStorageCap(10);
    const Ref<WinScreenUI> screen = ShowWin(2);
    Missions::MissionManager& missions = Missions::MissionManager::Instance();
    // The button says what it doubles: the currencies of its row, no more.
    std::vector<std::string> promised;
    for (const auto& icon : screen->AdvertCurrencies->GetChildren()) {
        promised.push_back(icon->GetName());
    }
    screen->WatchAd();
    Wait(Local->Adverts.GetSecondsLeft() + 1);
    ASSERT_FALSE(screen->GetExtraRewardItems().empty());
    // What the advert is reported to have paid is its row.
    std::map<std::string, int> extra;
    std::vector<std::string> paid;
    for (const auto& tile : screen->GetExtraRewardItems()) {
        extra[tile->GetReward()->GetData().RewardId] += std::stoi(tile->GetReward()->DisplayedCount());
        paid.push_back(tile->GetReward()->GetData().RewardId);
    }
    EXPECT_EQ(promised, paid) << "the advert's button shows other currencies than its row pays";
    std::map<std::string, int> reported;
    for (const Json& entry : Local->Events.Find("ad_watched")) {
        EXPECT_EQ(entry["reward_type"].AsString(), "doubling_win");
        reported[entry["currency"].AsString()] += entry["amount"].AsInt();
    }
    EXPECT_EQ(reported, extra);

    std::map<Currency::CurrencyType, int> shown;
    for (const auto* row : {&screen->GetRewardItems(), &screen->GetExtraRewardItems()}) {
        for (const auto& tile : *row) {
            const Missions::IMissionReward& reward = *tile->GetReward();
            if (reward.GetData().Type == GameData::RewardType::Resources) {
                shown[ParseEnum<Currency::CurrencyType>(reward.GetData().RewardId)] +=
                    std::stoi(reward.DisplayedCount());
            }
        }
    }
    ASSERT_TRUE(shown.contains(Currency::CurrencyType::Materials));
    std::map<Currency::CurrencyType, int> before;
    for (const auto& [currency, count] : shown) {
        before[currency] = wallet.GetCurrency(currency);
    }
    missions.CompleteMission(2);
    for (const auto& [currency, count] : shown) {
        EXPECT_EQ(wallet.GetCurrency(currency) - before[currency], count) << EnumName(currency);
    }
}

} // namespace
} // namespace Qel::UI
