// The popups of the calendar and of the first week: a card for each day, and the claim of the day that is due.
#pragma once

#include "engine/motion/ease.h"
#include "engine/motion/tween.h"
#include "foundation/callback.h"
#include "game/economy/rewards/reward_item_ui.h"
#include "game/gamedata/enums/rarity_type.h"
#include "game/ui/popups/bottom_bar_popup_ui.h"
#include "game/ui/widgets/tooltip_root.h"

#include <memory>
#include <string_view>
#include <utility>
#include <vector>

namespace Qel {
class Catalogue;
class Image;
class PushButton;
} // namespace Qel
namespace Qel::Localization {
class LocalizedText;
}
namespace Qel::DailyRewards {
class IDailyReward;
class DailyRewardsManager;
} // namespace Qel::DailyRewards
namespace Qel::UI::Animations {
class TweenAnimation;
}

namespace Qel::UI {

/// A day of the calendar: the tile of its first reward, a check mark once it is collected, and a glow while it is due.
/// A day without rewards shows no tile, only its number and marks.
class DailyRewardUI : public RewardItemUISmall {
public:
    static constexpr std::string_view Address = "UI/DailyRewardUI";
    using RarityParticleSystemDictionary = std::vector<std::pair<GameData::RarityType, Ref<SceneObject>>>;

    Ref<SceneObject> ClaimedCheckMark;
    Ref<Image> CurrentReward;
    /// One value, the day's number.
    Ref<Localization::LocalizedText> DayText;
    /// The layers of the reward's tile, hidden for a day that has none.
    Ref<SceneObject> TileRoot;
    RarityParticleSystemDictionary RarityParticleSystems;
    Ref<Animations::TweenAnimation> SlotAnimation;
    Ref<Animations::TweenAnimation> CheckmarkAnimation;
    Ref<Animations::TweenAnimation> BlockerFadeAnimation;
    float ParticleDelay = 0.25f;
    float CheckmarkAnimationDelay = 0.6f;
    /// One way of the highlight's endless fade.
    float AnimationDuration = 0.8f;
    float AlphaTarget = 0.35f;
    Ease FadeCurve = Ease::InOutSine;

    std::shared_ptr<DailyRewards::IDailyReward> Reward;

    using RewardItemUISmall::Show;
    void Show(std::shared_ptr<DailyRewards::IDailyReward> reward, ITooltipRoot* tooltip);
    void Refresh();
    void OnClaim();
    bool IsReadyToClaim() const;

    void OnDisabled() override;
    void OnDestroyed() override;

protected:
    /// The day that the card's track has reached.
    virtual int CurrentDay() const;
    virtual bool ShowsTile() const;
    static Ref<SceneObject> FindEffect(const RarityParticleSystemDictionary& effects, GameData::RarityType rarity);

private:
    void StopEffects();

    std::vector<Subscription> TimerListeners;
    Tween Animation;
};

/// A day of the first week. The last day's card is the large one of the hero that it gives.
class FirstWeekDailyRewardUI : public DailyRewardUI {
public:
    static constexpr std::string_view Address = "UI/FirstWeekDailyRewardUI";

    RarityParticleSystemDictionary LastRewardAnimation;
    Ref<Image> HeroBackground;
    Ref<Image> Border;
    Ref<Image> LevelBg;
    Ref<Image> TypeIcon;

    /// Dresses the card in the colours of the hero's rarity and class.
    void SetupHeroReward();

protected:
    int CurrentDay() const override;
    bool ShowsTile() const override;

private:
    Subscription LastRewardTimer;
};

/// The login calendar: a card for each day of the month.
class DailyRewardsPopup : public BottomBarPopupUI, public StandardTooltipRoot {
public:
    static constexpr std::string_view Address = "UI/DailyRewardsPopup";

    Ref<SceneObject> CardSpawnRoot;
    /// One value, the time until the next day.
    Ref<Localization::LocalizedText> ClaimButtonText;
    Ref<PushButton> ClaimButton;
    std::vector<Ref<DailyRewardUI>> Rewards;
    /// The card that can be claimed now; empty while none can, or while the day due has no card.
    Ref<DailyRewardUI> CurrentDayReward;

    /// Opens over the top popup, which it hides, and then calls back. Its closing leads on to the next login popup.
    static void OpenAtLogin(Callback<> onOpened);
    /// Opens over the top popup, which it hides.
    static void Open();

    void Init() override;
    void Show() override;
    bool Hide(bool forceClose) override;
    void OnDestroyed() override;
    void CleanUp() override;

    /// For the login check, which hands the login on once the popup closes.
    void MarkOpenedByManager(bool opened);
    virtual void UpdateButton();
    void ClaimButtonClicked();
    void ShowClaimAnimation();
    void RefreshRewards();

protected:
    static DailyRewards::DailyRewardsManager& RewardsManager();

    virtual void SpawnCards();
    virtual bool CanClaim() const;
    virtual double GetTimeLeft() const;
    virtual bool TryClaim();
    void AddCard(const Template<DailyRewardUI>& card, std::shared_ptr<DailyRewards::IDailyReward> day);
    void StartRefreshes();
    void OnDailyRewardsRefreshed();
    /// The claim button's time left goes down each second.
    void RefreshTick();

private:
    bool wasOpenedByManager = false;
    Subscription RefreshListener;
    Subscription RefreshTickDisposable;
};

/// The track of a new player's first week, with a separator between the days and the hero of the last day.
class FirstWeekDailyRewardsPopup : public DailyRewardsPopup {
public:
    static constexpr std::string_view Address = "UI/FirstWeekDailyRewardsPopup";
    static constexpr std::string_view SeparatorAddress = "UI/FirstWeekRewardSeparator";
    static constexpr std::string_view HeroCardAddress = "UI/FirstWeekHeroRewardUI";

    std::string RewardSeparatorAddress{SeparatorAddress};
    /// The large card of the last day.
    std::string HeroRewardAddress{HeroCardAddress};
    std::vector<Ref<SceneObject>> RewardSeparators;

    static void OpenAtLogin(Callback<> onOpened);
    static void Open();

    /// The cards follow the clock too, since the week starts again after a gap.
    void UpdateButton() override;

protected:
    void SpawnCards() override;
    bool CanClaim() const override;
    double GetTimeLeft() const override;
    bool TryClaim() override;
};

Node BuildTemplate(DailyRewardUI& card);
Node BuildTemplate(FirstWeekDailyRewardUI& card);
Node BuildTemplate(DailyRewardsPopup& popup);
Node BuildTemplate(FirstWeekDailyRewardsPopup& popup);
/// The first week's separator and the card of its last day.
void AddDailyRewardTemplates(Catalogue& catalogue);

} // namespace Qel::UI
