// Shows, one thing after another, what a chest has given: the closed chest drops in, a tap opens it, each tap shows
// the next reward, and a summary lists them all beside the open chest. Skip goes straight to the summary. Everything
// was granted before the popup opened, so closing it early loses nothing.
#pragma once

#include "engine/ui/pointer_handlers.h"
#include "foundation/ordered_map.h"
#include "foundation/owner.h"
#include "game/core/audio/sfx_type.h"
#include "game/economy/currency_type.h"
#include "game/events/hero_events.h"
#include "game/ui/popups/base_popup_ui.h"
#include "game/ui/popups/popup_init.h"
#include "game/ui/widgets/tooltip_root.h"

#include <memory>
#include <string>
#include <vector>

namespace Qel::GameData {
struct LootboxData;
}
namespace Qel::Localization {
class LocalizedText;
}
namespace Qel {
class GridLayout;
class RectTransform;
class Skeleton;
} // namespace Qel

namespace Qel::UI {

class LootboxContentUI;
class LootboxRewardEntryUI;
class ShopLootboxUI;

/// Plays a chest's rig: closed, with a shake now and then, until it is opened; then open, with a bounce for each
/// reward.
class LootboxAnimationController : public Component {
public:
    bool RequiresAppearAnimation = false;
    bool ShowIdleAnimation = true;
    bool ShowIdleSparkle = false;
    /// In seconds.
    float MaxTimeBetweenIdleAnimation = 15;
    float MinTimeBetweenIdleAnimation = 5;

    static constexpr std::string_view Appear = "Appear";
    static constexpr std::string_view Closed = "IdleClosed2";
    static constexpr std::string_view ClosedSparkle = "04 IdleClosedSparkle";
    static constexpr std::string_view Open = "Open";
    static constexpr std::string_view IdleOpen = "IdleOpened";
    static constexpr std::string_view NextReward = "NextReward";

    /// The store's card whose chest this is; none in the opening popup.
    Ref<UI::ShopLootboxUI> ShopLootboxUI;

    /// A chest of the store shakes with a sound while its card is in view.
    void Init(UI::ShopLootboxUI& shopLootboxUI);
    /// Applied once the rig is there, if it is not yet.
    void SetSkin(std::string_view skin);
    void PlayAnimation(std::string_view name, bool isLooping);
    void IdleClosed();
    void ShowAppear() { PlayAnimation(Appear, false); }
    void ShowOpen() { PlayAnimation(Open, false); }
    void ShowIdleOpen() { PlayAnimation(IdleOpen, true); }
    void ShowNextReward() { PlayAnimation(NextReward, false); }

    std::string_view ClosedIdle() const { return ShowIdleSparkle ? ClosedSparkle : Closed; }
    Skeleton* GetSkeleton() const;

    void OnCreated() override;
    void Start() override;

private:
    void OnAnimationComplete(const std::string& name);
    void WakeUp();
    bool IsInViewInTheStore() const;

    Subscription closedAnimationTimer;
    Subscription CompletedListener;
    std::string skinToSet;
    bool initialAnimationSet = false;
};

class LootboxOpenSequencePopup : public BasePopupUI, public StandardTooltipRoot {
public:
    static constexpr std::string_view Address = "UI/IAPShop/LootboxOpenSequencePopup";
    /// The step after which the automatic step shows the first reward.
    static constexpr float AutoContinueDelay = 2;

    Ref<SceneObject> SequenceStart;
    Ref<LootboxRewardEntryUI> RewardEntry;
    Ref<LootboxAnimationController> LootboxIconStart;
    Ref<Localization::LocalizedText> TapToContinueText;
    std::string TapToOpenLocalizationKey;
    std::string TapToContinueLocalizationKey;
    /// In seconds.
    float DelayToDropSFX = 0.25f;
    float DelayToOpenSFX = 0.75f;
    Ref<SceneObject> SequenceEnd;
    Ref<SceneObject> RewardsParent;
    Ref<GridLayout> SummaryContentLayout;
    Ref<LootboxAnimationController> LootboxIconEnd;
    Ref<SceneObject> SkipButton;
    /// What the chest can hold, behind a button while it is closed.
    Ref<LootboxContentUI> ContentPanel;
    Ref<SceneObject> ContentButton;
    float DelayBetweenEntries = 0.25f;
    /// The summary stands beside the open chest, or in the middle when no chest is shown: where its grid hangs
    /// from the screen's centre, how large the grid is and how many columns it may take.
    Ref<RectTransform> SummaryTransform;
    Vec2 SummarySidePos{0};
    Vec2 SummaryCenterPos{0};
    Ref<RectTransform> SummaryContentTransform;
    Vec2 SummarySideSize{0};
    Vec2 SummaryCenterSize{0};
    int SummaryContentSideMaxColumns = 3;
    int SummaryContentCenterMaxColumns = 5;

    /// Opens over the top popup without hiding it. Then `onCreate`, when given, runs on the popup.
    static void Create(std::shared_ptr<GameData::LootboxData> lootbox,
                       const OrderedMap<Currency::CurrencyType, int>& grantedResources,
                       const std::vector<Events::ItemAcquired>& grantedItems,
                       const std::vector<Events::HeroAcquired>& grantedHeroes, bool showLootboxGraphic,
                       PopupInit<LootboxOpenSequencePopup> onCreate, SfxType sfxType);

    void Init(std::shared_ptr<GameData::LootboxData> lootbox, OrderedMap<Currency::CurrencyType, int> resources,
              std::vector<Events::ItemAcquired> items, std::vector<Events::HeroAcquired> heroes, SfxType openSfxType,
              bool showLootboxGraphic);
    using BasePopupUI::Init;

    /// The tap anywhere.
    /// With the contents shown, a tap beside them only puts them away.
    void OnContinueClicked();
    void OnSkipClicked();
    void ToggleContents();

    SfxType GetDropSfxType() const { return DropSfxType; }
    /// The entries of the summary, in their order.
    std::vector<Ref<LootboxRewardEntryUI>> GetSummaryEntries() const;

    void ShowTooltipMultiple(const TooltipSources& tooltipsData, SceneObject& target) override;

    void Start() override;

    /// The order in which currencies are shown, which is the order in which a chest rolls them.
    static const std::vector<Currency::CurrencyType>& CurrencyOrder();

private:
    static constexpr int OpeningStep = 1;
    static constexpr int FirstCurrencyStep = 2;
    static constexpr int ItemStep = 11;
    static constexpr int HeroStep = 12;
    static constexpr int SummaryStep = 13;

    void ShowStep();
    bool ShowResource(Currency::CurrencyType type, bool playSfx);
    bool ShowItem(bool playSfx);
    bool ShowHero(bool playSfx);
    LootboxRewardEntryUI& AddSummaryEntry();
    void PresentEntry(bool playSfx);
    void ShowSummary();

    int currentStepIndex = 0;
    std::size_t itemsShown = 0;
    std::size_t heroesShown = 0;
    SfxType OpenSfxType = SfxType::None;
    SfxType DropSfxType = SfxType::None;
    std::shared_ptr<GameData::LootboxData> lootbox;
    OrderedMap<Currency::CurrencyType, int> grantedResources;
    std::vector<Events::ItemAcquired> grantedItems;
    std::vector<Events::HeroAcquired> grantedHeroes;
    Subscription autoContinueListener;
    Subscription OpenSfxTimer;
    bool lootboxGraphicShown = true;
};

Node BuildTemplate(LootboxOpenSequencePopup& popup);

} // namespace Qel::UI
