// The map of a chapter's missions, under a header with the chapter's name and progress, a strip of the story's chapters
// and, once a chapter is finished, a switch between its normal and hard modes. A timed event's map shows what the
// event pays and the time it has left instead of the strip.
#pragma once

#include "engine/scene/template.h"
#include "foundation/color.h"
#include "foundation/date_time.h"
#include "foundation/owner.h"
#include "game/core/localization/multi_key_localized_text.h"
#include "game/core/named_content.h"
#include "game/ui/popups/base_popup_ui.h"
#include "game/ui/widgets/tooltip_root.h"

#include <memory>
#include <string>
#include <vector>

namespace Qel {
class Image;
class PushButton;
class RectTransform;
class ScrollView;
class Text;
} // namespace Qel

namespace Qel::Events {
struct ChapterUpdated;
struct UIChapterSelected;
} // namespace Qel::Events

namespace Qel::Missions {
class Chapter;
class Mission;
} // namespace Qel::Missions

namespace Qel::Localization {
class LocalizedText;
}

namespace Qel::UI {

class ChangeColorOnLockUIItem;
class ChapterVisualization;
class MissionWidget;
class MissionsPopup;
class RewardItemUISmall;

/// One button of the chapter strip: its number, whether it is locked, being played or done, and whether it is shown.
class ChapterSelectorWidget : public Component {
public:
    static constexpr std::string_view Address = "UI/ChapterSelector";
    Ref<Image> statusIcon;
    /// What the status icon shows: a locked chapter, one being played, one done, and one done in hard mode.
    std::string lockedIcon = "icons/lock"_picture;
    std::string activeIcon = "icons/fight"_picture;
    std::string completedIcon = "icons/star"_picture;
    std::string HardModeIcon = "icons/skull"_picture;
    Ref<Image> selectionBackground;
    Ref<Text> orderLabel;
    /// Locked while the button is not the chosen one: the plate's colour, and the number's.
    Ref<ChangeColorOnLockUIItem> backgroundController;
    Ref<ChangeColorOnLockUIItem> TextColour;
    /// The plate of each mode, behind a button that is not the chosen one, and behind the chosen one.
    Color RegularBackground;
    Color HardModeBackground;
    Color SelectedRegularBackground;
    Color SelectedHardModeBackground;
    /// The number of a button that is not the chosen one takes the mode's colour; the chosen one's is TextColour's
    /// own.
    Color DefaultColour;
    Color HardModeColour;

    void Init(int order, std::shared_ptr<Missions::Chapter> chapter, bool isSelected, bool isHardMode);
    void InitializeChapterState(const Missions::Chapter& chapter);
    void SetHardMode(bool isHardMode) { IsHardMode = isHardMode; }
    void RefreshState();
    /// The button's tap: a locked chapter refuses, another one announces itself.
    void Select();
    void Deselect();
    void SetSelected(bool selected);

    bool IsSelected() const { return Selected; }
    bool IsLocked() const { return Locked; }
    const std::shared_ptr<Missions::Chapter>& AssociatedChapter() const { return Chapter; }

private:
    std::shared_ptr<Missions::Chapter> Chapter;
    bool Selected = false;
    bool Locked = false;
    bool IsHardMode = false;
};

/// The normal and hard switch: the shown mode, and the other one to pick, or why it cannot be picked yet.
class ChapterDifficultyDropdown : public Component {
public:
    using Reasons = std::vector<Localization::MultiKeyLocalizedText::LocalizationPair>;

    Ref<Localization::LocalizedText> ActiveText;
    Ref<Localization::LocalizedText> OptionText;
    Ref<SceneObject> Arrow;
    Ref<SceneObject> SelectionArea;
    Ref<PushButton> OptionButton;
    Ref<SceneObject> OptionLock;
    Ref<Localization::MultiKeyLocalizedText> WhyNot;

    /// With reasons, the other mode waits for them.
    void Init(bool isHardMode, MissionsPopup& popup, Reasons whyNot = {});
    void ShowOptions();
    void SelectOption();
    void Close();

private:
    Ref<MissionsPopup> Popup;
};

class MissionsPopup : public BasePopupUI, public StandardTooltipRoot {
public:
    static constexpr std::string_view Address = "UI/Popups/MissionsPopup";

    Ref<Localization::LocalizedText> chapterTitle;
    Ref<Localization::LocalizedText> chapterProgressLabel;
    Ref<Localization::LocalizedText> chapterStarProgressLabel;
    Ref<ScrollView> ContentRect;
    Ref<RectTransform> ContentRoot;
    Ref<RectTransform> MissionFocusTarget;
    Ref<SceneObject> chapterSelectorRoot;
    Ref<SceneObject> chapterWidgetRoot;
    Ref<ChapterDifficultyDropdown> Dropdown;
    /// Its text has one value, the event's time left; EndTimer holds it.
    Ref<Localization::LocalizedText> endTimerText;
    Ref<SceneObject> EndTimer;
    Ref<SceneObject> RewardsRoot;
    /// The strip, the switch, the event's time and rewards, and the progress: what a briefing would otherwise cover.
    Ref<SceneObject> Bars;
    /// The map's own ground, under its markers, which takes a tap only while a briefing is open beside it.
    Ref<PushButton> MapGround;
    Ref<Text> TitleText;
    Color DefaultColour{1, 1, 1, 1};
    Color HardModeColour{1, 0.55f, 0.45f, 1};
    /// The marker of a mission, which every map of the popup is given.
    Template<MissionWidget> widgetPrefab;

    /// Opens over the top popup, which it hides, on the chapter's first mission still to play.
    static void Open(std::shared_ptr<Missions::Chapter> chapter);

    void Initialize(std::shared_ptr<Missions::Chapter> chapter, std::shared_ptr<Missions::Mission> targetMission,
                    bool ignoreHardModeCheck);
    void CurrentChapterUpdated(const Events::ChapterUpdated& message);
    void SelectedChapterChanged(const Events::UIChapterSelected& message);
    /// From the normal mode of the shown chapter to its hard mode, or back; each chapter keeps its own choice.
    void SwitchDifficulty();
    SceneObject* GetObjectForTutorial(std::string_view stepID, std::string_view highlightID) override;
    /// The bars stand aside while a briefing is open over the map, whose markers stay in reach.
    void Update() override;
    /// A tap on the map beside the briefing, off every marker, closes it.
    void HideMissionBriefing();

    const std::shared_ptr<Missions::Chapter>& GetChapter() const { return ChapterRef; }
    bool IsRefreshPending() const { return chapterRefreshDelaySubscription.IsActive(); }

private:
    /// Without `opensBriefing` the map shows the chapter afresh and opens no mission.
    void InitializeChapterData(std::shared_ptr<Missions::Chapter> chapter,
                               const std::shared_ptr<Missions::Mission>& targetMission, bool opensBriefing = true);
    void InitializeVisualization(const std::shared_ptr<Missions::Chapter>& chapter,
                                 const std::shared_ptr<Missions::Mission>& targetMission, bool opensBriefing);
    /// Sets the map, kept or just made, to show the chapter.
    void InitializeVisuals(const std::shared_ptr<Missions::Chapter>& chapter, ChapterVisualization& map,
                           const std::shared_ptr<Missions::Mission>& targetMission, bool opensBriefing);
    void RefreshShownChapter();
    void InitializeChapterSelector();
    void StartEventCountdown();
    void CountDownEvent();
    /// A new event or none: the map of the old one is closed, and the gallery shows what there is now.
    void OnEventChanged();

    std::shared_ptr<Missions::Chapter> ChapterRef;
    Ref<ChapterVisualization> loadedVisualization;
    Subscription chapterStateSubscription;
    Subscription chapterWidgetStatusSubscription;
    Subscription chapterRefreshDelaySubscription;
    std::vector<Ref<ChapterSelectorWidget>> ChapterSelectionWidgets;
    Ref<ChapterSelectorWidget> currentSelection;

    Subscription eventChangedSubscription;
    Subscription ResetTimeListener;
    std::vector<Ref<RewardItemUISmall>> SpawnedRewards;
    DateTime EventEndTime;
    long long ShownSeconds = 0;
};

Node BuildTemplate(ChapterSelectorWidget& widget);
Node BuildTemplate(ChapterDifficultyDropdown& dropdown);
Node BuildTemplate(MissionsPopup& popup);

} // namespace Qel::UI
