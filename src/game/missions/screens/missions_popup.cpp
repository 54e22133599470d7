#include "game/missions/screens/missions_popup.h"

#include "engine/ui/rect_transform.h"
#include "foundation/bus.h"
#include "foundation/timer.h"
#include "game/core/localization/localized_text.h"
#include "game/events/mission_events.h"
#include "game/gamedata/chapter_data.h"
#include "game/missions/rules/chapter.h"
#include "game/missions/rules/mission.h"
#include "game/missions/screens/chapter_visualization.h"
#include "game/ui/popups/popup_root.h"

namespace Qel::UI {

using Missions::Chapter;
using Missions::Mission;

void MissionsPopup::Open(std::shared_ptr<Chapter> chapter)
{
    if (!chapter) {
        return;
    }
    PopupRoot::Instance().Open<MissionsPopup>({[](MissionsPopup& popup, std::shared_ptr<Chapter> shown) {
                                                   popup.Initialize(std::move(shown), nullptr, false);
                                               },
                                               std::move(chapter)},
                                              true);
}

void MissionsPopup::Initialize(std::shared_ptr<Chapter> chapter, std::shared_ptr<Mission> targetMission,
                               bool ignoreHardModeCheck)
{
    std::shared_ptr<Chapter> shown = chapter;
    if (!ignoreHardModeCheck && !chapter->IsHardMode && chapter->GetAlternativeChapter() && chapter->IsCompleted() &&
        chapter->IsHardModeSelectedInUI) {
        shown = chapter->GetAlternativeChapter();
    }
    InitializeChapterData(std::move(shown), targetMission);
    ChapterStateSubscription.Dispose();
    ChapterStateSubscription = Bus::Subscribe<Events::ChapterUpdated>(
        *this, [this](const Events::ChapterUpdated& message) { CurrentChapterUpdated(message); });
    Bus::Publish(Events::ShowMissionSelectUI{});
}

void MissionsPopup::InitializeChapterData(std::shared_ptr<Chapter> chapter,
                                          const std::shared_ptr<Mission>& targetMission)
{
    ChapterRef = std::move(chapter);
    if (!ChapterRef->IsHardMode && !ChapterRef->WasInspected()) {
        ChapterRef->SetWasInspected(true);
    }
    InitializeVisualization(ChapterRef, targetMission);
    const int missionCount = static_cast<int>(ChapterRef->Missions.size());
    ChapterTitle->ChangeKey(ChapterRef->Data->Title);
    ChapterProgressLabel->ChangeKeyAndValues("missions.progress", ChapterRef->GetCompletedMissionCount(), missionCount);
    ChapterStarProgressLabel->ChangeKeyAndValues("missions.progress", ChapterRef->GetStarCount(), missionCount * 3);
}

void MissionsPopup::InitializeVisualization(const std::shared_ptr<Chapter>& chapter,
                                            const std::shared_ptr<Mission>& targetMission)
{
    const std::string address = chapter->Data->GetChapterUIMap(chapter->IsHardMode);
    if (!LoadedVisualization || LoadedVisualization->PrefabKey != address) {
        if (LoadedVisualization) {
            LoadedVisualization->GetObject().DestroyAtOnce();
        }
        LoadedVisualization = ChapterMapTemplate(address).Instantiate(ContentRoot->GetObject());
    }
    ChapterVisualization& map = *LoadedVisualization;
    map.Initialize(chapter, Template<MissionWidget>::Own(), address, ContentRect, MissionFocusTarget);
    map.InitializeContentRect(*ContentRoot);
    map.OpenInitialMission(targetMission);
}

void MissionsPopup::CurrentChapterUpdated(const Events::ChapterUpdated& message)
{
    // A mission may open one in another chapter and announce that first: only the shown chapter's messages count.
    if (message.Chapter != ChapterRef || ChapterRefreshDelay.IsActive()) {
        return;
    }
    ChapterRefreshDelay = Timer::NextFrame(*this, [this] {
        ChapterRefreshDelay = {};
        RefreshShownChapter();
    });
}

void MissionsPopup::RefreshShownChapter()
{
    std::shared_ptr<Chapter> next = ChapterRef;
    if (!ChapterRef->IsHardMode && ChapterRef->IsCompleted() && ChapterRef->GetAlternativeChapter() &&
        ChapterRef->IsHardModeSelectedInUI) {
        next = ChapterRef->GetAlternativeChapter();
    }
    InitializeChapterData(std::move(next), nullptr);
}

SceneObject* MissionsPopup::GetObjectForTutorial(std::string_view stepID, std::string_view highlightID)
{
    return LoadedVisualization ? LoadedVisualization->GetObjectForTutorial(stepID, highlightID) : nullptr;
}

} // namespace Qel::UI
