/*
 * Runs the page of one opened mail, with its reward tiles, its claim, its deletion and the steps
 * to its neighbours. Setup binds the page to a mail and runs again on the same page for each step.
 * Claim only asks the mail to be marked as read; the page changes when OnMarkedAsRead comes back,
 * which refreshes the button and then starts the tiles' animations. OnMailExpired closes the page,
 * at once or when the popup above it has gone.
 */
#include "game/social/mail/mail_content_popup.h"

#include "engine/ui/push_button.h"
#include "foundation/timer.h"
#include "game/core/audio/audio_manager.h"
#include "game/core/localization/localized_text.h"
#include "game/missions/rewards/aggregated_mission_rewards_data.h"
#include "game/social/mail/mail.h"
#include "game/social/mail/mail_inbox_popup.h"
#include "game/social/mail/mail_manager.h"
#include "game/ui/animations/tween_animation.h"
#include "game/ui/popups/generic_two_button_popup.h"
#include "game/ui/popups/popup_root.h"

namespace Qel::UI {

using MailPtr = std::shared_ptr<MailSystem::Mail>;

// A tile

void MailRewardItemUI::Show(std::shared_ptr<Missions::IMissionReward> reward, ITooltipRoot* tooltipRoot)
{
    RewardItemUI::Show(std::move(reward), tooltipRoot);
    // Tiles are reused from mail to mail, so a glow or a waiting timer of the last reward would
    // otherwise carry over to this one.
    StopAnimations();
    SlotAnimation->ResetAnimation();
}

// Puts the tile straight into its claimed or unclaimed state, for a mail being opened. OnClaim is
// the animated way to the claimed state.
void MailRewardItemUI::SetClaimed(bool isClaimed)
{
    ClaimedCheckMark->SetActive(isClaimed);
    if (isClaimed) {
        CheckmarkAnimation->CompleteAnimation();
        BlockerFadeAnimation->CompleteAnimation();
    } else {
        CheckmarkAnimation->ResetAnimation();
        BlockerFadeAnimation->ResetAnimation();
    }
}

void MailRewardItemUI::OnClaim()
{
    SlotAnimation->StartAnimation();
    // With the default delays the glow and the sound come 0.15 seconds after the claim and the
    // check mark at 0.35. The subscriptions are kept so that StopAnimations can cancel them when
    // the tile is switched off in between.
    TimerListeners.push_back(Timer::After(*this, ParticleDelay, [this] { ShowParticle(); }));
    TimerListeners.push_back(Timer::After(*this, CheckmarkAnimationDelay, [this] { ShowCheckMark(); }));
}

void MailRewardItemUI::ShowParticle()
{
    // A rarity without an entry has no glow, but its sound still plays.
    if (Ref<SceneObject> glow; RarityParticleSystems.TryGetValue(MissionReward->GetRarity(), glow)) {
        glow->SetActive(true);
    }
    Audio::AudioManager::Instance().PlaySfx(MissionReward->GetClaimSound());
}

void MailRewardItemUI::ShowCheckMark()
{
    ClaimedCheckMark->SetActive(true);
    BlockerFadeAnimation->StartAnimation();
    CheckmarkAnimation->StartAnimation();
}

void MailRewardItemUI::StopAnimations()
{
    for (const auto& [rarity, glow] : RarityParticleSystems) {
        if (glow) {
            glow->SetActive(false);
        }
    }
    // The list is emptied before the timers are disposed, so a second call, as from OnDisabled and
    // then OnDestroyed, finds nothing left to do.
    for (Subscription& timer : std::exchange(TimerListeners, {})) {
        timer.Dispose();
    }
}

// The tiles of a mail

void MailContentPopupRewards::SetupRewards(const MailSystem::Mail& mail)
{
    const bool hasRewards = mail.AggregatedReward && !mail.AggregatedReward->Rewards.empty();
    RewardsContentParent->SetActive(hasRewards);
    if (hasRewards) {
        SpawnRewards(mail);
    }
}

// Fills the tiles from a pool that only grows. After a mail with 3 rewards, one with 5 uses the 3
// tiles and makes 2 more; one with 2 switches the third tile off.
void MailContentPopupRewards::SpawnRewards(const MailSystem::Mail& mail)
{
    const auto& lines = mail.AggregatedReward->Rewards;
    std::size_t index = 0;
    for (; index < lines.size(); ++index) {
        if (index == SpawnedRewards.size()) {
            SpawnedRewards.push_back(Template<MailRewardItemUI>::Own().Instantiate(RewardsRoot.Get()));
        }
        MailRewardItemUI& tile = *SpawnedRewards[index];
        tile.GetObject().SetActive(true);
        tile.Show(lines[index], this);
        tile.SetClaimed(mail.IsRewardClaimed);
    }
    for (; index < SpawnedRewards.size(); ++index) {
        SpawnedRewards[index]->GetObject().SetActive(false);
    }
}

void MailContentPopupRewards::OnRewardsClaimed()
{
    // Tiles left over from a mail with more rewards are inactive and must not play.
    for (const Ref<MailRewardItemUI>& tile : SpawnedRewards) {
        if (tile->GetObject().IsActive()) {
            tile->OnClaim();
        }
    }
}

// The popup

void MailContentPopup::Open(MailPtr mail, Ref<MailInboxTabsController> inboxTabsController)
{
    PopupRoot::Instance().Open<MailContentPopup>({&MailContentPopup::Setup, std::move(mail), inboxTabsController});
}

void MailContentPopup::Setup(MailPtr mail, Ref<MailInboxTabsController> inboxTabsController)
{
    // ReadListener is set only for a mail with something to claim, so without this it would stay
    // on the previous mail when the new one has nothing.
    Unhook();
    CurrentMail = std::move(mail);
    InboxTabsController = inboxTabsController;
    ExpiredListener = CurrentMail->OnMailExpired.Subscribe(*this, &MailContentPopup::OnMailExpired);
    MailSystem::MailText header = CurrentMail->Content.ShownHeader();
    Header->ChangeKeyAndValues(header.Key, std::move(header.Values));
    MailSystem::MailText description = CurrentMail->Content.ShownDescription();
    Description->ChangeKeyAndValues(description.Key, std::move(description.Values));
    ReceivedDate->ChangeValues(MailReceivedValues(*CurrentMail));
    Rewards->SetupRewards(*CurrentMail);
    // This may mark a plain message as read, on which the inbox sorts its rows, so the neighbours
    // are looked up after it.
    UpdateClaimButtonState();
    UpdateNavigationButtons();
}

void MailContentPopup::UpdateClaimButtonState()
{
    MailSystem::Mail& mail = *CurrentMail;
    // There are three cases: unclaimed rewards give a live button and no expiry, since an unread
    // mail has no date yet; claimed rewards give a greyed button; a plain message gives no button.
    if (mail.AggregatedReward && !mail.IsRewardClaimed) {
        ClaimBtn->GetObject().SetActive(true);
        ClaimBtn->SetInteractable(true);
        ExpirationDate->GetObject().SetActive(false);
        ReadListener = mail.OnMarkedAsRead.Subscribe(*this, &MailContentPopup::OnMarkedAsRead);
        return;
    }
    if (mail.AggregatedReward) {
        ClaimBtn->GetObject().SetActive(true);
        ClaimBtn->SetInteractable(false);
    } else {
        ClaimBtn->GetObject().SetActive(false);
        // Opening a plain message is reading it.
        if (!mail.IsRead) {
            // Must come before the expiry text below, as reading is what sets the date.
            // ReadListener is not hooked in this case, so the call does not lead back into
            // OnMarkedAsRead.
            mail.MarkAsRead(nullptr, false, false);
        }
    }
    ExpirationDate->GetObject().SetActive(true);
    ExpirationDate->ChangeValues(MailExpiryText(mail));
}

void MailContentPopup::UpdateNavigationButtons()
{
    const bool known = static_cast<bool>(InboxTabsController);
    NextMailButton->SetInteractable(known && InboxTabsController->HasNextMail(CurrentMail));
    PreviousMailButton->SetInteractable(known && InboxTabsController->HasPreviousMail(CurrentMail));
}

void MailContentPopup::Claim()
{
    // Nothing on the page changes here. If the rewards do not fit, the mail stays unread and the
    // button stays live for another try.
    CurrentMail->MarkAsRead(nullptr, false, false);
}

void MailContentPopup::OnMarkedAsRead()
{
    ReadListener.Dispose();
    UpdateClaimButtonState();
    // Played from the signal and not from Claim, so a claim held up for want of space shows no
    // animation.
    Rewards->OnRewardsClaimed();
}

void MailContentPopup::Delete()
{
    // A read mail has had its rewards claimed, so it goes without a question.
    if (CurrentMail->IsRead) {
        MailSystem::MailManager::Instance().Delete(CurrentMail);
        return;
    }
    // The confirmation outlives neither the mail nor this page.
    GenericTwoButtonPopup::Create(MailDeteleConfirmationSettings,
                                  {*this,
                                   [this] {
                                       if (CurrentMail) {
                                           MailSystem::MailManager::Instance().Delete(CurrentMail);
                                       }
                                   }},
                                  {});
}

void MailContentPopup::SwitchMail(bool forward)
{
    if (!InboxTabsController) {
        return;
    }
    // With no other active row the controller hands back the current mail, and Setup just binds it
    // again.
    MailPtr next =
        forward ? InboxTabsController->GetNextMail(CurrentMail) : InboxTabsController->GetPreviousMail(CurrentMail);
    Setup(std::move(next), InboxTabsController);
}

void MailContentPopup::OnMailExpired()
{
    // Unhooked first, so that no further signal of this mail reaches the page while its closing
    // waits.
    Unhook();
    if (PopupRoot::Instance().TryGetActivePopupOfType<MailContentPopup>() == this) {
        Close();
    } else {
        // The confirmation above closes itself first.
        IsClosePending = true;
    }
}

void MailContentPopup::Show()
{
    BasePopupUI::Show();
    // Takes up the closing that OnMailExpired put off while another popup was on top.
    if (IsClosePending) {
        Close();
    }
}

void MailContentPopup::Unhook()
{
    ReadListener.Dispose();
    ExpiredListener.Dispose();
}

void MailContentPopup::OnDestroyed()
{
    Unhook();
}

} // namespace Qel::UI
