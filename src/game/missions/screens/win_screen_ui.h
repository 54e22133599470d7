// What a won fight earned, on two tabs one after the other: the results (a row per hero with the health left, and a
// bar that fills with the party's remaining health and lights the stars it passes), then the rewards, with an advert
// that earns the ordinary currencies once more. After an arena victory the results are the arena's rank bar instead,
// and the rewards those of the tiers passed.
#pragma once

#include "foundation/callback.h"
#include "game/ui/popups/base_ui.h"
#include "game/ui/widgets/tooltip_root.h"

#include <memory>
#include <vector>

namespace Qel {
class CanvasGroup;
class Image;
class Text;
} // namespace Qel

namespace Qel::Base {
class ICombatParty;
}

namespace Qel::Hero {
class BaseHero;
}

namespace Qel::Missions {
class AggregatedMissionRewardsData;
class IMissionReward;
} // namespace Qel::Missions

namespace Qel::UI {

class PvPWinScreenUI;
class RewardItemUIAnimated;
class StarWidget;

/// One hero of the party on the results tab.
class WinScreenHero : public Component {
public:
    Ref<Text> Level;
    Ref<Text> Rank;
    Ref<Text> Health;
    Ref<Image> Face;
    Ref<Image> Border;
    Ref<Image> Background;
    Ref<Image> FillBar;
    Ref<CanvasGroup> CanvasGroup;
    /// The row grows from this scale as it fades in.
    float FromScale = 0.6f;
    float AnimationDuration = 0.3f;

    void Init(std::shared_ptr<Hero::BaseHero> hero);
    void Animate(float delay);
    void ShowInstant();
    /// The auto-win shows the health that its power ratio would have left.
    void OverrideHealth(float share);
    void UpdateHealthBar(float fill);
    const std::shared_ptr<Hero::BaseHero>& GetHero() const { return Hero; }

private:
    std::shared_ptr<Hero::BaseHero> Hero;
};

class WinScreenUI : public Component, public StandardTooltipRoot {
public:
    static constexpr std::string_view Address = "UI/WinScreenUI";

    Ref<StarWidget> Stars;
    Ref<SceneObject> ResultsTab;
    Ref<SceneObject> RewardsTab;
    Ref<SceneObject> HeroSpawnRoot;
    /// The bar that the party's remaining health fills.
    Ref<Image> StarBar;
    Ref<SceneObject> NextButton;
    Ref<SceneObject> SkipButton;
    /// The advert and the claim, shown once the tiles have appeared.
    Ref<SceneObject> BottomBar;
    Ref<SceneObject> SpawnRoot;
    Ref<SceneObject> SpawnRootExtraReward;
    Ref<SceneObject> RewardLayoutRoot;
    Ref<SceneObject> WatchAdButton;
    /// The stars, the bar and the heroes, which an arena victory does not show.
    Ref<SceneObject> MissionResults;
    /// The stars and their bar, which a floor of the dungeon does not earn.
    std::vector<Ref<SceneObject>> ObjectsToDisableForDungeon;
    Ref<PvPWinScreenUI> PvPWinScreen;

    /// Where on the star bar (its share, ascending) each star lights.
    std::vector<float> StarPositions{0.1f, 0.55f, 1};
    /// Seconds before the bar starts to fill, to fill the whole bar, and between two reward tiles.
    float InitialAnimationDuration = 0.5f;
    /// Between the entrances of two heroes' rows, and from the last of them to the bar's filling.
    float DelayPerHeroItem = 0.1f;
    float StarFillDelay = 0.4f;
    float StarFillDuration = 1.5f;
    float DelayBetweenRewards = 0.2f;
    float DelayBetweenRewardsAndBottomBar = 0.2f;

    /// `overrideProgress` below 0 fills the bar with the party's remaining health; the auto-win gives its power ratio.
    void Show(int stars, Callback<> backToBaseHandler, std::vector<float> starThresholds, bool isAdsButtonShown,
              float overrideProgress = -1);
    /// An arena victory, or a rank-up that the arena found: the rank bar from one score to the other, then the
    /// rewards of the tiers passed.
    void ShowPvP(Callback<> backToBaseHandler, int fromPoints, int toPoints);
    /// The reward of a season that ended at `rank`.
    void ShowEndOfSeasonPvP(Callback<> backToBaseHandler, int rank);
    void ShowRewardsTab();
    void SkipAnimation();
    void BackToBase();
    void WatchAd();
    void OnAdWatched(bool watched);

    /// The star to light last and the bar's share for a progress `p`, with the thresholds and positions given.
    struct StarLevel {
        int Index = 0;
        float Width = 0;
    };
    static StarLevel FindStarLevel(float p, const std::vector<float>& thresholds, const std::vector<float>& positions);

    const std::vector<Ref<RewardItemUIAnimated>>& GetRewardItems() const { return RewardItems; }
    const std::vector<Ref<RewardItemUIAnimated>>& GetExtraRewardItems() const { return ExtraRewardItems; }
    const std::vector<Ref<WinScreenHero>>& GetHeroRows() const { return PartyHeroes; }
    int GetLitStarCount() const;
    bool IsOnRewardsTab() const { return RewardsShowStarted; }

    void Update() override;

private:
    /// The common start of every kind.
    void Show();
    void SpawnRewards(bool extraReward);
    void AddArenaRewardTiles(const std::shared_ptr<Missions::AggregatedMissionRewardsData>& reward);
    /// The arena's panel in place of the stars and heroes.
    void ShowArenaResults(Callback<> backToBaseHandler, int fromPoints, int toPoints);
    void AddRewardTile(const std::shared_ptr<Missions::IMissionReward>& reward, SceneObject& root,
                       std::vector<Ref<RewardItemUIAnimated>>& items, bool randomize);
    void SpawnHeroes();
    void OnInitialAnimationDone();
    void StartFill();
    void ShowHealthBarsInstant();
    void LightStars(int count);
    void ShowNextButton();
    void ShowBottomBar();
    /// The share of the party's health left, or the auto-win's power ratio.
    float GetProgress() const;

    Callback<> BackToBaseHandler;
    int StarsCount = 0;
    std::vector<float> StarThresholds;
    float OverridePower = 0;
    bool OverridePowerSet = false;
    std::shared_ptr<Base::ICombatParty> CombatParty;
    std::vector<Ref<WinScreenHero>> PartyHeroes;
    std::vector<Ref<RewardItemUIAnimated>> RewardItems;
    std::vector<Ref<RewardItemUIAnimated>> ExtraRewardItems;
    Subscription Pending;
    bool AnimationSkipped = false;
    /// The arena's kinds have no mission.
    bool IsPvP = false;
    bool RewardsShowStarted = false;

    // The running fill.
    bool Filling = false;
    float FillElapsed = 0;
    float FillDuration = 0;
    float FillWidth = 0;
    int NextStar = 0;
    size_t CurrentHero = 0;
    float HeroStart = 0;
    float PartyHealth = 0;
};

Node BuildTemplate(WinScreenHero& row);
Node BuildTemplate(WinScreenUI& screen);

} // namespace Qel::UI
