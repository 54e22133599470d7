// What floats over a building: its progress bar, its bubbles and its controls.
#pragma once

#include "engine/motion/tween.h"
#include "engine/ui/pointer_handlers.h"
#include "foundation/callback.h"
#include "foundation/ordered_map.h"
#include "foundation/owner.h"
#include "foundation/serializable_dictionary.h"
#include "game/base/buildings/building_notification_type.h"
#include "game/core/named_content.h"
#include "game/ui/widgets/base_floating_ui.h"

#include <memory>
#include <string>
#include <vector>

namespace Qel {
class CanvasGroup;
class Image;
class Text;
} // namespace Qel
namespace Qel::Localization {
class LocalizedText;
}
namespace Qel::Base {
class BaseBuilding;
class BuildingSlot;
} // namespace Qel::Base

namespace Qel::UI {

class BuildingSelectionButtonPlacer;
class LockableUIItem;

/// The idle bounce of a bubble: up, swell, shrink, down, rest, and again.
struct BubbleIdle {
    Vec3 StartAnimationPosition{0, 0, 0};
    Vec3 EndAnimationPosition{0, 8, 0};
    float ScaleMax = 1.06f;
    float Delay = 0.2f;
    float MoveTime = 0.45f;
    float ScaleDuration = 0.15f;

    Tween Start(SceneObject& target) const;
};

/// The thin bar over a construction site. It hides while any building's controls are open, and removes itself once
/// the time is up.
class FillBarUI : public BaseFloatingUI {
public:
    static constexpr std::string_view Address = "UI/FillBarUI";

    Ref<Image> FillBar;
    Ref<Image> BackgroundBar;
    /// The time that is left.
    Ref<Text> TimeText;
    /// All of it, which hides while controls are open.
    Ref<SceneObject> Content;

    void Setup(const std::shared_ptr<Base::BaseBuilding>& building);
    void OnUpgradeCancelled() { DestroyObject(); }
    /// Any building's controls; the bar hides under them.
    void OnFloatingUIShown() { SetBarsShown(false); }
    void OnFloatingUIHidden() { SetBarsShown(true); }

protected:
    void OnUpdateInternal() override;

private:
    void SetBarsShown(bool shown);

    std::shared_ptr<Base::BaseBuilding> Building;
    float Duration = 0;
};

Node BuildTemplate(FillBarUI& bar);

/// The bubble that says that something waits to be claimed. A tap on it is a tap on its building.
class BuildingActionCompletedUI : public BaseFloatingUI, public ClickHandler {
public:
    static constexpr std::string_view Address = "UI/BuildingActionCompleted";
    using NotificationType = Base::BuildingNotificationType;

    /// The icon of each kind of bubble, none for None, and its size as a share of the icon's room. Both hold every
    /// kind.
    SerializableDictionary<NotificationType, std::string> Icons;
    SerializableDictionary<NotificationType, float> IconScale;
    Ref<Image> IconImage;
    Ref<SceneObject> Lock;
    Ref<CanvasGroup> Group;
    Ref<CanvasGroup> StorageFullCanvasGroup;
    Ref<SceneObject> AnimationTarget;
    bool ShowIdleAnimation = true;
    BubbleIdle Idle;
    float TextFadeDuration = 0.3f;
    float TextShowDuration = 1.6f;
    float ClaimDuration = 0.3f;
    float ClaimScaleTarget = 1.6f;

    void Setup(NotificationType icon, bool showLock, const Ref<ClickHandler>& clickHandler);
    void UpdateNotification(NotificationType icon);
    void ShowLock(bool show);
    /// Plays the claim, and then runs `onClaimComplete`; the bubble survives its building meanwhile.
    void ShowClaimAnimation(Callback<> onClaimComplete, bool destroyOnComplete);
    void End();
    void Pause(bool pause);
    NotificationType GetIconType() const { return IconType; }

    void OnPointerClick(const PointerEvent& event) override;
    void OnDestroyed() override;

protected:
    bool DestroyCheck() override { return !IsShowingEndAnimation; }
    /// Out from under the menus and bars over the map.
    Vec2 Position(Vec2 onTarget) const override;

private:
    friend class BuildingCombinedNotificationUI;

    void StartIdleAnimation();
    /// A claim leaves the bubble faded and shrunk; it is put back before it is shown again.
    void RestoreLook();
    void ShowTextAppearAnim();
    void PlayAppearSfx(NotificationType icon) const;
    void PlayClaimBubbleSfx(NotificationType icon) const;

    Ref<ClickHandler> OwningClickHandler;
    NotificationType IconType = NotificationType::None;
    bool IsShowingEndAnimation = false;
    DisposableGroup StorageTextAnimationListener{*this};
    Subscription ListenForIntroAnimationFinished;
};

Node BuildTemplate(BuildingActionCompletedUI& bubble);

/// The group over a placed building: its claim bubble, its new mark and its upgrade mark. It removes itself when none
/// of the three shows.
class BuildingCombinedNotificationUI : public BaseFloatingUI {
public:
    static constexpr std::string_view Address = "UI/BuildingCombinedNotificationUI";
    using NotificationType = Base::BuildingNotificationType;

    Ref<BuildingActionCompletedUI> ActionCompletedNotification;
    Ref<SceneObject> NewNotification;
    Ref<SceneObject> UpgradeNotification;
    Ref<SceneObject> AnimationTarget;
    BubbleIdle Idle;

    void Init(Callback<> onDestroy, const Ref<ClickHandler>& clickHandler);
    void ShowActionCompleted(NotificationType icon, bool showLock);
    void ShowActionCompletedLock(bool show);
    void ShowActionClaim();
    void ShowNew(bool isNew);
    void ShowUpgrade(bool canUpgrade);
    void End() { DestroyObject(); }
    void Hide(bool isHidden) { SetActive(!isHidden); }

    void OnDestroyed() override;

protected:
    /// Out from under the menus and bars over the map.
    Vec2 Position(Vec2 onTarget) const override;

private:
    void CheckIfNoneAreShowing();

    Callback<> OnDestroyNotification;
    bool IsShowingClaim = false;
};

Node BuildTemplate(BuildingCombinedNotificationUI& group);

/// The panel that floats over a tapped building or construction site: its name and level, its time, and a ring of the
/// buttons that its kind and state allow.
class BuildingSelectedFloatingUI : public BaseFloatingUI {
public:
    static constexpr std::string_view Address = "UI/BuildingSelectedFloatingUI";

    Ref<BuildingSelectionButtonPlacer> ButtonPlacer;
    Ref<Localization::LocalizedText> BuildingNameText;
    Ref<Localization::LocalizedText> BuildingLevelText;
    /// The name over the time, which hang just under the building.
    Ref<RectTransform> NameAndTime;
    Ref<SceneObject> FillBar;
    Ref<Text> FillBarText;
    Ref<Localization::LocalizedText> FillBarLocalizedText;
    Ref<Image> FillBarFill;
    /// The fill while the work runs, and once it is done.
    std::string FillBarBackground = "ui/bar_fill_progress"_picture;
    std::string FillBarCompleteBackground = "ui/bar_fill_gold"_picture;
    Ref<SceneObject> SkipPremiumButton;
    Ref<SceneObject> PremiumCostIcon;
    Ref<Text> PremiuimCompleteCostText;
    Ref<Localization::LocalizedText> PremiumCompleteCostLocalized;
    Ref<SceneObject> AdSkipButton;
    Ref<SceneObject> AdUnavailableButton;
    Ref<SceneObject> CollectButton;
    Ref<SceneObject> CancelButton;
    Ref<SceneObject> UpgradeButton;
    /// Locked while no upgrade can start.
    Ref<LockableUIItem> UpgradeButtonHighlight;
    Ref<SceneObject> HealingButton;
    Ref<SceneObject> TrainingButton;
    Ref<SceneObject> CraftingButton;
    Ref<SceneObject> TeamSelectionButton;
    Ref<SceneObject> DungeonEnterButton;
    /// The room kept between a button, its name included, and the building or another button.
    float ButtonGap = 0;

    void Setup(const Ref<Base::BuildingSlot>& buildingSlot, const Callback<>& onCollectedClicked,
               const Callback<>& onClosed);
    /// An empty callback keeps the one held.
    void Refresh(const Callback<>& onCollectedClicked, const Callback<>& onClosed);
    void Close(bool ignoreTutorial = false, bool stopAmbient = true);
    /// Another district or building was selected.
    void OnHideUI() { Close(); }

    void UpgradeButtonClick();
    void CancelButtonClick();
    void SkipWithAdButtonClick();
    void SkipWithPremiumButtonClick();
    void OnCollectClicked();
    void OnHealingClicked();
    void OnTrainingClicked();
    void OnCraftingClicked();
    void OnTeamSelectionClicked();
    void OnEnterDungeonClicked();

    SceneObject* GetObjectForTutorial(std::string_view stepID, std::string_view highlightID);
    /// What each shown button takes on the screen, its name and price included, in screen pixels.
    std::vector<Rect> ButtonsOnScreen() const;

    void OnDestroyed() override;

protected:
    void OnUpdateInternal() override;
    /// Over a building high, low or far out on the screen, its buttons would stand under the bars or off the edge, out
    /// of a finger's reach while a guided step holds the camera still, and its name and time under the bottom bar:
    /// the panel moves in until they are clear.
    Vec2 Position(Vec2 onTarget) const override;
    /// What the bars leave of the canvas, in its units from its centre.
    Rect ClearOfTheBars() const;
    /// The lowest edge of the name and the time that hang under the building, from the panel's centre.
    float Footing() const;
    /// The outline of the block that the building fills on the screen, in the canvas's units from the point that the
    /// panel follows; about a big plot's building while it has not come yet. Never empty.
    std::vector<Vec2> BuildingOutline() const;
    /// The room that each shown button takes round its anchor, its name and price included, in canvas units.
    std::vector<Rect> ButtonRooms() const;
    /// The circle of buttons stands round the middle of the building's block, each layout's radius as short as keeps
    /// its buttons clear of the block and of each other: at any zoom they stand close round it. Fitted again when the
    /// block or the buttons' room changes noticeably.
    void FitButtonsRound(std::vector<Vec2> building);

private:
    void SetupConstructionCompleteUI();
    void SetupConstructionUI();
    void UpdateFillBar();
    void CheckAdButtonState(bool initialCheck);
    void RefreshPremiumCost();
    void RefreshButtonPositions();

    std::shared_ptr<Base::BaseBuilding> Building;
    Ref<Base::BuildingSlot> Slot;
    Callback<> OnCollectedClickedCallback;
    Callback<> OnClosedCallback;
    /// The whole seconds left that the bar's text shows, so that it is written once a second.
    float ShownSecondsLeft = -1;
    bool IsUpdatingFillBar = false;
    bool IsClosed = false;
    /// The tutorial has made the gem skip free.
    bool TutorialCostIsFree = false;
    /// The upgrade that the guide asks for here is hers to give free, so its control does not look locked.
    bool TutorialUpgradeIsFree = false;
    Subscription OnHideUIListener;
    Subscription PremiumPriceUpdate;
    /// What the circle of buttons was last fitted to.
    Rect FittedBlock;
    std::vector<Rect> FittedRooms;
};

Node BuildTemplate(BuildingSelectedFloatingUI& panel);

/// Lays the visible buttons of the floating controls out on a circle round its own middle, in their order among its
/// children: the first at the angle that the layout for their number gives, the others clockwise from it a step apart,
/// with the layout's empty spaces left free. A number of buttons without a layout of its own takes the last one.
class BuildingSelectionButtonPlacer : public Component {
public:
    struct ButtonPlacerData {
        /// The number of visible buttons that the layout is for.
        int ChildrenCount = 0;
        /// From the middle of the circle to each button's, in canvas units.
        float Radius = 0;
        /// Of the first button, in degrees anticlockwise from the right.
        float AngleOffset = 0;
        /// Positions left free on the circle.
        int EmptySpaces = 0;
    };

    std::vector<ButtonPlacerData> Data;
    /// Where in `Data` the layout for each number of buttons stands, made from it when the placer enters the scene. A
    /// layout's radius may change afterwards, as the panel fits the circle round its building.
    OrderedMap<int, std::size_t> DataDict;

    /// Where `count` buttons go on the layout's circle, from its middle, clockwise from the first.
    static std::vector<Vec2> Place(const ButtonPlacerData& layout, int count);
    const ButtonPlacerData& LayoutFor(int count) const;
    void RefreshButtonPositions();
    /// The box round the buttons that show, in the units of the placer's parent; empty when none shows.
    Rect GetReach() const;

    void OnCreated() override;
    void OnEnabled() override { RefreshButtonPositions(); }
};

} // namespace Qel::UI
