// The selected building's panel: what the building is and does, what its next level brings, and the way to upgrade
// it with materials over time or with gems at once. Below the panel, the blocks of rows that differ by kind.
#pragma once

#include "foundation/serializable_dictionary.h"
#include "game/ui/popups/base_ui.h"
#include "game/ui/popups/base_ui_loader.h"

#include <memory>
#include <string>
#include <vector>

namespace Qel {
class Image;
class Text;
} // namespace Qel

namespace Qel::Base {
class BaseBuilding;
class BuildingSlot;
class CouncilBuilding;
class HospitalBuilding;
class ProductionBuilding;
class StorageBuilding;
class TeamSelectionBuilding;
} // namespace Qel::Base

namespace Qel::Events {
struct CurrencyUpdated;
struct CheckOpenBuildingUI;
struct ShowSelectedBuildingUI;
} // namespace Qel::Events

namespace Qel::GameData {
struct BuildingData;
}

namespace Qel::Localization {
class LocalizedText;
}

namespace Qel::UI {

class GenericButton;
class HorizontalScrollViewSideMarker;

/// One line of the panel: a caption, the value now, and the next level's value behind arrows or the same again.
class BuildingUIInfoRow : public Component {
public:
    enum class BuildingRowInfoType { None = 0, Food = 1, Material = 2, Hero = 3, Item = 4 };

    struct BuildingUIInfoRowData {
        std::string LabelKey;
        std::string Sprite;
    };

    Ref<Localization::LocalizedText> Label;
    Ref<Localization::LocalizedText> BarText;
    Ref<Localization::LocalizedText> NextLevelText;
    Ref<Localization::LocalizedText> NextLevelSameText;
    Ref<SceneObject> NextLevelArrows;
    /// Optional.
    Ref<Image> BarFill;
    std::vector<Ref<SceneObject>> ShownWithNextLevel;
    std::vector<Ref<Image>> IconImages;
    /// Must hold every kind of icon that its callers use.
    OrderedMap<BuildingRowInfoType, BuildingUIInfoRowData> InfoDict;

    void Setup(const std::string& barText, bool hasNextLevel, const std::string& nextLvlText, float fillAmount,
               BuildingRowInfoType icon, bool isNextLvlUpgrade);
    void Hide();
    void ChangeLabelKey(std::string_view labelKey);
};

/// What a farm or lumber yard makes an hour, and how full it is.
class GeneratorBuildingUI : public Component {
public:
    Ref<BuildingUIInfoRow> PerHourInfo;
    Ref<BuildingUIInfoRow> CapacityInfo;
    Ref<GenericButton> ClaimButton;

    void Setup(std::shared_ptr<Base::ProductionBuilding> productionBuilding, bool isLvlMaxed);
    void UpdateDisplay();
    void OnValueUpdated(int value);
    /// Collects what the building has made; it flies from the button to the counter.
    void Claim();
    /// What every claim of a generator does: it takes what room in the stores allows, which flies from that object
    /// to its counter.
    static void CollectFrom(const SceneObject& flyFrom, Base::ProductionBuilding& building);
    void OnDisabled() override { OnGeneratedUpdated.Dispose(); }

private:
    std::shared_ptr<Base::ProductionBuilding> ProductionBuilding;
    std::shared_ptr<GameData::BuildingData> NextBuildingData;
    Subscription OnGeneratedUpdated;
    bool HasNextUpgrade = false;
};

class StorageBuildingUI : public Component {
public:
    Ref<BuildingUIInfoRow> CapacityInfo;

    void Setup(const std::shared_ptr<Base::BaseBuilding>& storageBuilding, bool isLvlMaxed);
};

class HospitalUpgradeUI : public Component {
public:
    Ref<BuildingUIInfoRow> HealingInfo;
    Ref<BuildingUIInfoRow> BedInfo;
    std::string BedInfoLabelKey;

    void Setup(const std::shared_ptr<Base::BaseBuilding>& building, bool isLvlMaxedOut);
};

/// The level cap of the training yard's heroes, or of the workshop's items.
class TrainingUpgradeUI : public Component {
public:
    Ref<BuildingUIInfoRow> LevelCapInfo;
    bool IsForHeroes = true;

    void Setup(const std::shared_ptr<Base::BaseBuilding>& building, bool hasNextLevel);
};

class TeamSelectionUpgradeUI : public Component {
public:
    std::string TeamSizeLabelKey;
    Ref<BuildingUIInfoRow> TeamSizeInfo;

    void Setup(const std::shared_ptr<Base::TeamSelectionBuilding>& building, bool isLvlMaxedOut);
};

/// One thing that the next council level unlocks.
class NextUpgradeUI : public Component {
public:
    enum class UnlockType : unsigned { NewBuilding = 0, NewArea = 1, Another = 2, Upgrade = 3 };

    Ref<Localization::LocalizedText> Title;
    Ref<Localization::LocalizedText> UpgradeTypeText;
    Ref<Image> Icon;
    Ref<Image> Background;
    std::string NewBackground;
    std::string UpgradeBackground;
    std::string AnotherBackground;

    void Setup(std::string_view unlock_Name, std::string_view unlock_Icon, UnlockType unlock_Type);
    void Disable() { DestroyObject(); }
};

/// What the next council level unlocks.
class CouncilBuildingUI : public Component {
public:
    struct NewItemUnlockedInfo {
        std::string Name;
        std::string Icon;
        NextUpgradeUI::UnlockType Type{};
    };

    Ref<SceneObject> NextUpgradesParent;
    Ref<HorizontalScrollViewSideMarker> NextUpgradesMarkers;
    Ref<SceneObject> NextUpgradesRoot;
    Ref<SceneObject> TutorialFocusObject;

    void Setup(const std::shared_ptr<Base::CouncilBuilding>& councilBuilding, bool isLvlMaxedOut);
    void CleanUp();
    SceneObject* GetObjectForTutorial(std::string_view, std::string_view) { return TutorialFocusObject.Get(); }

    /// In the order of the cards: new kinds, a new district, one more of a kind, higher levels.
    static std::vector<NewItemUnlockedInfo> GetUnlocks(int nextCouncilLevel);

private:
    std::vector<Ref<NextUpgradeUI>> NextUpgrades;
};

/// Opens on ShowSelectedBuildingUI in the place of the bottom bar, and keeps the top bar. The world camera stops
/// while it is open.
class SelectedBuildingUI : public BaseUI {
public:
    static constexpr std::string_view Address = "UI/SelectedBuildingUI";

    Ref<RectTransform> Root;
    Ref<Localization::LocalizedText> Title;
    Ref<Localization::LocalizedText> Description;
    Ref<Localization::LocalizedText> LongDescription;
    Ref<Localization::LocalizedText> Level;
    Ref<Image> BuildingImage;
    Ref<SceneObject> SmallSlot;
    Ref<SceneObject> BigSlot;
    std::vector<Ref<SceneObject>> EnableOnLvlMaxed;
    std::vector<Ref<SceneObject>> EnableOnLvlNotMaxed;
    std::vector<Ref<BuildingUIInfoRow>> AllInfoRows;
    Ref<SceneObject> TextInfoRow;
    Ref<SceneObject> ExperienceGainedRow;
    Ref<Text> ExperienceGainedText;

    Ref<UI::GeneratorBuildingUI> GeneratorBuildingUI;
    Ref<UI::StorageBuildingUI> StorageBuildingUI;
    Ref<UI::TrainingUpgradeUI> HeroTrainingUpgradeUI;
    Ref<UI::TrainingUpgradeUI> ItemCraftingUpgradeUI;
    Ref<UI::HospitalUpgradeUI> HospitalUpgradeUI;
    Ref<UI::CouncilBuildingUI> CouncilBuildingUI;
    Ref<UI::TeamSelectionUpgradeUI> TeamSelectionUpgradeUI;

    Ref<Text> UpgradeDuration;
    Ref<Text> UpgradePrice;
    Ref<Text> UpgradePremiumPrice;
    Ref<Localization::LocalizedText> UpgradePremiumPriceLocalized;
    Ref<SceneObject> UpgradePremiumPriceIcon;
    Ref<GenericButton> UpgradeButton;
    Ref<GenericButton> UpgradePremiumButton;
    Ref<SceneObject> CouncilLevelRequired;
    Ref<Localization::LocalizedText> CouncilLevelRequiredText;

    std::string FreeUpgradeLocKey;
    std::string UpgradeCostLocKey;
    std::string CouncilLevelRequiredLocKey;
    std::string PlayerLevelRequiredLocKey;

    void Init() override;
    void CleanUp() override;
    void OnDestroyed() override { CleanUp(); }
    void OnDisabled() override;
    SceneObject* GetObjectForTutorial(std::string_view stepID, std::string_view highlightID) override;

    void OnShowSelectedBuilding(const Events::ShowSelectedBuildingUI& eventData);
    void OnCheckOpenBuildingUI(const Events::CheckOpenBuildingUI& message);
    void Setup(Ref<Base::BuildingSlot> buildingSlot);
    void UpdateUpgradeButtonInteractable();
    void Upgrade();
    void UpgradeWithPremium();
    void Close();
    void ToogleLongDescription();

private:
    void SetupInfoRows();
    void ShowBuildingSpecificDisplay(bool isLvlMaxedOut);
    void ShowFreeUpgrade();
    void OnCurrencyUpdated(const Events::CurrencyUpdated& eventData);

    std::shared_ptr<Base::BaseBuilding> SelectedBuilding;
    Ref<Base::BuildingSlot> SelectedBuildingSlot;
    std::shared_ptr<GameData::BuildingData> NextLevel;
    Subscription ShowSelectedBuildingListener;
    Subscription BuildingUIOpenListener;
    Subscription CurrencyListener;
    Subscription SettingsButtonLater;
};

class SelectedBuildingUIProxy : public BaseUILoader<SelectedBuildingUI> {};

Node BuildTemplate(SelectedBuildingUI& panel);
Node BuildTemplate(NextUpgradeUI& card);

} // namespace Qel::UI
