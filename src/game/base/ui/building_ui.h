// The build list: one card for each kind of building that can stand in the base, in category tabs, from which the
// player picks the next one to place.
#pragma once

#include "foundation/observable.h"
#include "game/base/building_type.h"
#include "game/ui/popups/bottom_bar_popup_ui.h"
#include "game/ui/widgets/tabs.h"

#include <memory>
#include <vector>

namespace Qel {
class Image;
class ScrollView;
class Text;
} // namespace Qel

namespace Qel::GameData {
struct BuildingData;
}

namespace Qel::Events {
struct TutorialStepCompleted;
}

namespace Qel::Localization {
class LocalizedText;
}

namespace Qel::UI {

class GenericButton;
class LockableUIItem;
class UINotification;

namespace Animations {
class GalleryUIItemAnimations;
}

enum class BuildingCategoryUI { Other = 0, Resources = 1, Heroes = 2, Defence = 3, All = 99 };

class BuildingTabUI : public TabUI<BuildingCategoryUI> {};

/// One kind of building: what it costs, how long it takes, how many stand of the limit, and what the council allows.
class BuildingSelectionItemUI : public Component {
public:
    static constexpr std::string_view Address = "UI/BuildSelectionItem";

    Ref<RectTransform> Rect;
    Ref<Image> Icon;
    Ref<SceneObject> Slot1x1;
    Ref<SceneObject> Slot2x2;
    Ref<Text> Duration;
    Ref<SceneObject> TimeWidget;
    Ref<Localization::LocalizedText> Title;
    Ref<Localization::LocalizedText> Description;
    Ref<Localization::LocalizedText> InfoTitle;
    Ref<Localization::LocalizedText> LongDescription;
    Ref<Text> Price;
    Color PriceTextColorNormal;
    Color PriceTextColorMissingResources;
    /// Two values: how many stand, and the limit.
    Ref<Localization::LocalizedText> Limit;
    /// One value: the council level that is needed.
    Ref<Localization::LocalizedText> RequiredCouncilLevel;
    Ref<UINotification> NewBuildingNotification;
    Ref<Animations::GalleryUIItemAnimations> Animations;
    Ref<GenericButton> Button;
    Ref<LockableUIItem> InfoButtonSwitch;
    Ref<SceneObject> LimitReachedCard;
    std::vector<Ref<LockableUIItem>> LockableUIItems;

    void Setup(std::shared_ptr<GameData::BuildingData> data);
    void UpdateLimitDisplay();
    void UpdateButtonState();
    void UpdateLockedState(bool isLocked);
    /// The next council level above `currentLevel` at which the table allows more of this kind; 0 for none.
    int GetNextCouncilLevelForLimitIncrease(int currentLevel) const;

    void BuildClicked();
    void InfoClicked();

    bool BuildingDataMatches(const GameData::BuildingData& data) const;
    SceneObject* GetButtonForTutorial(std::string_view buildingID) const;
    void CleanUp();
    void OnDestroyed() override { CleanUp(); }

    Base::BuildingCategory GetCategory() const;
    const std::string& BuildingId() const;
    const std::shared_ptr<GameData::BuildingData>& GetData() const { return BuildingData; }
    bool GetCanBuild() const { return CanBuild; }
    bool IsInInfoState() const { return isInInfoState; }
    /// As many of its kind stand as the table allows at all.
    bool IsLimitReached() const;

private:
    std::shared_ptr<GameData::BuildingData> BuildingData;
    bool CanBuild = false;
    bool isInInfoState = false;
    int currentBuildingCount = 0;
    Subscription OnMatsChanged;
    Subscription BuildingConstructedListener;
    Subscription BuildingUpgradedListener;
    Subscription BuildingDestroyedListener;
};

/// Makes the cards, and shows those of the selected category.
class BuildingSelectionTabsController : public FilteringTabsController<BuildingCategoryUI, BuildingSelectionItemUI> {
public:
    Ref<SceneObject> SpawnRoot;
    std::vector<Ref<BuildingSelectionItemUI>> Items;
    /// True once every card exists.
    Observable<bool> IsInitialized;

    void Initialize() override;
    void SelectTab(TabUI<BuildingCategoryUI>& tab, bool forceUpdate) override;

    /// The base kinds that are not hidden, by the council level they need; those at their limit last.
    static std::vector<std::shared_ptr<GameData::BuildingData>>
    SortAndFilterBuildingsList(const std::vector<std::shared_ptr<GameData::BuildingData>>& buildings);

protected:
    void OnTabSelected(TabUI<BuildingCategoryUI>& tab) override;
    std::vector<Ref<BuildingSelectionItemUI>> ItemsToFilter() const override { return Items; }
    bool IsApplicableToTab(const BuildingSelectionItemUI& item, const TabUI<BuildingCategoryUI>& tab) const override;

private:
    void ResetContentPosition();
    void ShowAppearAnimation();
};

class BuildingUI : public BottomBarPopupUI {
public:
    static constexpr std::string_view Address = "UI/Popups/BuildSelectPopup";

    Ref<ScrollView> ScrollRect;
    Ref<RectTransform> ContentPanel;
    float AutoScrollDuration = 0.3f;
    Ref<BuildingSelectionTabsController> TabsController;
    /// What appears once the cards are there.
    Ref<SceneObject> Content;

    void Init() override;
    /// Back on top after a popup over it: the scene behind it shows clear again.
    bool Hide(bool forceClose) override;
    void CleanUp() override;
    SceneObject* GetObjectForTutorial(std::string_view stepID, std::string_view highlightID) override;

    /// Waits for the cards if they are not there yet.
    void CenterOn(std::shared_ptr<GameData::BuildingData> buildingData);
    void ExecuteCenterOn(const GameData::BuildingData& buildingData);
    void ExecuteCenterOn(BuildingSelectionItemUI& item, bool lockScroll);
    /// The card shown before it in the list, or the card itself when it is the first.
    const RectTransform& CardBefore(const BuildingSelectionItemUI& item) const;
    /// Brings the card into view; `lockScroll` keeps the list from moving afterwards.
    void ExecuteSnapOnWithinBounds(const BuildingSelectionItemUI& item, bool lockScroll);

private:
    void OnTutorialCompleted(const Events::TutorialStepCompleted& eventParams);

    Subscription tabsCenterInitSub;
    Subscription tabsInitSub;
    Subscription tutorialCompleteListener;
};

Node BuildTemplate(BuildingSelectionItemUI& card);
Node BuildTemplate(BuildingUI& popup);

} // namespace Qel::UI
