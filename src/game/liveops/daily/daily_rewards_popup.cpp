/*
 * Shows the login rewards as popups of day cards and takes the player's claim. A popup's Init
 * spawns its cards from the days that DailyRewardsManager holds, notes the claimable one in
 * CurrentDayReward, and then keeps up to date through a one-second tick and a bus event. A click
 * asks the manager to claim first, and the card plays its effects once that has succeeded. The
 * first week runs through the same flow and overrides the steps that depend on the track: the
 * spawning, the button update, the claim check, the time left and the claim.
 */
#include "game/liveops/daily/daily_rewards_popup.h"

#include "engine/assets/resource.h"
#include "engine/motion/tweens.h"
#include "engine/ui/image.h"
#include "engine/ui/push_button.h"
#include "engine/ui/text.h"
#include "foundation/bus.h"
#include "foundation/timer.h"
#include "game/core/audio/audio_manager.h"
#include "game/core/format/string_format.h"
#include "game/core/localization/localized_text.h"
#include "game/events/liveops_events.h"
#include "game/events/ui_events.h"
#include "game/liveops/daily/daily_reward.h"
#include "game/liveops/daily/daily_rewards_manager.h"
#include "game/store/iap/iap_manager.h"
#include "game/ui/animations/tween_animation.h"
#include "game/ui/popups/popup_root.h"
#include "game/ui/settings/game_settings_holder.h"
#include "game/ui/settings/hero_defaults.h"
#include "game/ui/settings/localization_keys.h"
#include "game/ui/widgets/image_loading.h"

#include <algorithm>

namespace Qel::UI {

using DailyRewards::DailyRewardsManager;

namespace {

constexpr double RefreshInterval = 1;

void StartTween(const Ref<Animations::TweenAnimation>& tween)
{
    if (tween) {
        tween->StartAnimation();
    }
}

template <class Popup>
void OpenPopup(bool byManager, Callback<> onOpened)
{
    // The lambda captures nothing: the flag and the callback are passed beside it and come back as
    // `opened` and `then`. The flag is set before the callback runs, so the popup already knows
    // how it was opened.
    PopupRoot::Instance().Open<Popup>({[](Popup& popup, bool opened, const Callback<>& then) {
                                           popup.MarkOpenedByManager(opened);
                                           then();
                                       },
                                       byManager, std::move(onOpened)},
                                      true);
}

} // namespace

// A card

void DailyRewardUI::Show(std::shared_ptr<DailyRewards::IDailyReward> reward, ITooltipRoot* tooltip)
{
    // Must come first, since ShowsTile and Refresh below both read Reward.
    Reward = std::move(reward);
    DayText->ChangeValues(Reward->Day);
    TileRoot->SetActive(ShowsTile());
    if (ShowsTile()) {
        RewardItemUI::Show(Reward->GetFirstReward(), tooltip, Reward->GetFirstRewardAmount());
    }
    Refresh();
}

bool DailyRewardUI::ShowsTile() const
{
    return Reward->GetFirstReward() != nullptr;
}

// Goes by the amount, where the calendar's card asks whether there is a first reward at all.
bool FirstWeekDailyRewardUI::ShowsTile() const
{
    return Reward->GetFirstRewardAmount() > 0;
}

int DailyRewardUI::CurrentDay() const
{
    return DailyRewardsManager::Instance().CurrentDay();
}

int FirstWeekDailyRewardUI::CurrentDay() const
{
    return DailyRewardsManager::Instance().CurrentFirstWeekDay();
}

void DailyRewardUI::Refresh()
{
    ClaimedCheckMark->SetActive(Reward->IsCollected);
    const int amount = Reward->GetFirstRewardAmount();
    // A single item shows no number: an amount of 1 hides the count, and 5 shows "5".
    Count->GetObject().SetActive(amount > 1);
    Count->SetText(std::to_string(amount));
    const int level = Reward->GetFirstRewardLevel();
    ShowLevelOf(level);
    // The highlight lies behind everything else.
    Frame->GetObject().SetAsFirstSibling();
    // Moved after the frame, because where two nodes share a parent the last one sent to first
    // place lies lowest.
    CurrentReward->GetObject().SetAsFirstSibling();

    // The day number decides here, not the time left: with LastDayClaimed at 3, the card of day 4
    // is highlighted unless it is already collected.
    const bool isDue = Reward->Day == CurrentDay() && !Reward->IsCollected;
    CurrentReward->SetActive(isDue);
    if (!isDue) {
        Animation.Kill();
    } else if (!Animation.IsActive()) {
        // A refresh leaves a running fade alone, so that the glow does not jump back every second.
        CurrentReward->SetAlpha(1);
        // With the default values the alpha goes from 1 to 0.35 in 0.8 seconds and back in another
        // 0.8, until Kill ends it.
        Animation = Tweens::Fade(*CurrentReward, AlphaTarget, AnimationDuration)
                        .SetEase(FadeCurve)
                        .SetLoops(Tween::Forever, LoopType::Yoyo);
    }
}

bool DailyRewardUI::IsReadyToClaim() const
{
    return Reward && Reward->IsReadyForClaiming();
}

// Gives an empty Ref when the list has no entry for the rarity, so callers test the result before
// they use it.
Ref<SceneObject> DailyRewardUI::FindEffect(const RarityParticleSystemDictionary& effects, GameData::RarityType rarity)
{
    const auto found = std::ranges::find(effects, rarity, &RarityParticleSystemDictionary::value_type::first);
    return found == effects.end() ? Ref<SceneObject>() : found->second;
}

// Plays the claim in three steps. With the default delays the slot moves at once, the rarity's
// glow and the sound follow after 0.25 seconds, and the check mark's tweens after 0.6. Both delays
// count from the click, not from each other.
void DailyRewardUI::OnClaim()
{
    StartTween(SlotAnimation);
    TimerListeners.push_back(Timer::After(*this, ParticleDelay, [this] {
        if (const Ref<SceneObject> effect = FindEffect(RarityParticleSystems, Reward->GetFirstRewardRarity())) {
            effect->SetActive(true);
        }
        AudioManager::Instance().PlaySfx(Reward->GetClaimSfx());
    }));
    TimerListeners.push_back(Timer::After(*this, CheckmarkAnimationDelay, [this] {
        // Comes before the tweens, because it switches on ClaimedCheckMark, the parent of the
        // shade and the check that they animate.
        Refresh();
        StartTween(BlockerFadeAnimation);
        StartTween(CheckmarkAnimation);
    }));
}

// OnClaim lights a glow but does not put it out, so this does. A card enabled again would
// otherwise still show it.
void DailyRewardUI::StopEffects()
{
    for (const auto& [rarity, effect] : RarityParticleSystems) {
        if (effect) {
            effect->SetActive(false);
        }
    }
    Animation.Kill();
}

void DailyRewardUI::OnDisabled()
{
    StopEffects();
}

void DailyRewardUI::OnDestroyed()
{
    // The pending callbacks use this card and its Reward, so they go with it.
    TimerListeners.clear();
    Animation.Kill();
}

// Needs Show to have run, since the rarity and the class come from Reward.
void FirstWeekDailyRewardUI::SetupHeroReward()
{
    const GameData::RarityType rarity = Reward->GetFirstRewardRarity();
    const auto& defaults = GameSettingsHolder::Instance().HeroDefaults;
    LoadInto(*Border, defaults.BigBorderAddresses[rarity]);
    LoadInto(*LevelBg, defaults.LevelBgAddresses[rarity]);
    LoadInto(*HeroBackground, defaults.RarityBackgroundMaterials[rarity]);
    // The cast holds because a first-week card gets its day from the manager's Week, whose entries
    // are all FirstWeekDailyReward.
    const auto hero = std::static_pointer_cast<DailyRewards::FirstWeekDailyReward>(Reward);
    if (PictureAddress icon; defaults.ClassIcons.TryGetValue(hero->GetFirstRewardClass(), icon)) {
        LoadInto(*TypeIcon, icon);
    }
    // This glow is timed from the card's setup, not from a claim, so it lights shortly after the
    // popup opens.
    LastRewardTimer = Timer::After(*this, ParticleDelay, [this, rarity] {
        if (const Ref<SceneObject> effect = FindEffect(LastRewardAnimation, rarity)) {
            effect->SetActive(true);
        }
    });
}

// The calendar

DailyRewardsManager& DailyRewardsPopup::RewardsManager()
{
    return DailyRewardsManager::Instance();
}

void DailyRewardsPopup::OpenAtLogin(Callback<> onOpened)
{
    OpenPopup<DailyRewardsPopup>(true, std::move(onOpened));
}

void DailyRewardsPopup::Open()
{
    OpenPopup<DailyRewardsPopup>(false, {});
}

void FirstWeekDailyRewardsPopup::OpenAtLogin(Callback<> onOpened)
{
    OpenPopup<FirstWeekDailyRewardsPopup>(true, std::move(onOpened));
}

void FirstWeekDailyRewardsPopup::Open()
{
    OpenPopup<FirstWeekDailyRewardsPopup>(false, {});
}

// The order matters: the first week's UpdateButton may refresh the cards and look for the
// claimable one, so they must be spawned before it. The lists are emptied first so that a repeated
// Init does not keep cards of the last one.
void DailyRewardsPopup::Init()
{
    BottomBarPopupUI::Init();
    Rewards.clear();
    CurrentDayReward = {};
    SpawnCards();
    UpdateButton();
    StartRefreshes();
}

void DailyRewardsPopup::SpawnCards()
{
    const Template<DailyRewardUI> card = Template<DailyRewardUI>::Own();
    for (const auto& day : RewardsManager().GetCurrentMonthRewards()) {
        AddCard(card, day);
    }
}

void DailyRewardsPopup::AddCard(const Template<DailyRewardUI>& card, std::shared_ptr<DailyRewards::IDailyReward> day)
{
    Ref<DailyRewardUI> spawned = card.Instantiate(CardSpawnRoot.Get());
    spawned->GetObject().SetName("Day" + std::to_string(day->Day));
    // `day` is moved away here, so its number has to be read for the name above.
    spawned->Show(std::move(day), this);
    if (spawned->IsReadyToClaim()) {
        CurrentDayReward = spawned;
    }
    // Cards stay in the order of their days. The first week relies on this when it takes the back
    // of the list as the hero's card.
    Rewards.push_back(spawned);
}

void DailyRewardsPopup::StartRefreshes()
{
    RefreshListener = Bus::Subscribe<Events::OnDailyRewardsRefresh>(*this, &DailyRewardsPopup::OnDailyRewardsRefreshed);
    // Unscaled time keeps the countdown running when game time is slowed or stopped.
    RefreshTickDisposable = Timer::Every(*this, RefreshInterval, &DailyRewardsPopup::RefreshTick, TimeMode::Unscaled);
}

void DailyRewardsPopup::OnDailyRewardsRefreshed()
{
    RefreshRewards();
}

void DailyRewardsPopup::RefreshTick()
{
    UpdateButton();
}

void DailyRewardsPopup::MarkOpenedByManager(bool opened)
{
    wasOpenedByManager = opened;
}

void DailyRewardsPopup::Show()
{
    BottomBarPopupUI::Show();
    Bus::Publish(Events::ShowResourceBar{false});
}

// `forceClose` has no effect here: the base is always given false, and the result is always true.
bool DailyRewardsPopup::Hide(bool /*forceClose*/)
{
    BottomBarPopupUI::Hide(false);
    Bus::Publish(Events::ShowResourceBar{true});
    // Reads the flag and clears it in one step, so a second Hide does not bring up the reminder
    // again. A popup opened through Open never sets it.
    if (std::exchange(wasOpenedByManager, false)) {
        IAP::IAPManager::Instance().OfferReminder.ShowReminderChecked(true);
    }
    return true;
}

void DailyRewardsPopup::CleanUp()
{
    RefreshListener.Dispose();
    RefreshTickDisposable.Dispose();
}

void DailyRewardsPopup::OnDestroyed()
{
    CleanUp();
}

// This and the next two methods are the track's answers to the shared button and click code, which
// does not know which track it serves.
bool DailyRewardsPopup::CanClaim() const
{
    return RewardsManager().CanClaimReward();
}

double DailyRewardsPopup::GetTimeLeft() const
{
    return RewardsManager().DailyRewardsTimeLeft();
}

bool DailyRewardsPopup::TryClaim()
{
    return RewardsManager().TryClaimimgCurrentDayReward();
}

void DailyRewardsPopup::UpdateButton()
{
    const bool claimable = CanClaim();
    ClaimButton->SetInteractable(claimable);
    const auto& keys = GameSettingsHolder::Instance().LocalizationKeys;
    // The time left is 0 or less once a day is due, so it is held at zero: -5 seconds is formatted
    // as 0.
    const std::string timeLeft =
        StringFormat::GetTime(TimeSpan::FromSeconds(std::max(0.0, GetTimeLeft())), true, false, 99);
    ClaimButtonText->ChangeKeyAndValues(claimable ? keys.ReadyToBeClaimedKey : keys.NotReadyToBeClaimedKey, timeLeft);
}

void DailyRewardsPopup::ClaimButtonClicked()
{
    // The manager has the last word, since the button's state is set by the tick and can be up to
    // a second old.
    if (!TryClaim()) {
        return;
    }
    // The day due may have no card, as the first week's last day has none once its hero is owned.
    ShowClaimAnimation();
    // Must follow the animation: it empties CurrentDayReward and looks again for a card that is
    // ready, so the claimed card would be lost to ShowClaimAnimation.
    RefreshRewards();
    UpdateButton();
}

void DailyRewardsPopup::ShowClaimAnimation()
{
    if (CurrentDayReward) {
        CurrentDayReward->OnClaim();
    }
}

void DailyRewardsPopup::RefreshRewards()
{
    CurrentDayReward = {};
    for (const Ref<DailyRewardUI>& card : Rewards) {
        card->Refresh();
        if (card->IsReadyToClaim()) {
            CurrentDayReward = card;
        }
    }
}

// The first week

void FirstWeekDailyRewardsPopup::SpawnCards()
{
    DailyRewardsManager& manager = RewardsManager();
    // Runs before any card is made, so that after a broken streak the cards show the week from its
    // first day.
    manager.FirstWeekRewardLimit();
    manager.GetFirstWeekRewardHeroes();
    RewardSeparators.clear();
    const auto& days = manager.GetFirstWeekRewards();
    // Also guards days.back() below, which needs at least one day.
    if (days.empty()) {
        return;
    }
    // Each separator leads to the card after it, so a last day without a card has none.
    const Template<> separator = Resource::Load<SceneObject>(RewardSeparatorAddress);
    // The first card gets no separator before it, so seven cards make six separators, and six
    // cards make five.
    const auto addSeparator = [this, &separator] {
        if (!Rewards.empty()) {
            RewardSeparators.push_back(separator.Build().Spawn(CardSpawnRoot.Get()));
        }
    };
    const Template<DailyRewardUI> card = Template<FirstWeekDailyRewardUI>::Own();
    // Stops before the last day, which has its own card below. With a single day the loop does not
    // run.
    for (std::size_t index = 0; index + 1 < days.size(); ++index) {
        addSeparator();
        AddCard(card, days[index]);
    }
    const auto& last = days.back();
    if (!last->AggregatedDailyReward.Rewards.empty()) {
        addSeparator();
        AddCard(Resource::Load<FirstWeekDailyRewardUI>(HeroRewardAddress), last);
        // The cast holds because AddCard has just put a card of this type at the back, and its
        // Show has set the Reward that the setup reads.
        static_cast<FirstWeekDailyRewardUI&>(*Rewards.back()).SetupHeroReward();
    }
}

void FirstWeekDailyRewardsPopup::UpdateButton()
{
    // A streak that breaks while the popup is open starts the week again at once, as opening it anew would: otherwise
    // the claim stayed greyed, its time run out, over a first day that can be claimed.
    RewardsManager().FirstWeekRewardLimit();
    // Finds the card of a day that came due since the last tick, so that CurrentDayReward is set
    // before the player can click.
    if (CanClaim()) {
        RefreshRewards();
    }
    DailyRewardsPopup::UpdateButton();
}

bool FirstWeekDailyRewardsPopup::CanClaim() const
{
    return RewardsManager().CanClaimFirstWeekReward();
}

double FirstWeekDailyRewardsPopup::GetTimeLeft() const
{
    return RewardsManager().FirstWeekRewardTimeLeft();
}

bool FirstWeekDailyRewardsPopup::TryClaim()
{
    return RewardsManager().TryClaimingFirstWeekDayReward();
}

} // namespace Qel::UI
