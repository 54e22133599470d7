// How the win screen moves: the results come in, the bar fills with the party's health and lights the stars it
// passes, then the results slide away for the rewards, tile by tile, and the bottom bar. The skip button takes any of
// these stages to the way it ends. Every timer and routine of a stage belongs to the screen and ends with it.
#pragma once

#include "engine/motion/tween.h"
#include "engine/scene/template.h"
#include "foundation/geometry.h"
#include "foundation/owner.h"

#include <memory>
#include <vector>

namespace Qel {
class CanvasGroup;
class ClipPlayer;
class Image;
class Text;
} // namespace Qel

namespace Qel::Base {
class ICombatParty;
}

namespace Qel::Hero {
class BaseHero;
}

namespace Qel::UI {

class PvPWinScreenUI;
class RarityParticle;
class RewardItemUIAnimated;

/// One hero of the party on the results tab.
class WinScreenHero : public Component {
public:
    static constexpr std::string_view Address = "UI/Combat/WinScreenHero";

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

/// A star of the results, which lands from large and flares as the bar reaches it.
class WinScreenStar : public Component {
public:
    /// Seconds of the landing and of the flare, and the wait before the landing.
    float Duration = 0.3f;
    float GlowDuration = 0.6f;
    float StarDelay = 0.05f;
    /// The flare grows to this.
    Vec3 ToScaleGlow{1.8f, 1.8f, 1};
    /// The lit star, over the empty one.
    Ref<Image> Active;
    Ref<RarityParticle> Glow;

    void Animate();
    void ShowInstant();
    bool IsLit() const;

    void OnDestroyed() override;

private:
    Subscription AnimationDisposableActive;
    Subscription AnimationDisposableGlow;
};

class WinScreenAnimation : public Component {
public:
    static constexpr std::string_view IntroClip = "Intro";

    Ref<SceneObject> AnimationSkipButton;
    Ref<SceneObject> ResultsTab;
    /// The results' entrance, played as the screen opens.
    Ref<ClipPlayer> AnimationComponent;
    std::vector<Ref<WinScreenStar>> Stars;
    /// The bar's share at each star, ascending.
    std::vector<float> StarPositions{0.1f, 0.55f, 1};
    /// Takes no tap once it has been used.
    Ref<CanvasGroup> NextButton;
    Ref<SceneObject> HeroSpawnRoot;
    Ref<Image> FillBar;
    /// What slides away for the rewards, and where to.
    Ref<CanvasGroup> ResultsCanvasGroup;
    float TransitionPosition = -700;
    /// The light behind the results, which does not slide with them.
    Ref<SceneObject> Fade;
    Ref<SceneObject> RewardsTab;
    /// The rows of tiles and their caption, shown once the results have gone.
    Ref<SceneObject> Rewards;
    Ref<CanvasGroup> RewardsTextCanvasGroup;
    Ref<CanvasGroup> Bottom;
    /// The stars and their bar, which neither a floor of the dungeon nor the arena earns.
    std::vector<Ref<SceneObject>> ObjectsToDisableForDungeon;
    Ref<PvPWinScreenUI> PvPWinUI;

    /// In seconds: the entrance, the bar from empty to full, the wait from the last row's entrance to the filling and
    /// between rows, the slide, and the fades.
    float InitialAnimationDuration = 0.5f;
    float StarFillDuration = 1.5f;
    float StarFillDelay = 0.4f;
    float DelayPerHeroItem = 0.1f;
    float NextButtonFadeInDelay = 0.2f;
    float TransitionDuration = 0.35f;
    float RewardsTextFadeInDuration = 0.3f;
    float DelayBetweenRewards = 0.2f;
    float DelayBetweenRewardsAndBottomBar = 0.2f;
    float BottomBarFadeInDuration = 0.3f;

    /// The party's rows come in, and with `showHeroes` false (the arena) the results are the arena's own.
    void StartAnimation(bool showHeroes);
    void SetStarThresholds(std::vector<float> thresholds) { StarThresholds = std::move(thresholds); }
    /// The auto-win fills the bar with its power ratio, clamped to 0..1, in place of the party's health.
    void SetOverridePower(float power);
    void ShowRewardsTab();
    void SkipAnimation();
    /// Starts the appearance of each tile of RewardItems, one after another. Gives the seconds until the last has come,
    /// and the pause after it.
    float StartRewardItemsAnimation();
    /// Runs the appearance of the tiles again, as when a row is added after the others have come.
    void ShowRewardsAnimation() { StartRewardItemsAnimation(); }
    /// The tiles that the next appearance, or a skip of the rewards, concerns.
    void AddRewardItem(Ref<RewardItemUIAnimated> tile) { RewardItems.push_back(std::move(tile)); }
    void ClearRewardItems() { RewardItems.clear(); }

    /// The star to light last and the bar's share for a progress `p`, with the thresholds and positions given.
    struct StarLevel {
        int Index = 0;
        float Width = 0;
    };
    static StarLevel FindStarLevel(float p, const std::vector<float>& thresholds, const std::vector<float>& positions);

    const std::vector<Ref<WinScreenHero>>& GetHeroRows() const { return PartyHeroes; }
    int GetLitStarCount() const;
    bool IsHeroesLoadFinished() const { return HeroesLoadFinished; }
    bool IsRewardsShowStarted() const { return RewardsShowStarted; }
    bool IsSkipped() const { return AnimationSkipped; }

    void OnDestroyed() override;

private:
    void OnHeroesLoaded(Template<WinScreenHero> row);
    void OnInitialAnimationDone();
    void AnimateHealthBars();
    /// One frame of the bar's filling; false once it is full.
    bool FillStep(float frameTime);
    void ShowHealthBarsInstant();
    void ShowNextButton();
    void OnTransitionDone();
    void ShowBottomBar();
    float HeroFill(const Hero::BaseHero& hero) const;
    bool EarnsStars() const;

    /// The timers and routines of the stage that runs; the skip ends them.
    DisposableGroup AnimationDisposable{*this};
    Tween FadeTween;
    Tween ResultsFade;
    Tween ResultsSlide;
    Tween RewardsTextFade;
    std::vector<Ref<RewardItemUIAnimated>> RewardItems;
    std::vector<Ref<WinScreenHero>> PartyHeroes;
    std::vector<float> StarThresholds;
    float OverridePower = 0;
    bool OverridePowerSet = false;
    std::shared_ptr<Base::ICombatParty> CombatParty;
    bool AnimationSkipped = false;
    bool RewardsShowStarted = false;
    bool ShowHeroes = false;
    bool HeroesLoadFinished = true;
    /// The entrance ended before the rows came: they go on as soon as they arrive.
    bool InitialAnimationDone = false;

    // The running fill.
    struct Fill {
        float Elapsed = 0;
        float Duration = 0;
        float Width = 0;
        float PartyHealth = 0;
        int NextStar = 0;
        size_t Hero = 0;
        float HeroStart = 0;
    } Filling;
};

Node BuildTemplate(WinScreenHero& row);

} // namespace Qel::UI
