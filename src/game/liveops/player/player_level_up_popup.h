// Congratulates the player on a new level: the level reached, the bar of the new level filling, the rewards of the
// levels passed appearing one by one, and then the way on. Every step can be skipped.
#pragma once

#include "engine/motion/tween.h"
#include "game/ui/popups/base_popup_ui.h"
#include "game/ui/widgets/tooltip_root.h"

#include <functional>
#include <memory>
#include <vector>

namespace Qel {
class CanvasGroup;
class Image;
class Text;
} // namespace Qel

namespace Qel::Missions {
class IMissionReward;
}

namespace Qel::Localization {
class LocalizedText;
}

namespace Qel::UI {

class RewardItemUIAnimated;

class PlayerLevelUpPopup : public BasePopupUI, public StandardTooltipRoot {
public:
    static constexpr std::string_view Address = "UI/PlayerLevel/PlayerLevelUpPopup";

    /// Opens over the top popup, which it hides; does nothing where there is no PopupRoot.
    static void Open(std::vector<std::shared_ptr<Missions::IMissionReward>> rewards);
    /// Once the screens that open after the level-up have come, an open level-up stands over them: it opened first, as
    /// the level was reached, and would otherwise wait unseen under them. `wait` holds the frames that this takes, and
    /// `then` runs once they have come, with the level-up, if any, on top.
    static void ComeOverTheScreensOpening(Owner& owner, Subscription& wait, std::function<void()> then = {});

    /// The intro; its end is the cue for the rest.
    float IntroDuration = 0.9f;
    Ref<SceneObject> Intro;
    Ref<Localization::LocalizedText> LevelReachedText;
    Ref<Localization::LocalizedText> XPBarProgressText;
    Ref<SceneObject> RewardsRoot;
    /// The room of the row of rewards, kept from the first where there are rewards to come.
    Ref<SceneObject> RewardsRoom;
    float DelayBetweenRewards = 0.2f;
    Ref<SceneObject> AnimationSkipButton;
    Ref<CanvasGroup> ContinueCanvasGroup;
    float ContinueFadeDuration = 0.25f;
    Ref<Image> XPBarFill;
    float XPFillDuration = 1;
    Ref<Text> XPBarProgress;
    float XPBarProgressFadeDuration = 0.2f;

    void Init() override;
    /// The first time it is in sight and no cover stands over the screen (Kit::Cover), the intro begins.
    void Show() override;
    bool Hide(bool forceClose) override;

    void SetRewards(std::vector<std::shared_ptr<Missions::IMissionReward>> rewards);
    void OnAnimationFinished();
    void SpawnRewards();
    void SkipAnimations();

    const std::vector<Ref<RewardItemUIAnimated>>& GetSpawnedRewards() const { return SpawnedRewards; }

private:
    void Begin();
    void FillBar(float progress);

    std::vector<std::shared_ptr<Missions::IMissionReward>> Rewards;
    bool HasRewards = false;
    std::vector<Ref<RewardItemUIAnimated>> SpawnedRewards;
    bool AnimationSkipped = false;
    bool Begun = false;
    Subscription WaitingToBeSeen;
    Tween IntroTween;
    Subscription IntroTimer;
    Subscription Fill;
    Subscription NumbersFade;
    Subscription ContinueFade;
};

Node BuildTemplate(PlayerLevelUpPopup& popup);

} // namespace Qel::UI
