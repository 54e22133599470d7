// The screen of the training yard: a card for each hero in training, and every way of finishing sooner.
#pragma once

#include "game/base/buildings/timed_action_information.h"
#include "game/base/ui/timed_action_popup.h"

#include <memory>
#include <vector>

namespace Qel::Base {
class BuildingSlot;
class HeroTrainingBuilding;
} // namespace Qel::Base

namespace Qel::UI {

class HeroTrainingUI;

/// One place of the yard: empty, training, or trained and waiting to be claimed. Also the picture of the training
/// in the cancel question.
class HeroTrainingSlotUI : public TimedSlotCardUI {
public:
    /// The cancel button; the copy in the cancel question has none.
    Ref<SceneObject> CancelButton;

    Ref<UI::HeroTrainingUI> HeroTrainingUI;
    Base::HeroEntry HeroTrainingInfo;
    std::shared_ptr<Base::HeroTrainingBuilding> TrainingBuilding;
    Ref<Base::BuildingSlot> BuildingSlot;

    void Setup(Base::HeroEntry trainingInfo, std::shared_ptr<Base::HeroTrainingBuilding> building,
               Ref<Base::BuildingSlot> buildingSlot, Ref<UI::HeroTrainingUI> trainingBuildingPopup);
    void SetupEmpty(std::shared_ptr<Base::HeroTrainingBuilding> building, Ref<Base::BuildingSlot> buildingSlot,
                    Ref<UI::HeroTrainingUI> trainingBuildingPopup);
    void CleanUp();
    void UpdatePrice();
    void OnDoneTraining();
    /// The guide's lesson has come to the free finish of her first training, which is this card's.
    bool IsTheGuidesFreeFinish() const;

    void SlotSelect();
    void Complete();
    void OnHeroClaimed();
    void InstantFinish();
    /// Makes the entry done, for gems already paid; the card looks empty until the entry is claimed.
    void CompleteWithPremium();
    void CompleteAdWatch();
    void CancelTraining();

    bool IsTrainingHero() const;
    /// Whole seconds; 0 without an entry.
    int GetTimeRemaining() const;

    void OnDestroyed() override;

private:
    Subscription CurrencyUpdatedListener;
};

class HeroTrainingUI : public TimedActionPopup {
public:
    static constexpr std::string_view Address = "UI/Popups/HeroTrainPopup";

    std::vector<Ref<HeroTrainingSlotUI>> Slots;
    std::shared_ptr<Base::HeroTrainingBuilding> Building;
    Ref<Base::BuildingSlot> BuildingSlot;

    void Setup(std::shared_ptr<Base::HeroTrainingBuilding> heroTrainingBuilding, Ref<Base::BuildingSlot> buildingSlot);
    void UpdateButtons();
    void UpdateAdSkipButton();
    void BulkAdSkip();
    void BulkPremiumSkip();

    SceneObject* GetObjectForTutorial(std::string_view stepID, std::string_view highlightID) override;
    /// Lays the cards out again whenever it is back on top: a claim or a cancel above it changes them.
    void Show() override;

    void OnEnabled() override;
    void OnDisabled() override;

private:
    void OnAdWatched(bool rewarded);
};

Node BuildTemplate(HeroTrainingUI& popup);

/// Asks before a training is cancelled, and names what it gives back.
class CancelTrainingPopup : public BasePopupUI {
public:
    static constexpr std::string_view Address = "UI/Popups/CancelTrainingPopup";

    Ref<Localization::LocalizedText> DescText;
    Ref<HeroTrainingSlotUI> HeroUI;
    Base::HeroEntry HeroTrainingInfo;
    std::shared_ptr<Base::HeroTrainingBuilding> TrainingBuilding;
    Ref<HeroTrainingSlotUI> TrainingUISlot;
    Ref<Base::BuildingSlot> TrainingBuildingSlot;
    Ref<HeroTrainingUI> TrainingPopup;

    void Setup(Base::HeroEntry heroTrainingInfo, std::shared_ptr<Base::HeroTrainingBuilding> building,
               Ref<Base::BuildingSlot> buildingSlot, Ref<HeroTrainingUI> trainingBuildingPopup,
               Ref<HeroTrainingSlotUI> trainingSlot);
    void CancelTraining();

    void OnDestroyed() override;

private:
    Subscription TrainTickListener;
};

Node BuildTemplate(CancelTrainingPopup& popup);

} // namespace Qel::UI
