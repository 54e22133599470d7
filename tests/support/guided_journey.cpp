#include "support/guided_journey.h"

#include "engine/ui/rect_transform.h"
#include "foundation/json_convert.h"
#include "game/core/save/save_data.h"
#include "game/tutorial/tutorial_manager.h"
#include "game/tutorial/tutorial_overlay_ui.h"

#include <algorithm>
#include <string>
#include <vector>

namespace Qel::Testing {
namespace {

/// The highlight finds its target a little after its step shows.
constexpr float HighlightSettles = 0.5f;
constexpr float DialoguePoll = 0.25f;
constexpr float StepInFightPatience = 60;
constexpr int MostDialogues = 20;

} // namespace

void GuidedJourney::UntilStep(std::string_view id)
{
    WaitUntil([id] { return UI::TutorialOverlayUI::IsShowingStep(id); }, id);
    Wait(HighlightSettles);
}

void GuidedJourney::UntilStepInFight(std::string_view id)
{
    for (float waited = 0; !UI::TutorialOverlayUI::IsShowingStep(id); waited += DialoguePoll) {
        ASSERT_LT(waited, StepInFightPatience) << id;
        if (CanTap("DialogueScreen/Skip")) {
            Tap("DialogueScreen/Skip");
        }
        Wait(DialoguePoll);
    }
    Wait(HighlightSettles);
}

Vec2 GuidedJourney::Highlight() const
{
    return ScreenRectOf("TutorialOverlay/Highlight/Cutout").Center();
}

Vec2 GuidedJourney::ArrowTip() const
{
    const UI::TutorialOverlayUI* overlay = UI::TutorialOverlayUI::Find();
    if (!overlay || !IsShown("TutorialOverlay/Arrow")) {
        throw Drive::DriveError("the guide shows no arrow");
    }
    return overlay->GetArrowTip();
}

void GuidedJourney::SkipDialogues()
{
    for (int tries = 0; tries < MostDialogues && CanTap("DialogueScreen/Skip"); ++tries) {
        Tap("DialogueScreen/Skip");
        Wait(HighlightSettles);
    }
}

bool GuidedJourney::Completed(std::string_view chapter)
{
    return Onboarding::TutorialManager::Instance().IsChapterCompleted(chapter);
}

void GuidedJourney::StartWithout(std::string_view save, std::string_view changes,
                                 std::initializer_list<std::string_view> guidedChapters)
{
    using Onboarding::TutorialManager;
    StartFrom(save, changes);
    UntilBase();
    auto chapters = ParseJson<std::vector<std::string>>(
        SaveData::Instance().ReadDataAsString(TutorialManager::CompletedChaptersSaveKey));
    for (const std::string_view chapter : guidedChapters) {
        std::erase(chapters, chapter);
    }
    SaveData::Instance().WriteData(TutorialManager::CompletedChaptersSaveKey, WriteJson(chapters));
    Restart();
    UntilBase();
    if (IsShown("PlayerLevelUpPopup")) {
        Tap("PlayerLevelUpPopup/Continue");
    }
}

} // namespace Qel::Testing
