// One mail opened from the inbox: its words, its dates, the rewards it carries and their claim, its deletion, and the
// way to the next and the previous mail of the tab.
#pragma once

#include "foundation/serializable_dictionary.h"
#include "game/economy/rewards/reward_item_ui.h"
#include "game/ui/popups/base_popup_ui.h"
#include "game/ui/popups/generic_two_button_popup_settings.h"
#include "game/ui/widgets/tooltip_root.h"

#include <memory>
#include <vector>

namespace Qel {
class PushButton;
}
namespace Qel::Localization {
class LocalizedText;
}
namespace Qel::MailSystem {
class Mail;
}
namespace Qel::UI::Animations {
class TweenAnimation;
}

namespace Qel::UI {

class MailInboxTabsController;

/// A reward of a mail, which shows its check mark once claimed, and plays a glow and a sound as it is.
class MailRewardItemUI : public RewardItemUI {
public:
    static constexpr std::string_view Address = "UI/MailRewardItemUI";

    Ref<SceneObject> ClaimedCheckMark;
    /// The glow of each rarity.
    SerializableDictionary<GameData::RarityType, Ref<SceneObject>> RarityParticleSystems;
    Ref<Animations::TweenAnimation> SlotAnimation;
    Ref<Animations::TweenAnimation> CheckmarkAnimation;
    Ref<Animations::TweenAnimation> BlockerFadeAnimation;
    /// Seconds after the claim.
    float ParticleDelay = 0.15f;
    float CheckmarkAnimationDelay = 0.35f;

    void Show(std::shared_ptr<Missions::IMissionReward> reward, ITooltipRoot* tooltipRoot) override;
    void SetClaimed(bool isClaimed);
    void OnClaim();
    void StopAnimations();

    void OnDisabled() override { StopAnimations(); }
    void OnDestroyed() override { StopAnimations(); }

private:
    void ShowParticle();
    void ShowCheckMark();

    std::vector<Subscription> TimerListeners;
};

/// The tiles of the shown mail, and their tooltip.
class MailContentPopupRewards : public Component, public StandardTooltipRoot {
public:
    /// Hidden for a mail without rewards, which gives its words the whole width.
    Ref<SceneObject> RewardsContentParent;
    Ref<SceneObject> RewardsRoot;
    std::vector<Ref<MailRewardItemUI>> SpawnedRewards;

    void SetupRewards(const MailSystem::Mail& mail);
    void OnRewardsClaimed();

private:
    void SpawnRewards(const MailSystem::Mail& mail);
};

class MailContentPopup : public BasePopupUI {
public:
    static constexpr std::string_view Address = "UI/Mail/MailContentPopup";

    Ref<PushButton> NextMailButton;
    Ref<PushButton> PreviousMailButton;
    Ref<PushButton> ClaimBtn;
    Ref<SceneObject> DeleteBtn;
    Ref<Localization::LocalizedText> Header;
    Ref<Localization::LocalizedText> Description;
    /// One value each: the day it came, and the time left once it is read.
    Ref<Localization::LocalizedText> ReceivedDate;
    Ref<Localization::LocalizedText> ExpirationDate;
    Ref<MailContentPopupRewards> Rewards;
    GenericTwoButtonPopupSettings MailDeteleConfirmationSettings;

    std::shared_ptr<MailSystem::Mail> CurrentMail;
    Ref<MailInboxTabsController> InboxTabsController;

    /// Over the inbox, which stays in sight.
    static void Open(std::shared_ptr<MailSystem::Mail> mail, Ref<MailInboxTabsController> inboxTabsController);

    void Setup(std::shared_ptr<MailSystem::Mail> mail, Ref<MailInboxTabsController> inboxTabsController);
    void UpdateClaimButtonState();
    void UpdateNavigationButtons();
    void Claim();
    void Delete();
    void SwitchMail(bool forward);
    void ShowNext() { SwitchMail(true); }
    void ShowPrevious() { SwitchMail(false); }

    void Show() override;
    void OnDestroyed() override;

private:
    void OnMarkedAsRead();
    void OnMailExpired();
    void Unhook();

    Subscription ReadListener;
    Subscription ExpiredListener;
    bool IsClosePending = false;
};

Node BuildTemplate(MailRewardItemUI& tile);
Node BuildTemplate(MailContentPopup& popup);

} // namespace Qel::UI
