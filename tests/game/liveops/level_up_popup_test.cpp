/*
 * Follows the level up popup through its phases: the intro, the reward tiles, then the fade of the
 * continue area. The fixture builds resource rewards, opens the popup with them and looks it up
 * again among the active popups. One test lets the phases run out in order, the other cuts them
 * short and checks that nothing left over from them disturbs the end state.
 */
#include "engine/ui/canvas.h"
#include "game/economy/rewards/reward_item_ui.h"
#include "game/gamedata/mission_rewards_data.h"
#include "game/liveops/player/player_level_up_popup.h"
#include "game/missions/rewards/reward_kinds.h"
#include "support/screen_test.h"

#include <algorithm>

namespace Qel::UI {
namespace {

class LevelUpPopup : public Testing::ScreenTest {
protected:
    // Each reward has its own amount, 100, 200 and 300 for a count of 3. The popup can be empty if
    // none is active after the frame, so callers assert it.
    Ref<PlayerLevelUpPopup> OpenWithRewards(int count)
    {
        std::vector<std::shared_ptr<Missions::IMissionReward>> rewards;
        for (int i = 0; i < count; ++i) {
            auto row = std::make_shared<GameData::MissionRewardsData>();
            row->RewardId = "Food";
            row->Type = GameData::RewardType::Resources;
            row->Count = 100 * (i + 1);
            rewards.push_back(std::make_shared<Missions::ResourceMissionReward>(row, true));
        }
        PlayerLevelUpPopup::Open(std::move(rewards));
        Step();
        return Popups->TryGetActivePopupOfType<PlayerLevelUpPopup>();
    }

    /// The lowest alpha of the continue area over so many seconds of frames.
    float LowestContinueAlpha(PlayerLevelUpPopup& popup, float seconds)
    {
        // Starts from the present alpha, then samples about every 0.05 seconds, some 20 times for
        // one second. A dip shorter than a step can go unseen.
        float lowest = popup.ContinueCanvasGroup->GetAlpha();
        for (float waited = 0; waited < seconds; waited += 0.05f) {
            Wait(0.05f);
            lowest = std::min(lowest, popup.ContinueCanvasGroup->GetAlpha());
        }
        return lowest;
    }
};

TEST_F(LevelUpPopup, TheRewardsWaitForTheIntrosCueAndTheWayOnForTheLastOfThem)
{
    const Ref<PlayerLevelUpPopup> popup = OpenWithRewards(3);
    ASSERT_TRUE(popup);
    Wait(popup->IntroDuration * 0.8f);
    EXPECT_TRUE(popup->GetSpawnedRewards().empty()) << "nothing before the intro ends";
    EXPECT_FALSE(popup->RewardsRoot->IsActive());

    WaitUntil([&] { return popup->GetSpawnedRewards().size() == 3; }, "the tiles");
    EXPECT_LT(popup->ContinueCanvasGroup->GetAlpha(), 1) << "the way on waits for the tiles";
    EXPECT_TRUE(popup->AnimationSkipButton->IsActive());
    // Leaves room for a delay per tile and the whole fade, plus a margin of 0.1 seconds, so the
    // check does not hang on the exact frame.
    Wait(3 * popup->DelayBetweenRewards + popup->ContinueFadeDuration + 0.1f);
    EXPECT_EQ(popup->ContinueCanvasGroup->GetAlpha(), 1);
    EXPECT_FALSE(popup->AnimationSkipButton->IsActive());
    Shot("level_up_popup");
}

TEST_F(LevelUpPopup, ASkipShowsTheWayOnAtOnceAndForGoodInEveryPhase)
{
    // Each delay gets a freshly opened popup, since a skip cannot be taken back.
    for (const float skipAfter : {0.1f, 1.0f}) {
        SCOPED_TRACE(skipAfter);
        const Ref<PlayerLevelUpPopup> popup = OpenWithRewards(3);
        ASSERT_TRUE(popup);
        Wait(skipAfter);
        popup->SkipAnimations();
        // All tiles must be there right after the skip, with no frame in between, whether or not
        // any had been spawned.
        EXPECT_EQ(popup->GetSpawnedRewards().size(), 3u);
        EXPECT_FALSE(popup->AnimationSkipButton->IsActive());
        EXPECT_EQ(LowestContinueAlpha(*popup, 1), 1) << "a fade still due must not start over";
        // Closes this popup so that the lookup in the next pass finds the new one.
        Popups->PopCurrent();
        Step();
    }
}

} // namespace
} // namespace Qel::UI
