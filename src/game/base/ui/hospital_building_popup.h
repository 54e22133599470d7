// The screen of the hospital: its beds, the queue of the wounded, and every way of healing them sooner.
#pragma once

#include "game/base/buildings/timed_action_information.h"
#include "game/base/ui/timed_action_popup.h"
#include "game/core/named_content.h"

#include <deque>
#include <memory>
#include <vector>

namespace Qel::Base {
class HospitalBuilding;
}
namespace Qel::GameData {
struct BuildingData;
}

namespace Qel::UI {

class HospitalBuildingPopup;

/// One bed: locked, free, healing, or with a hero who is well again.
class HospitalBigHeroSlotUI : public TimedSlotCardUI {
public:
    /// The bar's text while healing, with the time left as its value.
    std::string NotCompletedHealthbarKey = "text.empty";
    std::string CompletedHealthbarKey = "building.hospital.healing.healthbar.completed";
    /// The full bar's look while the hero heals, and once the hero is well again.
    std::string HealthbarNotFilledBg = "ui/bar_fill_progress"_picture;
    std::string HealthbarFilledBg = "ui/bar_fill_gold"_picture;
    Ref<Image> Icon;
    Ref<Localization::LocalizedText> RequiresTownHallText;
    Ref<Localization::LocalizedText> RequiresHospitalText;
    std::string LockedIcon;
    std::string HeroIcon;

    /// The popup that shows the card, which it tells of every change.
    Ref<HospitalBuildingPopup> Popup;
    std::shared_ptr<Base::HospitalBuilding> HospitalBuilding;
    Base::HeroEntry HeroHealingInfo;
    std::shared_ptr<Hero::BaseHero> HeroRef;

    void Setup(Base::HeroEntry heroInfo, std::shared_ptr<Base::HospitalBuilding> building);
    void SetupUnlockedEmpty();
    /// `nextSlotBuildingData` is the first hospital that has this bed; null when none has.
    void SetupLocked(const std::shared_ptr<GameData::BuildingData>& nextSlotBuildingData, int councilLvlUnlocked);
    void SetUpWithoutHero();
    void CleanUp();
    void OnHealingStarted();
    void OnHealingDone();
    /// A hero lies in the bed, and is not well yet.
    bool IsHealingHero() const;

    void OnPremiumSkip();
    void OnClaim();

    SceneObject* GetObjectForTutorial(std::string_view stepID, std::string_view highlightID);

    void OnDisabled() override { CleanUp(); }

private:
    void HealingTick();

    int ShownSeconds = 0;
};

/// A wounded hero waiting for a bed. A tap offers to heal the hero at once, for gems.
class HospitalHeroSmallSlot : public Component {
public:
    static constexpr std::string_view Address = "UI/HospitalHeroSmallSlot";

    Ref<Text> Level;
    Ref<Image> Border;
    Ref<Image> Background;
    Ref<Image> HeroImage;
    Ref<Text> Rank;
    Ref<SceneObject> InstantButton;
    Ref<Text> PremiumCost;
    Ref<SceneObject> Healthbar;
    Ref<Text> HealthbarText;
    Ref<Image> HealthbarFill;
    /// Lifted over the blocker while it is highlighted.
    int HighlightedOrder = 0;

    std::shared_ptr<Hero::BaseHero> HeroRef;
    std::shared_ptr<Base::HospitalBuilding> HospitalBuilding;
    Ref<HospitalBuildingPopup> Popup;

    void Setup(std::shared_ptr<Hero::BaseHero> heroInfo, std::shared_ptr<Base::HospitalBuilding> hospitalBuilding);
    void ShowInstant();
    void Highlight(bool show);
    void InstantHeal();
};

Node BuildTemplate(HospitalHeroSmallSlot& slot);

class HospitalBuildingPopup : public TimedActionPopup {
public:
    static constexpr std::string_view Address = "UI/Popups/HospitalBuildingPopup";

    std::vector<Ref<HospitalBigHeroSlotUI>> ActiveSlots;
    Ref<SceneObject> QueueEmptyLabel;
    /// Over the queue's cards; where there are none it would read as the caption of the bed above it.
    Ref<SceneObject> QueueHeading;
    Ref<SceneObject> QueueContentRoot;
    Ref<SceneObject> HighlightedSlotBlocker;

    std::deque<Ref<HospitalBigHeroSlotUI>> ActiveSlotPool;
    std::shared_ptr<Base::HospitalBuilding> HospitalBuilding;
    std::vector<Ref<HospitalHeroSmallSlot>> QueueList;
    std::function<void()> UnHighlightQueueSlotAction;
    bool OpenedFromRecoveringPopup = false;

    void Setup(std::shared_ptr<Base::HospitalBuilding> hospitalBuilding, bool openedFromRecoveringPopup);
    void RefreshSetup();
    /// Sets everything up again, and the beds' ticks with it.
    void Refresh();
    void UpdateButtons();
    void UpdateAdSkipButton();
    void UpdateHealingCostPercentage();

    void WatchAdSkip();
    void PayToFinish();
    void HighlightQueueSlot(HospitalHeroSmallSlot& slot);
    void UnHighlightQueueSlot();
    void RemoveFromQueue(HospitalHeroSmallSlot& slot);
    void EmptyQueue();

    SceneObject* GetObjectForTutorial(std::string_view stepID, std::string_view highlightID) override;
    /// Also when it is back on top, because its beds stop while it is hidden.
    void Show() override;
    bool Hide(bool forceClose) override;

    void OnDestroyed() override;

private:
    void OnAdWatched(bool rewarded);
    void AddQueueCard(const std::shared_ptr<Hero::BaseHero>& hero);

    Subscription HeroAddedToHospitalListener;
};

Node BuildTemplate(HospitalBuildingPopup& popup);

} // namespace Qel::UI
