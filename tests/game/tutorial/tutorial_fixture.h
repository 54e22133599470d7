// A small tutorial of the test's own, an overlay to show it on, and the save it keeps its place in.
#pragma once

#include "foundation/json_convert.h"
#include "game/core/save/save_data.h"
#include "game/tutorial/tutorial_chapter.h"
#include "game/tutorial/tutorial_data.h"
#include "game/tutorial/tutorial_manager.h"
#include "game/tutorial/tutorial_overlay_ui.h"
#include "support/screen_test.h"
#include "support/tutorial_chapters.h"

#include <string>
#include <vector>

namespace Qel::Onboarding::Testing {

class TutorialTest : public Qel::Testing::ScreenTest {
protected:
    /// The shipped asset with these chapters in place of its own.
    static void Author(std::string_view chapters) { Qel::Testing::ProvideTutorialChapters(chapters); }

    TutorialManager& Manager() { return TutorialManager::Instance(); }

    /// Starts the tutorial and lets the frames pass in which a resumed step starts and reaches the overlay.
    void Begin()
    {
        Manager().InitTutorial();
        Step();
        Step();
    }

    /// An overlay to show them on, and the tutorial of these chapters begun.
    void BeginOnTheOverlay(std::string_view chapters)
    {
        Embed<UI::TutorialOverlayUI>().Spawn();
        Author(chapters);
        Begin();
    }

    /// What a reload does: the manager forgets, the save stays.
    void Reload()
    {
        Manager().CleanUp();
        Begin();
    }

    std::string Shown() const
    {
        const TutorialStep* step = UI::TutorialOverlayUI::Find()->GetCurrentStep();
        return step ? step->GetStepID() : std::string("none");
    }

    static std::vector<std::string> Saved(std::string_view key)
    {
        const std::string text = SaveData::Instance().ReadDataAsString(key);
        return text.empty() ? std::vector<std::string>{} : ParseJson<std::vector<std::string>>(text);
    }
};

} // namespace Qel::Onboarding::Testing
