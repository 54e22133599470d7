// A tutorial chapter at run time, and its steps. The chapter decides how a chapter that was in progress resumes, arms
// the skip conditions and reports its steps to the manager; a step arms its show and complete conditions, becomes
// active, is shown and completes.
//
// The manager owns the chapters, a chapter its steps and skip conditions, a step its conditions, all by shared_ptr:
// a condition's callback can complete its step, finish its chapter or skip it, and so drop any of them.
#pragma once

#include "foundation/owner.h"
#include "game/tutorial/tutorial_data.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Qel::Onboarding {

class TutorialChapter;
class TutorialEventCondition;

using ConditionList = std::vector<std::shared_ptr<TutorialEventCondition>>;

class TutorialStep : public Owner, public std::enable_shared_from_this<TutorialStep> {
public:
    TutorialStep();
    ~TutorialStep();

    /// Keeps the data. With `dontSetConditions` the step is only waiting to be completed at once.
    void Init(const TutorialStepData& tutorialData, TutorialChapter& chapter, bool dontSetConditions);
    void InitConditions(const std::vector<TutorialEventConditionData>& conditionsData, ConditionList& conditionsList);
    /// What every condition of the step calls when it is met.
    void CheckConditionsCompletion();
    /// Whether every condition of the list is met; re-arms the resetable ones after reading them.
    static bool CheckConditions(const ConditionList& conditionsList);
    void SetTutorialStepActive();
    /// The overlay shows the step: runs its start actions, and arms its complete conditions unless it is skippable.
    void OnTutorialStepShown();
    void SetTutorialStepComplete();
    /// The step waits for the opening of a screen of its own (a show condition that a screen's opening meets): it
    /// can go back to waiting for that screen when what it lights is not on it.
    bool WaitsForAScreen() const;
    /// Back from shown to waiting for its screen to open again, with what else it waited for taken as met still.
    /// While `excused` holds (the player is still on that screen, or it said why it could not go on for a reason that
    /// passes by itself), the guide leads no way back there: the player comes back to it once it can be used. Once it
    /// fails, or without it, she leads the way. Once `back` holds (the screen, still on top, has come to hold what
    /// she lights, such as a briefing shown again for a mission that can start), the step is due again.
    void WaitForItsScreenAgain(std::function<bool()> excused = {}, std::function<bool()> back = {});
    /// The step it waits for has just started: what the player did before that, such as a hero chosen in the roster
    /// before the lesson, counts for nothing, and only the acts from now on meet its show conditions. A screen's
    /// opening, which the screen still standing may bear out, is left to the screen.
    void ForgetWhatCameBefore(const TutorialStep& started);
    /// It has not started, and all that it waits for is the opening of a screen of its own: the lesson is due there,
    /// and the guide leads the way unless the step waits for a reason still.
    bool WaitsOnlyForItsScreen() const;
    /// It found its screen wanting, and the reason for that holds still.
    bool WaitsForAReason() const { return Excused && Excused(); }
    /// It found its screen wanting, and the player, still on it, has made it hold what she lights.
    bool IsBackOnItsScreen() const { return Back && Back(); }
    /// It was under way, and went back to waiting for its screen once that had gone.
    bool WasLeft() const { return Left; }
    /// It asks the player to finish that building's construction at once.
    bool AsksToFinish(std::string_view buildingId) const;
    /// It waits for a fighter's details, which a held press on the fighter opens: a short tap on what it lights is not
    /// what it asks for.
    bool AsksForAHold() const;
    void ClearConditions();
    static void ClearConditions(ConditionList& conditionsList);

    const TutorialStepData& GetData() const { return TutorialData; }
    const std::string& GetStepID() const { return TutorialData.StepID; }
    /// Kept, so that the gates can answer after the chapter has gone.
    const std::string& GetChapterID() const { return ChapterID; }
    int GetChapterPriority() const { return ChapterPriority; }
    std::shared_ptr<TutorialChapter> GetChapter() const { return Chapter.lock(); }
    bool IsActive() const { return IsTutorialStepActive; }
    bool IsCompleted() const { return Completed; }
    /// Its complete conditions held while its chapter was being built; it completes once the chapter is whole.
    bool IsCompletionPending() const { return CompletionPending; }
    bool IsTapAnywhereToContinue() const { return TapAnywhereToContinue; }
    /// An earlier step shown again to lead the player to the screen that the lesson waits for.
    bool IsAWay() const { return Way; }
    /// Whether its show conditions that are tests of the moment still hold: a step that waited in the queue while
    /// another was shown may find the base covered by then.
    bool FitsTheMoment() const;
    /// Whether each of its show conditions that the state of the game tells holds now (a mission won, a chapter done):
    /// a first step started whatever they say, as a lesson under way begins again, can go on from there.
    bool FitsTheState() const;

private:
    TutorialStepData TutorialData;
    std::weak_ptr<TutorialChapter> Chapter;
    std::string ChapterID;
    int ChapterPriority = 0;
    bool TapAnywhereToContinue = false;
    ConditionList StartConditions;
    ConditionList CompleteConditions;
    bool IsTutorialStepActive = false;
    /// A completed step ignores whatever its conditions still say.
    bool Completed = false;
    bool CompletionPending = false;
    /// Of a chapter found finished as the game starts: the step completed in an earlier game. What it gave as it
    /// completed, such as a top-up of materials to a price since paid, is not given again.
    bool PassedBefore = false;
    bool Way = false;
    bool Left = false;
    std::function<bool()> Excused;
    std::function<bool()> Back;

    friend class TutorialChapter;
};

class TutorialChapter : public Owner, public std::enable_shared_from_this<TutorialChapter> {
public:
    TutorialChapter();
    ~TutorialChapter();

    /// Builds the chapter. In the finished case of a resume its steps go to `autocompleteSteps` and arm nothing.
    void Init(const TutorialChapterData& chapterData, const std::string& chapterID,
              std::vector<std::shared_ptr<TutorialStep>>& autocompleteSteps);
    void OnTutorialStepStarted(TutorialStep& step);
    void OnTutorialStepComplete(TutorialStep& step);
    /// Skips the chapter when it has not started and one of its skip conditions holds.
    bool CheckChapterSkip();
    void ChapterSkipConditionMet();
    void InitSkipConditions();
    void CheckChapterComplete();
    /// The first step left becomes active, whatever its show conditions say.
    void ForceStartChapter();
    /// Every step left completes at once and unseen, in order, running its completion actions, and the chapter with
    /// them: none of them starts on the way.
    void FinishUnseen();
    /// Where the lesson has come to a step that waits for a screen the player is not on, the step before it that
    /// leads to that screen comes again, as a way there: the nearest that opens a screen and can be shown from where
    /// it stands (it lights a control of the base, or names its own screen), with what it waited for besides its
    /// moment taken as met. A way that waits for a screen of its own gets its way in turn. The ways go as soon as the
    /// step that they lead to starts. Where nothing leads there, the chapter begins again, as at a start
    /// (TutorialManager::BeginAgain).
    void LeadTheWay();
    /// The step that the lesson has come to waits for a screen of its own, and nothing leads there.
    bool WaitsWithoutAWay() const;
    /// The id of the first step still to come, whether or not it has started; empty when none is left.
    std::string_view GetNextWaitingStep() const
    {
        return TutorialSteps.empty() ? std::string_view() : std::string_view(TutorialSteps.front()->GetStepID());
    }
    /// Disposes every condition of the chapter and of its steps.
    void Clear();

    /// "FirstCombat", the way back into its fight ("Retry"), and "Rescue" run again until their fights are won: from
    /// the next start of the game, and from a fight lost (TutorialManager::OnFightLost).
    static bool NeedsToBeReset(std::string_view chapterID);

    const TutorialChapterData& GetData() const { return ChapterData; }
    const std::string& GetChapterID() const { return ChapterID; }
    int GetChapterPriority() const { return ChapterData.ChapterPriority; }
    /// Its steps are being armed.
    bool IsBuilding() const { return Building; }
    /// One of its steps has started.
    bool IsStarted() const { return isChapterStarted; }
    /// It was under way when the game started (it had shown a step), or began again as at a start, and has shown none
    /// of its steps since: its steps go before those of every chapter that was not
    /// (TutorialManager::StartNextStepInQueue).
    bool IsTakingUpWhereItWasLeft() const { return Resumed; }
    /// One of its steps has been shown: it has been taken up again.
    void NoteTakenUp() { Resumed = false; }
    /// The first of its steps still to complete, once one has started: where the lesson stands. Null otherwise.
    std::shared_ptr<TutorialStep> GetNextStep() const
    {
        return isChapterStarted && !TutorialSteps.empty() ? TutorialSteps.front() : nullptr;
    }

private:
    TutorialChapterData ChapterData;
    std::string ChapterID;
    ConditionList ChapterSkipConditions;
    std::vector<std::shared_ptr<TutorialStep>> TutorialSteps;
    bool isChapterStarted = false;
    bool InitFinished = false;
    bool SkipConditionsMet = false;
    /// Completed or skipped: nothing it holds may report any more.
    bool IsOver = false;
    bool Building = false;
    bool Resumed = false;

    /// The ways laid to a step go once it has started.
    void DropTheWays();
    /// Its place in the authored chapter; the chapter's length for an id that it lacks.
    std::size_t AuthoredIndexOf(std::string_view stepID) const;
    /// The earlier step that leads to the screen that this one waits for, or null.
    const TutorialStepData* FindTheWayTo(const TutorialStep& waiting) const;
};

} // namespace Qel::Onboarding
