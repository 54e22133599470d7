/*
 * Drives the chest's rig and leads the player through the rewards one at a time. Create opens the
 * popup and Init stores the rewards and calls ShowStep; from then on currentStepIndex decides what
 * the next ShowStep does, whether a tap, the timer or Skip leads to it. A reward goes two ways at
 * once: into the one large entry, which is reused, and into a new tile under the still hidden
 * summary, so the summary is complete when it appears. The rig's controller returns to a resting
 * pose by itself when a one-shot animation ends.
 */
#include "game/economy/rewards/lootbox_open_sequence_popup.h"

#include "engine/motion/skeleton.h"
#include "engine/scene/template.h"
#include "engine/ui/layout_group.h"
#include "foundation/random.h"
#include "foundation/timer.h"
#include "game/core/audio/audio_manager.h"
#include "game/core/localization/localized_text.h"
#include "game/economy/rewards/lootbox_content_ui.h"
#include "game/economy/rewards/lootbox_reward_entry_ui.h"
#include "game/gamedata/lootbox_data.h"
#include "game/heroes/hero/hero_manager.h"
#include "game/store/shop_entry_ui.h"
#include "game/store/shop_ui.h"
#include "game/ui/popups/popup_root.h"

#include <algorithm>
#include <stdexcept>

namespace Qel::UI {

using Audio::AudioManager;
using Currency::CurrencyType;

// The chest

Skeleton* LootboxAnimationController::GetSkeleton() const
{
    return GetComponent<Skeleton>();
}

void LootboxAnimationController::OnCreated()
{
    if (Skeleton* skeleton = GetSkeleton()) {
        CompletedListener = skeleton->Completed.Subscribe(*this, &LootboxAnimationController::OnAnimationComplete);
    }
}

void LootboxAnimationController::Start()
{
    // An animation asked for earlier wins. PlayAnimation sets this flag, so the summary's chest,
    // told to stand open as soon as its parent is activated, is not thrown back to closed here.
    if (!initialAnimationSet) {
        if (RequiresAppearAnimation) {
            ShowAppear();
        } else {
            IdleClosed();
        }
    }
    if (!skinToSet.empty()) {
        // The exchange hands over a temporary that lives until the call ends. Passing skinToSet
        // itself would give SetSkin a view of the very string it clears before it uses the view.
        SetSkin(std::exchange(skinToSet, {}));
    }
}

void LootboxAnimationController::SetSkin(std::string_view skin)
{
    Skeleton* skeleton = GetSkeleton();
    if (!skeleton || !IsActiveAndEnabled()) {
        // Kept for Start. The summary's chest takes this path, since the popup's Init sets its
        // skin while SequenceEnd is still inactive.
        skinToSet = skin;
        return;
    }
    skinToSet.clear();
    skeleton->SetSkin(skin);
}

// Needs the skeleton to be there, unlike SetSkin, which can wait for it.
void LootboxAnimationController::PlayAnimation(std::string_view name, bool isLooping)
{
    initialAnimationSet = true;
    // A wake-up still pending from IdleClosed would otherwise go off during the new animation.
    closedAnimationTimer.Dispose();
    Skeleton& skeleton = *GetSkeleton();
    skeleton.ClearTracks();
    skeleton.SetAnimation(0, name, isLooping);
    // IdleClosed leaves the rig frozen at 0, so without this the new animation would not move.
    skeleton.TimeScale = 1;
}

// Loads the shake but holds it still with a TimeScale of 0, which serves as the resting pose.
// WakeUp lets it run after a random pause, 5 to 15 seconds by default, and its completion leads
// back here, so the cycle repeats until PlayAnimation breaks it.
void LootboxAnimationController::IdleClosed()
{
    Skeleton& skeleton = *GetSkeleton();
    skeleton.ClearTracks();
    skeleton.SetAnimation(0, ClosedIdle(), false);
    skeleton.TimeScale = 0;
    closedAnimationTimer.Dispose();
    if (ShowIdleAnimation) {
        const float pause = Random::Shared().Range(MinTimeBetweenIdleAnimation, MaxTimeBetweenIdleAnimation);
        closedAnimationTimer = Timer::After(*this, pause, [this] { WakeUp(); });
    }
}

void LootboxAnimationController::Init(UI::ShopLootboxUI& shopLootboxUI)
{
    ShopLootboxUI = shopLootboxUI;
}

void LootboxAnimationController::WakeUp()
{
    GetSkeleton()->TimeScale = 1;
    // Without a store card, as in the opening popup, the chest shakes silently.
    if (IsInViewInTheStore()) {
        AudioManager::Instance().PlaySfx(SfxType::LootboxIdleInIAP);
    }
}

bool LootboxAnimationController::IsInViewInTheStore() const
{
    // The store hides the cards of the tabs that are not chosen.
    return ShopLootboxUI && ShopLootboxUI->IsActiveAndEnabled() && PopupRoot::Instance().IsShown<ShopUI>();
}

void LootboxAnimationController::OnAnimationComplete(const std::string& name)
{
    // IdleOpen has no branch: it loops, and stays until something else is played.
    if (name == ClosedIdle() || name == Appear) {
        IdleClosed();
    } else if (name == Open || name == NextReward) {
        ShowIdleOpen();
    }
}

// The popup

const std::vector<CurrencyType>& LootboxOpenSequencePopup::CurrencyOrder()
{
    using enum CurrencyType;
    // The step numbers depend on the length of this list. Nine currencies fill steps 2 to 10, so
    // LegendaryDust at index 8 is step 10 and ItemStep is 11. When a currency is added or removed,
    // ItemStep, HeroStep and SummaryStep must shift with it.
    static const std::vector<CurrencyType> order{Food,       Materials, Premium,  Trophies,     TrainingSupplies,
                                                 CommonDust, RareDust,  EpicDust, LegendaryDust};
    return order;
}

void LootboxOpenSequencePopup::Create(std::shared_ptr<GameData::LootboxData> lootbox,
                                      const OrderedMap<CurrencyType, int>& grantedResources,
                                      const std::vector<Events::ItemAcquired>& grantedItems,
                                      const std::vector<Events::HeroAcquired>& grantedHeroes, bool showLootboxGraphic,
                                      PopupInit<LootboxOpenSequencePopup> onCreate, SfxType sfxType)
{
    PopupRoot::Instance().Open<LootboxOpenSequencePopup>(
        {[](LootboxOpenSequencePopup& popup, std::shared_ptr<GameData::LootboxData> chest,
            OrderedMap<CurrencyType, int> resources, std::vector<Events::ItemAcquired> items,
            std::vector<Events::HeroAcquired> heroes, bool graphic, PopupInit<LootboxOpenSequencePopup> then,
            SfxType sound) {
             popup.Init(std::move(chest), std::move(resources), std::move(items), std::move(heroes), sound, graphic);
             // Runs after Init, so the callback finds the popup filled and its first step showing.
             then(popup);
         },
         std::move(lootbox), grantedResources, grantedItems, grantedHeroes, showLootboxGraphic, std::move(onCreate),
         sfxType});
}

// The chest must not be null even when no chest is drawn, because the skins and the contents panel
// are read from it either way.
void LootboxOpenSequencePopup::Init(std::shared_ptr<GameData::LootboxData> chest,
                                    OrderedMap<CurrencyType, int> resources, std::vector<Events::ItemAcquired> items,
                                    std::vector<Events::HeroAcquired> heroes, SfxType openSfxType,
                                    bool showLootboxGraphic)
{
    lootbox = std::move(chest);
    grantedResources = std::move(resources);
    grantedItems = std::move(items);
    grantedHeroes = std::move(heroes);
    lootboxGraphicShown = showLootboxGraphic;
    LootboxIconStart->SetSkin(lootbox->Icon);
    LootboxIconEnd->SetSkin(lootbox->Icon);
    OpenSfxType = openSfxType;
    // Only the opening sound is passed in, and the drop sound is matched to it. Whatever is
    // neither the ad's nor the daily chest's gets the epic drop.
    switch (openSfxType) {
    case SfxType::LootboxOpenAd:
        DropSfxType = SfxType::LootboxDropAd;
        break;
    case SfxType::LootboxOpenDaily:
        DropSfxType = SfxType::LootboxDropDaily;
        break;
    default:
        DropSfxType = SfxType::LootboxDropEpic;
        break;
    }
    if (!lootboxGraphicShown) {
        LootboxIconStart->SetActive(false);
        LootboxIconEnd->SetActive(false);
    }
    RewardEntry->SetTooltipRoot(Ref<ITooltipRoot>(this));
    const LootboxContentUI::RollInfos listed = LootboxContentUI::ListItems(*lootbox);
    ContentPanel->Init(LootboxContentUI::DescribeLootbox(*lootbox), &listed);
    ContentButton->SetActive(lootboxGraphicShown);
    // Shows step 0 and leaves the index at OpeningStep, so the first tap opens the chest.
    ShowStep();
}

void LootboxOpenSequencePopup::ToggleContents()
{
    ContentPanel->SetActive(!ContentPanel->IsActive());
}

void LootboxOpenSequencePopup::OnContinueClicked()
{
    if (ContentPanel->IsActive()) {
        ContentPanel->SetActive(false);
        return;
    }
    ShowStep();
}

void LootboxOpenSequencePopup::Start()
{
    // DropSfxType is read when the timer fires, not now, so it is enough that Init has run by
    // then.
    OpenSfxTimer = Timer::After(*this, DelayToDropSFX, [this] { AudioManager::Instance().PlaySfx(DropSfxType); });
}

// Shows the step at currentStepIndex and passes over the empty ones within the same call. With
// some Food and one item granted, step 2 shows the Food; the next call runs through steps 3 to 10
// without stopping and shows the item at 11; the one after finds no more items and no heroes and
// reaches the summary at 13; the last finds 14 and closes.
void LootboxOpenSequencePopup::ShowStep()
{
    // A tap during the opening takes the place of the automatic step. Left running, the timer
    // would advance a second time and cut the first reward short.
    autoContinueListener.Dispose();
    const int step = currentStepIndex;
    if (step == 0) {
        currentStepIndex = OpeningStep;
        SequenceStart->SetActive(true);
        SequenceEnd->SetActive(false);
        RewardEntry->GetObject().SetActive(false);
        TapToContinueText->ChangeKey(TapToOpenLocalizationKey);
        return;
    }
    if (step == OpeningStep) {
        currentStepIndex = FirstCurrencyStep;
        ContentButton->SetActive(false);
        ContentPanel->SetActive(false);
        if (lootboxGraphicShown) {
            TapToContinueText->ChangeKey(TapToContinueLocalizationKey);
            LootboxIconStart->ShowOpen();
            OpenSfxTimer =
                Timer::After(*this, DelayToOpenSFX, [this] { AudioManager::Instance().PlaySfx(OpenSfxType); });
            autoContinueListener = Timer::After(*this, AutoContinueDelay, [this] { ShowStep(); });
            return;
        }
        ShowStep();
        return;
    }
    if (step >= FirstCurrencyStep && step < ItemStep) {
        // Advanced before showing, because the call below for an ungranted currency would
        // otherwise repeat this step without end.
        currentStepIndex = step + 1;
        if (!ShowResource(CurrencyOrder()[static_cast<std::size_t>(step - FirstCurrencyStep)], true)) {
            ShowStep();
        }
        return;
    }
    if (step == ItemStep) {
        // The index stays at ItemStep while items remain, so each call shows one more. It moves on
        // only when ShowItem has nothing left; heroes work the same way.
        if (!ShowItem(true)) {
            currentStepIndex = HeroStep;
            ShowStep();
        }
        return;
    }
    if (step == HeroStep) {
        if (!ShowHero(true)) {
            currentStepIndex = SummaryStep;
            ShowStep();
        }
        return;
    }
    if (step == SummaryStep) {
        currentStepIndex = SummaryStep + 1;
        ShowSummary();
        return;
    }
    PopupRoot::Instance().MoveToStackTop(*this);
    Close();
}

LootboxRewardEntryUI& LootboxOpenSequencePopup::AddSummaryEntry()
{
    LootboxRewardEntryUI& copy = *Template<LootboxRewardEntryUI>::Own().Instantiate(RewardsParent);
    copy.SetTooltipRoot(Ref<ITooltipRoot>(this));
    return copy;
}

// Call it after the entry was given its reward: Animate picks the sound from what was set, and
// setting a reward clears the previous sound.
void LootboxOpenSequencePopup::PresentEntry(bool playSfx)
{
    RewardEntry->GetObject().SetActive(true);
    RewardEntry->Animate(0.01f, false, playSfx);
    if (lootboxGraphicShown) {
        LootboxIconStart->ShowNextReward();
    }
}

bool LootboxOpenSequencePopup::ShowResource(CurrencyType type, bool playSfx)
{
    const int* amount = grantedResources.Find(type);
    // Neither a missing currency nor an amount below 1 gets a tile, and false tells ShowStep to go
    // on.
    if (!amount || *amount < 1) {
        return false;
    }
    RewardEntry->SetResource(type, *amount);
    PresentEntry(playSfx);
    AddSummaryEntry().SetResource(type, *amount);
    return true;
}

bool LootboxOpenSequencePopup::ShowItem(bool playSfx)
{
    // itemsShown is shared by the taps and Skip, so Skip carries on after the last item seen and
    // none is listed twice.
    if (itemsShown == grantedItems.size()) {
        return false;
    }
    const Events::ItemAcquired& item = grantedItems[itemsShown];
    RewardEntry->SetItemLarge(item.Item);
    PresentEntry(playSfx);
    AddSummaryEntry().SetItem(item);
    ++itemsShown;
    return true;
}

bool LootboxOpenSequencePopup::ShowHero(bool playSfx)
{
    if (heroesShown == grantedHeroes.size()) {
        return false;
    }
    const auto hero = Hero::HeroManager::Instance().GetHeroInstance(grantedHeroes[heroesShown].HeroId);
    RewardEntry->SetHeroLarge(hero);
    PresentEntry(playSfx);
    AddSummaryEntry().SetHeroSmall(hero);
    ++heroesShown;
    return true;
}

void LootboxOpenSequencePopup::ShowSummary()
{
    SequenceStart->SetActive(false);
    SequenceEnd->SetActive(true);
    SkipButton->SetActive(false);
    ContentButton->SetActive(false);
    ContentPanel->SetActive(false);
    // The tiles were added as the rewards were shown, so only their number is needed here. Beside
    // the chest, two rewards give 2 columns and seven give 3; with none the clamp still gives 1,
    // never a grid of zero columns.
    const auto entries = GetSummaryEntries();
    // No more columns than rewards, so that a short row stands where a full one would.
    const auto columns = [&](int most) { return std::clamp(static_cast<int>(entries.size()), 1, most); };
    if (lootboxGraphicShown) {
        SummaryTransform->SetAnchoredPosition(SummarySidePos);
        SummaryContentLayout->SetColumnCount(columns(SummaryContentSideMaxColumns));
        // Close to the chest, however few the rewards.
        SummaryContentLayout->SetAlignment(Align::Left);
        SummaryContentTransform->SetSizeDelta(SummarySideSize);
        LootboxIconEnd->ShowIdleOpen();
    } else {
        SummaryTransform->SetAnchoredPosition(SummaryCenterPos);
        SummaryContentLayout->SetColumnCount(columns(SummaryContentCenterMaxColumns));
        SummaryContentLayout->SetAlignment(Align::Center);
        SummaryContentTransform->SetSizeDelta(SummaryCenterSize);
    }
    for (std::size_t i = 0; i < entries.size(); ++i) {
        // With the default of 0.25 the first tile appears at once and the third after half a
        // second.
        entries[i]->Animate(DelayBetweenEntries * static_cast<float>(i), true, true);
    }
}

std::vector<Ref<LootboxRewardEntryUI>> LootboxOpenSequencePopup::GetSummaryEntries() const
{
    std::vector<Ref<LootboxRewardEntryUI>> entries;
    for (const auto& child : RewardsParent->GetChildren()) {
        if (auto* entry = child->GetComponent<LootboxRewardEntryUI>()) {
            entries.emplace_back(*entry);
        }
    }
    return entries;
}

void LootboxOpenSequencePopup::OnSkipClicked()
{
    const auto& order = CurrencyOrder();
    for (std::size_t k = 0; k < order.size(); ++k) {
        // The index names the next step, so only currencies not yet shown are added. After
        // Premium, step 4, the index is 5: Premium fails 5 <= 4, while Trophies passes 5 <= 5.
        if (currentStepIndex <= static_cast<int>(k) + FirstCurrencyStep) {
            ShowResource(order[k], false);
        }
    }
    while (ShowItem(false)) {
    }
    while (ShowHero(false)) {
    }
    // Going through ShowStep also drops a pending automatic step. Left alone, that would find the
    // index at 14 and close the popup soon after the summary appeared.
    currentStepIndex = SummaryStep;
    ShowStep();
}

void LootboxOpenSequencePopup::ShowTooltipMultiple(const TooltipSources&, SceneObject&)
{
    throw std::logic_error("A chest's rewards show one tooltip at a time");
}

} // namespace Qel::UI
