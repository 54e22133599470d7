// What a won fight earned, on two tabs one after the other: the results (a row per hero with the health left, and a
// bar that fills with the party's remaining health and lights the stars it passes), then the rewards, with an advert
// that earns the ordinary currencies once more. After an arena victory the results are the arena's rank bar instead,
// and the rewards those of the tiers passed. How it moves is WinScreenAnimation's (win_screen_animation.h).
#pragma once

#include "engine/scene/template.h"
#include "foundation/callback.h"
#include "game/missions/screens/win_screen_animation.h"
#include "game/ui/widgets/tooltip_root.h"

#include <memory>
#include <vector>

namespace Qel {
class Image;
}

namespace Qel::Missions {
class AggregatedMissionRewardsData;
class IMissionReward;
} // namespace Qel::Missions

namespace Qel::Localization {
class LocalizedText;
}

namespace Qel::UI {

class WinScreenUI : public Component, public StandardTooltipRoot {
public:
    static constexpr std::string_view Address = "UI/Combat/WinScreenUI";
    static constexpr std::string_view RankUpTitle = "arena.rank_up";
    static constexpr std::string_view RankRewardsCaption = "arena.tier_rewards";

    Ref<SceneObject> Root;
    Ref<SceneObject> WatchAdButton;
    /// On the advert's button, after its word: the icon of each currency that the advert pays once more.
    Ref<SceneObject> AdvertCurrencies;
    Template<Image> AdvertCurrencyIcon;
    /// The rows of tiles, of which the advert's shows only once it has been watched.
    Ref<SceneObject> RewardLayoutRoot;
    Ref<SceneObject> SpawnRoot;
    Ref<SceneObject> SpawnRootExtraReward;
    Ref<UI::WinScreenAnimation> WinScreenAnimation;
    Ref<PvPWinScreenUI> PvPWinScreen;
    /// The stars, the bar and the heroes, which an arena victory does not show.
    Ref<SceneObject> MissionResults;
    /// The ribbon's words: a victory, or a rank-up that came without a fight.
    Ref<Localization::LocalizedText> Title;
    /// Over the rewards: a mission's, or the arena's ranks'.
    Ref<Localization::LocalizedText> RewardsCaption;
    /// Under them, below three stars: that three pay every win's rewards in full.
    Ref<SceneObject> FullStarsCaption;
    /// The ground of a rank-up, which opens over the arena rather than over its fight: the arena beneath would show
    /// the rank that the screen is about to reach, and its buttons beside the screen's own.
    Ref<SceneObject> Backdrop;

    /// `overrideProgress` below 0 fills the bar with the party's remaining health; the auto-win gives its power ratio.
    void Show(int stars, Callback<> backToBaseHandler, std::vector<float> starThresholds, bool isAdsButtonShown,
              float overrideProgress = -1);
    /// An arena victory: the rank bar from one score to the other, then the rewards of the tiers passed.
    void ShowPvP(Callback<> backToBaseHandler, int fromPoints, int toPoints);
    /// The same for a rank-up that the arena found, for points won away from a fight (the defence's), which is no
    /// victory of the player's and says so.
    void ShowRankUp(Callback<> backToBaseHandler, int fromPoints, int toPoints);
    void BackToBase();
    /// A back over the screen where it stands under a popup, as the rank-up under the arena: it goes on by the button
    /// that shows, as the back key does in a fight, so that no view is passed over and the rewards are claimed.
    void GoOn();
    void WatchAd();
    void OnAdWatched(bool watched);

    /// The tiles of the rewards row and of the advert's row, as they were made.
    const std::vector<Ref<RewardItemUIAnimated>>& GetRewardItems() const { return RewardTiles; }
    const std::vector<Ref<RewardItemUIAnimated>>& GetExtraRewardItems() const { return ExtraRewardTiles; }

private:
    /// The common start of every kind.
    void Show();
    /// A floor of the dungeon shows no stars, though they scale what it pays as a mission's do.
    static bool IsDungeonFloor();
    /// `onDone` runs once the row's tiles are made.
    void SpawnRewards(bool extraReward, Callback<> onDone = {});
    /// The arena's panel in place of the stars and heroes.
    void ShowArenaResults(Callback<> backToBaseHandler);
    /// What the advert grants once more: each ordinary currency, at the earned stars.
    std::vector<std::shared_ptr<Missions::IMissionReward>> GetAdvertRewards() const;
    /// Puts on the advert's button the currencies that it doubles, which are all that it pays.
    void ShowWhatTheAdvertDoubles();
    void AddRewardTile(const Template<RewardItemUIAnimated>& tile,
                       const std::shared_ptr<Missions::IMissionReward>& reward, bool extraReward);

    Callback<> BackToBaseHandler;
    int StarsCount = 0;
    /// The arena's kinds have no mission.
    bool IsPvP = false;
    std::vector<Ref<RewardItemUIAnimated>> RewardTiles;
    std::vector<Ref<RewardItemUIAnimated>> ExtraRewardTiles;
};

Node BuildTemplate(WinScreenUI& screen);

} // namespace Qel::UI
