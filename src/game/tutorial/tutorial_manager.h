// Leads the player through the tutorial's chapters: keeps which chapters are completed and which steps are started,
// saves both, builds the chapters when the tutorial starts, queues the steps that are ready and shows one at a time
// on the scene's overlay, pauses the player's input on request, and reports the tutorial's progress.
//
// Other features consult it before doing what the tutorial controls (IsChapterCompleted), together with the overlay's
// gates. It lives for the process; CleanUp resets it on a reload or a save reset, leaving the save alone.
#pragma once

#include "foundation/owner.h"
#include "foundation/singleton.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Qel::Events {
struct OnBuildDone;
}

namespace Qel::Onboarding {

class TutorialChapter;
struct TutorialChapterData;
class TutorialStep;

class TutorialManager : public Owner {
public:
    static constexpr std::string_view CompletedChaptersSaveKey = "CompletedChapters";
    static constexpr std::string_view StartedTutorialsSaveKey = "StartedTutorialsList";
    static constexpr std::string_view ShownChaptersSaveKey = "ShownTutorialChapters";

    static TutorialManager& Instance() { return Singleton<TutorialManager>(); }

    /// Starts the tutorial once after each load of the game; the end of the base scene's intro calls it.
    void InitTutorial();
    bool IsChapterCompleted(std::string_view chapterID) const;
    bool IsInitialized() const { return isInitialized; }
    bool IsPaused() const { return Paused; }
    void SetPaused(bool paused) { Paused = paused; }
    /// Some step has started and not completed: a login popup would get in its way.
    bool HasStartedTutorials() const { return !StartedTutorials.empty(); }

    /// Called by the chapters.
    void OnTutorialStepStarted(TutorialStep& step);
    void OnTutorialStepComplete(TutorialStep& step);
    void OnChapterCompleted(TutorialChapter& chapter);
    /// The shown step has looked in vain for what it lights on the screen that it came with, such as the fight's
    /// button on the watchtower's own party screen: a step that waits for a screen of its own leaves the overlay and
    /// waits for that screen to open again. False, and nothing changes, for a step that waits for none.
    bool SendBackToItsScreen(TutorialStep& step);
    /// The lesson has come to this step, but what it is about can no longer come, such as the ailment of a foe that
    /// fell before it took hold: the step completes unseen, running its completion actions, and the chapter goes on.
    /// Nothing changes where no running chapter has come to that step.
    void PassOver(std::string_view stepID);
    /// A chapter left under way when the game last ended, and not begun again since, whose subject has gone by itself
    /// meanwhile, such as the fallen whom the infirmary's lesson would heal, made well by the time away: it completes
    /// unseen, each step running its completion actions as a chapter resumed past its complete step does, and holds
    /// nothing back any longer. Nothing changes for a chapter that was not under way.
    void FinishLeftUnseen(std::string_view chapterID);
    /// A chapter under way whose lesson has come to a step that waits for a screen that nothing leads back to, such as
    /// the infirmary's free heal once the infirmary was left: it is built again, as the next start of the game would
    /// build it, so that it begins again from its first step, which waits for its own screen, or ends where a step
    /// after its complete step had started; that is announced (Events::TutorialChapterBegunAgain) for whoever opens
    /// that first screen at a start.
    void BeginAgain(std::string_view chapterID);
    /// A running chapter has come to this step, shown or not: what it is about is due.
    bool HasComeTo(std::string_view stepID) const;
    /// A way to a screen that is no longer needed, since the step that it led to has started: it leaves the
    /// overlay, the queue and the started steps.
    void Withdraw(TutorialStep& step);

    /// The display side of the queue.
    void ShowTutorialStep(const std::shared_ptr<TutorialStep>& step);
    void StartNextStepInQueue(std::string_view previousStepChapterID);

    /// Blocks every touch for that many seconds.
    void PausePlayerInput(float pauseDuration);
    /// Blocks every touch until a construction's timer runs out; meant to run right after one was started.
    void PauseUntilBuildingFinished();
    void UnpausePlayerInput();

    void ReadSaveData();
    void WriteSaveData() const;
    void InitializeTutorialSteps();
    /// A fight lost undoes the lessons that wait for its win, as the next start of the game would: each chapter that
    /// runs again until its fight is won (TutorialChapter::NeedsToBeReset) and has begun or ended is built anew, as
    /// if none of its steps had started, so that the guide leads back into the fight and teaches it again. The way
    /// back from a fight calls it with the result counted, before it opens its screens.
    void OnFightLost();

    void CleanUp();
    static constexpr float ExpectedPopupPatience = 2;

    /// The way back from a fight counts its result before it opens its screen. Until a popup is up, the base does not
    /// count as clear of popups, so that a step over the base cannot start in between and stay over the screen. A way
    /// back that opens nothing ends the wait after ExpectedPopupPatience: by then what it opens has been asked for, and
    /// a popup that has been asked for counts as open by itself.
    void ExpectPopups();
    bool ArePopupsExpected() const { return PopupsExpected; }
    /// For developers: completes every chapter at once.
    void CheatSkipTutorial();

    /// The running chapter of that id, if any.
    std::shared_ptr<TutorialChapter> FindChapter(std::string_view chapterID) const;
    const std::vector<std::shared_ptr<TutorialStep>>& GetQueue() const { return TutorialStepsQueue; }

    /// Ids of completed or skipped chapters, in the order they completed.
    std::vector<std::string> CompletedChapters;
    /// Ids of steps that started and have not completed, in start order.
    std::vector<std::string> StartedTutorials;
    /// Ids of chapters that have shown a step with words or a light and have not completed, in the order that they
    /// first showed one: the lessons under way, of which a step that only waited in the queue behind another's is none.
    std::vector<std::string> ShownChapters;
    /// The chapters still running, in the asset's order.
    std::vector<std::shared_ptr<TutorialChapter>> TutorialChapters;

private:
    void StopExpectingPopups();
    /// Once a chapter's complete step is done, what the lesson gives has been given (the first training for free):
    /// the step after it is noted as started at once, so that a game that ends before that step comes finishes the
    /// chapter at its next start rather than beginning it afresh and giving that again.
    void NoteTheLessonGiven(const TutorialStep& step);
    /// Where the lesson waits for a screen that the player is not on, the guide shows the way there
    /// (TutorialChapter::LeadTheWay): once nothing else is shown or waits for its moment.
    void LeadTheWay();
    /// A construction that her step asks to finish at once has finished by its own time meanwhile: what the step
    /// asked for is moot, and the site is finished for the player as the step's finish would, so that the lesson goes
    /// on to what comes next.
    void OnBuildDone(const Events::OnBuildDone& done);
    /// The per-frame check of the queue.
    void CheckTheQueue();
    /// A step sent back to wait for its screen, which it found without what it lights, is due again once the player,
    /// still on that screen, has made it hold it (TutorialStep::IsBackOnItsScreen).
    void BringBackToTheirScreens();
    /// Builds the authored chapter and adds it to the running ones; a resumed chapter that counts as finished leaves
    /// its steps in `autocomplete`.
    void BuildChapter(const std::string& id, const TutorialChapterData& data,
                      std::vector<std::shared_ptr<TutorialStep>>& autocomplete);

    bool isInitialized = false;
    bool Paused = false;
    Subscription PauseTimer;
    Subscription IntervalListener;
    Subscription BuildDoneListener;
    /// Chapters are being built: the queue chooses once they all stand.
    bool HoldingTheQueue = false;
    bool PopupsExpected = false;
    Subscription PopupShownListener;
    Subscription PopupPatience;
    std::vector<std::shared_ptr<TutorialStep>> TutorialStepsQueue;
};

} // namespace Qel::Onboarding
