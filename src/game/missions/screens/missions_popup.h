// The map of a chapter's missions, under a header with the chapter's name and progress.
#pragma once

#include "foundation/owner.h"
#include "game/ui/popups/base_popup_ui.h"

#include <memory>

namespace Qel {
class RectTransform;
class ScrollView;
} // namespace Qel

namespace Qel::Events {
struct ChapterUpdated;
}

namespace Qel::Missions {
class Chapter;
class Mission;
} // namespace Qel::Missions

namespace Qel::Localization {
class LocalizedText;
}

namespace Qel::UI {

class ChapterVisualization;

class MissionsPopup : public BasePopupUI {
public:
    static constexpr std::string_view Address = "UI/Popups/MissionsPopup";

    Ref<Localization::LocalizedText> ChapterTitle;
    Ref<Localization::LocalizedText> ChapterProgressLabel;
    Ref<Localization::LocalizedText> ChapterStarProgressLabel;
    Ref<ScrollView> ContentRect;
    Ref<RectTransform> ContentRoot;
    Ref<RectTransform> MissionFocusTarget;

    /// Opens over the top popup, which it hides, on the chapter's first mission still to play.
    static void Open(std::shared_ptr<Missions::Chapter> chapter);

    void Initialize(std::shared_ptr<Missions::Chapter> chapter, std::shared_ptr<Missions::Mission> targetMission,
                    bool ignoreHardModeCheck);
    void CurrentChapterUpdated(const Events::ChapterUpdated& message);
    SceneObject* GetObjectForTutorial(std::string_view stepID, std::string_view highlightID) override;

    const std::shared_ptr<Missions::Chapter>& GetChapter() const { return ChapterRef; }
    ChapterVisualization* GetVisualization() const { return LoadedVisualization.Get(); }
    bool IsRefreshPending() const { return ChapterRefreshDelay.IsActive(); }

private:
    void InitializeChapterData(std::shared_ptr<Missions::Chapter> chapter,
                               const std::shared_ptr<Missions::Mission>& targetMission);
    void InitializeVisualization(const std::shared_ptr<Missions::Chapter>& chapter,
                                 const std::shared_ptr<Missions::Mission>& targetMission);
    void RefreshShownChapter();

    std::shared_ptr<Missions::Chapter> ChapterRef;
    Ref<ChapterVisualization> LoadedVisualization;
    Subscription ChapterStateSubscription;
    Subscription ChapterRefreshDelay;
};

Node BuildTemplate(MissionsPopup& popup);

} // namespace Qel::UI
