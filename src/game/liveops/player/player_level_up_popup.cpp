/*
 * Plays the level-up celebration in stages: the intro scales in, the bar fills, the numbers fade
 * in while the reward tiles appear, and last the way on is enabled. Show waits until the popup can
 * be seen and then calls Begin; from there each stage starts the next through a timer. Those
 * timers also record how far the sequence has come, and SkipAnimations reads them to finish
 * whatever remains.
 */
#include "game/liveops/player/player_level_up_popup.h"

#include "engine/motion/tweens.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "foundation/timer.h"
#include "game/core/localization/localized_text.h"
#include "game/economy/rewards/reward_item_ui.h"
#include "game/liveops/player/player_level_manager.h"
#include "game/missions/rewards/mission_reward.h"
#include "game/ui/kit/panels.h"
#include "game/ui/layout/rect_transform_extensions.h"
#include "game/ui/popups/popup_root.h"

#include <utility>

namespace Qel::UI {

void PlayerLevelUpPopup::Open(std::vector<std::shared_ptr<Missions::IMissionReward>> rewards)
{
    // Without a popup root nothing is shown and the list is dropped; the rewards must have been
    // paid by the caller.
    if (PopupRoot* popups = PopupRoot::Find()) {
        popups->Open<PlayerLevelUpPopup>({&PlayerLevelUpPopup::SetRewards, std::move(rewards)}, true);
    }
}

void PlayerLevelUpPopup::ComeOverTheScreensOpening(Owner& owner, Subscription& wait, std::function<void()> then)
{
    PopupRoot* popups = PopupRoot::Find();
    if (!popups) {
        return;
    }
    if (popups->IsAnyOpening()) {
        // Checks again each frame until no popup is opening. The owner and the subscription are
        // captured by reference and the latter is reassigned on each round, so both must outlive
        // the wait.
        wait = Timer::NextFrame(
            owner, [&owner, &wait, then = std::move(then)] { ComeOverTheScreensOpening(owner, wait, then); });
        return;
    }
    if (auto* levelUp = popups->TryGetPopupOfType<PlayerLevelUpPopup>()) {
        popups->BringToTop(*levelUp);
    }
    // Runs even when no level-up popup is open, but not when there is no popup root.
    if (then) {
        then();
    }
}

void PlayerLevelUpPopup::Init()
{
    BasePopupUI::Init();
    RectTransformExtensions::FillParent(GetObject().RequireComponent<RectTransform>());
    const PlayerLevelManager& levels = PlayerLevelManager::Instance();
    LevelReachedText->ChangeValues(levels.GetLevel() + 1);
    levels.SetPlayerProgressText(*XPBarProgressText);
    XPBarFill->SetFillAmount(0);
    XPBarProgress->SetAlpha(0);
    ContinueCanvasGroup->SetAlpha(0);
    ContinueCanvasGroup->SetInteractable(false);
}

void PlayerLevelUpPopup::Show()
{
    BasePopupUI::Show();
    // Show can come again while the wait is running or after the celebration has begun; neither
    // may start a second one.
    if (Begun || WaitingToBeSeen.IsActive()) {
        return;
    }
    // The celebration begins where the player sees it: not under a cover over the screen, such as the dark that the
    // return from a fight fades out of, however long its frames or its loading take, nor while it waits hidden.
    WaitingToBeSeen = Timer::While(*this, [this] {
        // True keeps the timer waiting for another round, and false ends it.
        if (!GetObject().IsActiveInHierarchy() || Kit::AnyCoverStands()) {
            return true;
        }
        Begin();
        return false;
    });
}

void PlayerLevelUpPopup::Begin()
{
    if (std::exchange(Begun, true)) {
        return;
    }
    // SkipAnimations can call Begin while the wait is still running, and the wait has to end then
    // too.
    WaitingToBeSeen.Dispose();
    // The scaling takes half of the intro; the other half is a pause before the bar starts.
    IntroTween = Tweens::Scale(*Intro, 1, IntroDuration / 2).SetEase(Ease::OutBack);
    IntroTimer = Timer::After(*this, IntroDuration, [this] { OnAnimationFinished(); });
}

void PlayerLevelUpPopup::SetRewards(std::vector<std::shared_ptr<Missions::IMissionReward>> rewards)
{
    Rewards = std::move(rewards);
    // Kept apart from the list's size, so an empty list still counts as given and lets
    // SpawnRewards go on to enable the way on.
    HasRewards = true;
    // The row's room is kept from the first, so that the sheet opens at the size it ends at rather than growing and
    // moving as the tiles come.
    RewardsRoom->SetActive(true);
}

void PlayerLevelUpPopup::OnAnimationFinished()
{
    // SkipAnimations also calls this while the timer is pending. Ending the timer keeps it from
    // firing later and running the stage twice.
    IntroTimer.Dispose();
    const float progress = PlayerLevelManager::Instance().LevelProgressPercent();
    if (AnimationSkipped) {
        XPBarFill->SetFillAmount(progress);
        XPBarProgress->SetAlpha(1);
        SpawnRewards();
        return;
    }
    FillBar(progress);
}

// At a progress of 0.4 the fill takes 0.4 of XPFillDuration, and halfway through it the bar stands
// at 0.2.
void PlayerLevelUpPopup::FillBar(float progress)
{
    // One full bar takes XPFillDuration, so the bar fills at the same speed whatever it reaches.
    Fill = Timer::During(
        *this, XPFillDuration * progress, [this, progress](float share) { XPBarFill->SetFillAmount(progress * share); },
        {*this, [this] {
             // Ended before the tiles are spawned, so that a skip from here on takes the
             // NumbersFade branch and does not spawn them again.
             Fill.Dispose();
             const float fade = AnimationSkipped ? 0 : XPBarProgressFadeDuration;
             NumbersFade = Timer::During(*this, fade, [this](float share) { XPBarProgress->SetAlpha(share); });
             SpawnRewards();
         }});
}

void PlayerLevelUpPopup::SpawnRewards()
{
    if (!HasRewards) {
        return;
    }
    RewardsRoot->SetActive(true);
    SpawnedRewards.clear();
    float delay = 0;
    const Template<RewardItemUIAnimated> tile = Template<RewardItemUIAnimated>::Own();
    for (const auto& reward : Rewards) {
        // A reward that does not apply gets no tile and takes up no delay.
        if (!reward->IsApplicable()) {
            continue;
        }
        Ref<RewardItemUIAnimated> shown = tile.Instantiate(*RewardsRoot);
        shown->SetRarity(reward->GetRarity());
        shown->Show(reward, this);
        SpawnedRewards.push_back(shown);
        if (!AnimationSkipped) {
            shown->Animate(delay);
            delay += DelayBetweenRewards;
        }
    }
    const float fade = AnimationSkipped ? 0 : ContinueFadeDuration;
    // Three tiles start at 0, 1 and 2 delays, and the way on follows at 3. The same subscription
    // holds first this wait and then the fade, so one Dispose cancels whichever is due.
    ContinueFade = Timer::After(*this, AnimationSkipped ? 0 : delay, [this, fade] {
        AnimationSkipButton->SetActive(false);
        ContinueCanvasGroup->SetInteractable(true);
        ContinueFade = Timer::During(*this, fade, [this](float share) { ContinueCanvasGroup->SetAlpha(share); });
    });
}

void PlayerLevelUpPopup::SkipAnimations()
{
    // Set first, because the stages called below read it to choose their immediate form.
    AnimationSkipped = true;
    // Does nothing if the celebration has begun. Otherwise it creates the intro's tween and timer,
    // which the lines below then finish.
    Begin();
    IntroTween.Complete();
    // A fade of the way on that is still due would hide it again.
    ContinueFade.Dispose();
    ContinueCanvasGroup->SetAlpha(1);
    ContinueCanvasGroup->SetInteractable(true);
    AnimationSkipButton->SetActive(false);
    // The tiles come only after the bar, so a skip during the fill has to spawn them itself.
    if (Fill.IsActive()) {
        Fill.Dispose();
        XPBarFill->SetFillAmount(PlayerLevelManager::Instance().LevelProgressPercent());
        XPBarProgress->SetAlpha(1);
        SpawnRewards();
    } else if (NumbersFade.IsActive()) {
        // The tiles were spawned as this fade began, so only the numbers are left to show.
        NumbersFade.Dispose();
        XPBarProgress->SetAlpha(1);
    }
    if (IntroTimer.IsActive()) {
        OnAnimationFinished();
    }
    // Comes last, so that it reaches tiles already animating as well as those just spawned.
    for (const Ref<RewardItemUIAnimated>& shown : SpawnedRewards) {
        shown->SkipAnimation();
    }
}

bool PlayerLevelUpPopup::Hide(bool /*forceClose*/)
{
    // The caller's wish to force the closing is ignored; the base class is always asked for an
    // ordinary one.
    return BasePopupUI::Hide(false);
}

} // namespace Qel::UI
