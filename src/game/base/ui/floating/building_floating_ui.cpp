/*
 * Drives the progress bar, the claim bubble and the group of marks that float over a building. The
 * bar reads the remaining time from its building and destroys itself at zero. The group owns one
 * bubble, which it hides and shows again instead of making a new one, and it ends itself once no
 * mark is active. A claim locks both: the bubble and the group each raise a flag, turn other
 * changes away while the animation plays, and lower the flag before the follow-up work runs. Setup
 * or Init comes before the other calls, since they hand over the building or the click handler.
 */
#include "game/base/ui/floating/building_floating_ui.h"

#include "engine/motion/ease.h"
#include "engine/motion/tweens.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "foundation/bus.h"
#include "foundation/frame_time.h"
#include "foundation/timer.h"
#include "game/base/buildings/base_building.h"
#include "game/base/buildings/building_manager.h"
#include "game/core/audio/audio_manager.h"
#include "game/core/format/string_format.h"
#include "game/events/base_events.h"
#include "game/gamedata/building_data.h"
#include "game/ui/widgets/floating_ui_root.h"

#include <cmath>

namespace Qel::UI {
namespace {

using Base::BaseBuilding;
using NotificationType = Base::BuildingNotificationType;

void SetShown(const Ref<SceneObject>& object, bool shown)
{
    if (object) {
        object->SetActive(shown);
    }
}

/// How far a bubble's bob and its marks reach beyond its own rectangle, in canvas units.
constexpr float BubbleMarksReach = 48;

/// A bubble moves out from under the menus and bars that stand over the map: what a player must tap stays in sight.
Vec2 OutFromUnderTheHud(const RectTransform& bubble, Vec2 onTarget)
{
    const FloatingUIRoot* root = FloatingUIRoot::Find();
    return root ? root->OutFromUnderCovers(onTarget, bubble.GetRect().Expanded(BubbleMarksReach)) : onTarget;
}

} // namespace

// The progress bar.

void FillBarUI::Setup(const std::shared_ptr<BaseBuilding>& building)
{
    Building = building;
    Duration = static_cast<float>(building->Data->BuildDuration);
    // Draws the current progress at once, so the bar does not wait for its next update to show it.
    OnUpdateInternal();
    Bus::Subscribe<Events::OnSelectionFloatingUIShown>(*this, &FillBarUI::OnFloatingUIShown);
    Bus::Subscribe<Events::OnSelectionFloatingUIHidden>(*this, &FillBarUI::OnFloatingUIHidden);
}

void FillBarUI::SetBarsShown(bool shown)
{
    // The hourglass and the time go with the bar.
    if (Content) {
        Content->SetActive(shown);
    }
}

void FillBarUI::OnUpdateInternal()
{
    // Before Setup there is no building and the duration is 0, so an early update does nothing.
    if (!Building || Duration <= 0) {
        return;
    }
    const float left = Building->GetBuildTimeRemaining();
    if (left <= 0) {
        DestroyObject();
        return;
    }
    FillBar->SetFillAmount(Building->GetBuildProgress());
    if (TimeText) {
        // Rounding up keeps the text from reaching zero while the bar still stands: 0.4 seconds
        // left reads as 1, and 61.2 as 62.
        TimeText->SetText(StringFormat::GetTime(TimeSpan::FromSeconds(std::ceil(left)), false, false, 2));
    }
}

// The claim bubble.

Vec2 BuildingActionCompletedUI::Position(Vec2 onTarget) const
{
    return OutFromUnderTheHud(GetRectTransform(), onTarget);
}

void BuildingActionCompletedUI::Setup(NotificationType icon, bool showLock, const Ref<ClickHandler>& clickHandler)
{
    IconType = icon;
    OwningClickHandler = clickHandler;
    UpdateNotification(icon);
    ShowLock(showLock);
    if (ShowIdleAnimation) {
        StartIdleAnimation();
    }
    // Only food and materials have an appear sound; the other kinds come up silently.
    // UpdateNotification plays none, so changing the kind of a standing bubble is silent too.
    if (Base::BuildingManager::Instance().CanClaimResources) {
        PlayAppearSfx(icon);
    }
}

void BuildingActionCompletedUI::UpdateNotification(NotificationType icon)
{
    IconType = icon;
    const std::string& address = Icons[icon];
    const float scale = IconScale[icon];
    if (IconImage) {
        IconImage->SetEnabled(!address.empty());
        if (!address.empty()) {
            IconImage->SetSprite(Sprite::Load(address));
        }
        IconImage->GetObject().SetLocalScale(Vec3(scale, scale, 1));
    }
}

void BuildingActionCompletedUI::ShowLock(bool show)
{
    // A bubble that is playing its claim keeps the lock it had.
    if (IsShowingEndAnimation) {
        return;
    }
    if (show && StorageFullCanvasGroup) {
        // The old subscription goes first, so that repeated calls leave one listener. The text
        // plays now and again when the intro animation finishes.
        ListenForIntroAnimationFinished.Dispose();
        ListenForIntroAnimationFinished =
            Bus::Subscribe<Events::IntroAnimationFinished>(*this, [this] { ShowTextAppearAnim(); });
        ShowTextAppearAnim();
    }
    SetShown(Lock, show);
}

// Fades the storage text in, holds it and fades it out, as phases 0, 1 and 2. With the default
// times that takes 0.3 + 1.6 + 0.3 = 2.2 seconds. StorageFullCanvasGroup must be set, which
// ShowLock checks.
void BuildingActionCompletedUI::ShowTextAppearAnim()
{
    // Stops a run still under way, or two loops would write the same alpha.
    StorageTextAnimationListener.Clear();
    StorageFullCanvasGroup->SetAlpha(0);
    struct State {
        int Phase = 0;
        float Time = 0;
    };
    // The state is shared with the timer's function because it has to outlive this call.
    auto state = std::make_shared<State>();
    Timer::While(StorageTextAnimationListener, [this, state] {
        const float fade = TextFadeDuration;
        state->Time += Time::Delta();
        switch (state->Phase) {
        case 0:
            StorageFullCanvasGroup->SetAlpha(Evaluate(Ease::OutQuad, std::min(1.0f, state->Time / fade)));
            break;
        case 2:
            StorageFullCanvasGroup->SetAlpha(Evaluate(Ease::OutQuad, std::max(0.0f, 1 - state->Time / fade)));
            break;
        default:
            break;
        }
        const float phaseLength = state->Phase == 1 ? TextShowDuration : fade;
        // Phase 0 ends only once its time is past the fade, when the clamped alpha has already
        // reached 1, so the hold phase need not set it. Time beyond the end of a phase is dropped,
        // not carried into the next.
        if (state->Time > phaseLength) {
            state->Time = 0;
            if (++state->Phase > 2) {
                StorageFullCanvasGroup->SetAlpha(0);
                return false;
            }
        }
        return true;
    });
}

void BuildingActionCompletedUI::PlayAppearSfx(NotificationType icon) const
{
    if (icon == NotificationType::Food) {
        AudioManager::Instance().PlaySfx(SfxType::FoodBubbleAppear);
    } else if (icon == NotificationType::Materials) {
        AudioManager::Instance().PlaySfx(SfxType::ScrapBubbleAppear);
    }
}

void BuildingActionCompletedUI::PlayClaimBubbleSfx(NotificationType icon) const
{
    switch (icon) {
    case NotificationType::Materials:
        AudioManager::Instance().PlaySfx(SfxType::ScrapBubbleClaim);
        break;
    case NotificationType::Food:
        AudioManager::Instance().PlaySfx(SfxType::FoodBubbleClaim);
        break;
    default:
        AudioManager::Instance().PlaySfx(SfxType::GenericBubbleClaim);
        break;
    }
}

void BuildingActionCompletedUI::StartIdleAnimation()
{
    GetObject().SetLocalScale(1);
    if (AnimationTarget) {
        // A loop already running is stopped first, so that two do not move the same target.
        Tweens::Kill(*AnimationTarget);
        Idle.Start(*AnimationTarget);
    }
}

void BuildingActionCompletedUI::RestoreLook()
{
    if (Group) {
        Tweens::Kill(*Group);
        Group->SetAlpha(1);
    }
    if (AnimationTarget) {
        Tweens::Kill(*AnimationTarget);
        // Scale and position go back before the idle starts, because BubbleIdle::Start takes the
        // scale it finds as the one to return to. After a claim that would be ClaimScaleTarget,
        // 1.6 by default, and the bubble would stay swollen.
        AnimationTarget->SetLocalScale(1);
        AnimationTarget->SetLocalPosition(Idle.StartAnimationPosition);
    }
    if (ShowIdleAnimation) {
        StartIdleAnimation();
    }
}

void BuildingActionCompletedUI::ShowClaimAnimation(Callback<> onClaimComplete, bool destroyOnComplete)
{
    // From here until the animation finishes, ShowLock, End, Pause and taps do nothing, and
    // DestroyCheck answers false.
    IsShowingEndAnimation = true;
    if (AnimationTarget) {
        Tweens::Kill(*AnimationTarget);
    }
    if (Group) {
        Tweens::Fade(*Group, 0, ClaimDuration);
    }
    PlayClaimBubbleSfx(IconType);
    const auto finish = [this, onClaimComplete, destroyOnComplete] {
        // The flag falls before the callback runs, so that the callback can already pause, end or
        // relock this bubble.
        IsShowingEndAnimation = false;
        if (onClaimComplete.GetFunction()) {
            onClaimComplete();
        }
        if (destroyOnComplete) {
            DestroyObject();
        }
    };
    if (AnimationTarget) {
        Tweens::Scale(*AnimationTarget, ClaimScaleTarget, ClaimDuration).OnComplete({*this, finish});
    } else {
        // Without a target to scale, a timer of the same length still brings the callback.
        Timer::After(*this, ClaimDuration, finish);
    }
}

void BuildingActionCompletedUI::End()
{
    if (!IsShowingEndAnimation) {
        DestroyObject();
    }
}

void BuildingActionCompletedUI::Pause(bool pause)
{
    // A request that comes during a claim is dropped, not kept for afterwards.
    if (!IsShowingEndAnimation) {
        SetActive(!pause);
    }
}

void BuildingActionCompletedUI::OnPointerClick(const PointerEvent& event)
{
    // A second tap while the claim plays does not reach the building.
    if (!IsShowingEndAnimation && OwningClickHandler) {
        OwningClickHandler->OnPointerClick(event);
    }
}

void BuildingActionCompletedUI::OnDestroyed()
{
    // Both run functions that use this bubble, so they are stopped as it goes.
    StorageTextAnimationListener.Dispose();
    ListenForIntroAnimationFinished.Dispose();
    BaseFloatingUI::OnDestroyed();
}

// The group of marks over a building.

Vec2 BuildingCombinedNotificationUI::Position(Vec2 onTarget) const
{
    return OutFromUnderTheHud(GetRectTransform(), onTarget);
}

void BuildingCombinedNotificationUI::Init(Callback<> onDestroy, const Ref<ClickHandler>& clickHandler)
{
    OnDestroyNotification = std::move(onDestroy);
    // This passes on the click handler. The bubble then stays hidden until ShowActionCompleted
    // gives it a real kind.
    ActionCompletedNotification->Setup(NotificationType::None, false, clickHandler);
    ActionCompletedNotification->SetActive(false);
    GetObject().SetLocalScale(1);
    if (AnimationTarget) {
        Idle.Start(*AnimationTarget);
    }
}

void BuildingCombinedNotificationUI::ShowActionCompleted(NotificationType icon, bool showLock)
{
    // An update that arrives during a claim is dropped, so the caller has to send it again
    // afterwards if it still holds.
    if (IsShowingClaim) {
        return;
    }
    BuildingActionCompletedUI& bubble = *ActionCompletedNotification;
    if (icon == NotificationType::None) {
        bubble.SetActive(false);
        CheckIfNoneAreShowing();
        return;
    }
    // Read before the bubble is activated. RestoreLook runs only on a bubble that was hidden, so
    // refreshing a visible one does not restart its bounce.
    const bool wasHidden = !bubble.IsActive();
    bubble.SetActive(true);
    if (wasHidden) {
        // A claim left it faded and shrunk.
        bubble.RestoreLook();
    }
    bubble.UpdateNotification(icon);
    bubble.ShowLock(showLock);
}

void BuildingCombinedNotificationUI::ShowActionCompletedLock(bool show)
{
    ActionCompletedNotification->ShowLock(show);
}

void BuildingCombinedNotificationUI::ShowActionClaim()
{
    IsShowingClaim = true;
    ActionCompletedNotification->ShowClaimAnimation({*this,
                                                     [this] {
                                                         // This has to come first: with the flag still up,
                                                         // ShowActionCompleted would return at once and leave
                                                         // the faded bubble active.
                                                         IsShowingClaim = false;
                                                         ShowActionCompleted(NotificationType::None, false);
                                                         CheckIfNoneAreShowing();
                                                     }},
                                                    /*destroyOnComplete*/ false);
}

void BuildingCombinedNotificationUI::ShowNew(bool isNew)
{
    SetShown(NewNotification, isNew);
    CheckIfNoneAreShowing();
}

void BuildingCombinedNotificationUI::ShowUpgrade(bool canUpgrade)
{
    SetShown(UpgradeNotification, canUpgrade);
    CheckIfNoneAreShowing();
}

// Hiding the last visible mark destroys the group. When marks change together, show the one that
// stays before hiding the other: ShowNew(false) followed by ShowUpgrade(true) would end the group
// in between if nothing else showed.
void BuildingCombinedNotificationUI::CheckIfNoneAreShowing()
{
    if (!UpgradeNotification->IsActive() && !NewNotification->IsActive() && !ActionCompletedNotification->IsActive()) {
        End();
    }
}

void BuildingCombinedNotificationUI::OnDestroyed()
{
    BaseFloatingUI::OnDestroyed();
    if (OnDestroyNotification.GetFunction()) {
        // The callback is taken out of the member before it runs, so it is called once even if it
        // leads back here.
        const Callback<> notify = std::exchange(OnDestroyNotification, {});
        notify();
    }
}

Tween BubbleIdle::Start(SceneObject& target) const
{
    // The scale at the time of the call is the one each round returns to, while ScaleMax is a
    // scale of its own and not a factor on it. The target should therefore rest at 1 when this
    // starts.
    const Vec3 restScale = target.GetLocalScale();
    Sequence sequence(target);
    sequence.Append(Tweens::LocalMove(target, EndAnimationPosition, MoveTime))
        .Append(Tweens::Scale(target, ScaleMax, ScaleDuration))
        .Append(Tweens::Scale(target, restScale, ScaleDuration))
        .Append(Tweens::LocalMove(target, StartAnimationPosition, MoveTime))
        .AppendInterval(Delay);
    // One round lasts 0.45 + 0.15 + 0.15 + 0.45 + 0.2 = 1.4 seconds with the defaults. It ends at
    // the start position and the rest scale, so the restart shows no jump when the target began
    // there.
    sequence.SetLoops(Tween::Forever, LoopType::Restart);
    return sequence;
}

} // namespace Qel::UI
