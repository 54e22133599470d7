#include "game/tutorial/tutorial_chapter.h"

#include "foundation/timer.h"
#include "game/missions/rules/mission_manager.h"
#include "game/tutorial/tutorial_event_condition.h"
#include "game/tutorial/tutorial_manager.h"
#include "game/tutorial/tutorial_step_actions.h"

#include <algorithm>

namespace Qel::Onboarding {
namespace {

bool Contains(const std::vector<std::string>& list, std::string_view id)
{
    return std::find(list.begin(), list.end(), id) != list.end();
}

bool LivesOnAScreen(const TutorialStepData& step)
{
    return std::ranges::any_of(step.ShowConditions, [](const TutorialEventConditionData& condition) {
        return condition.EventType() == EventConditionTypes::UIShown;
    });
}

/// Met by a screen as it opens, again each time it opens.
bool IsAScreensOpening(const TutorialEventConditionData& condition)
{
    using Type = EventConditionTypes;
    switch (condition.Type) {
    case Type::UIShown:
    case Type::TeamSelectOpened:
    case Type::HeroGalleryOpened:
    case Type::HospitalUIOpened:
    case Type::MissionSelectUIOpened:
    case Type::BuildScreenOpened:
        return true;
    default:
        return false;
    }
}

} // namespace

TutorialStep::TutorialStep() = default;

TutorialStep::~TutorialStep()
{
    ClearConditions();
}

void TutorialStep::Init(const TutorialStepData& tutorialData, bool startOnInit, TutorialChapter& chapter,
                        bool dontSetConditions)
{
    TutorialData = tutorialData;
    Chapter = chapter.weak_from_this();
    ChapterID = chapter.GetChapterID();
    ChapterPriority = chapter.GetChapterPriority();
    if (dontSetConditions) {
        return;
    }
    const auto self = shared_from_this();
    InitConditions(TutorialData.ShowConditions, StartConditions);
    if (TutorialData.IsSkippable && !Completed) {
        InitConditions(TutorialData.CompleteConditions, CompleteConditions);
    }
    if (Completed || CompletionPending) {
        return;
    }
    // A chapter that was under way starts over from its first step, whatever its show conditions say; but a step
    // that lives on a screen of its own, such as the warning of heroes who need rest, waits for that screen to show
    // again, or the steps after it would light what is not there.
    if (startOnInit && !LivesOnAScreen(TutorialData)) {
        Timer::NextFrame(*this, &TutorialStep::SetTutorialStepActive);
    } else {
        CheckConditionsCompletion();
    }
}

void TutorialStep::InitConditions(const std::vector<TutorialEventConditionData>& conditionsData,
                                  ConditionList& conditionsList)
{
    ClearConditions(conditionsList);
    for (std::size_t i = 0; i < conditionsData.size(); ++i) {
        conditionsList.push_back(std::make_shared<TutorialEventCondition>());
    }
    // A condition that holds already calls back from its arming, and that may clear this very list.
    const ConditionList armed = conditionsList;
    for (std::size_t i = 0; i < armed.size() && !Completed && !CompletionPending; ++i) {
        if (conditionsData[i].EventType() == EventConditionTypes::ClickAnywhere) {
            TapAnywhereToContinue = true;
        }
        armed[i]->InitializeCondition(conditionsData[i], {*this, &TutorialStep::CheckConditionsCompletion});
    }
}

void TutorialStep::CheckConditionsCompletion()
{
    if (Completed) {
        return;
    }
    const auto self = shared_from_this();
    if (!CompleteConditions.empty() && CheckConditions(CompleteConditions)) {
        // The later steps of a chapter that is being built have not yet armed what waits for this one.
        if (const auto chapter = Chapter.lock(); chapter && chapter->IsBuilding()) {
            CompletionPending = true;
            return;
        }
        SetTutorialStepComplete();
    } else if (CheckConditions(StartConditions) && !IsTutorialStepActive) {
        SetTutorialStepActive();
    }
}

bool TutorialStep::CheckConditions(const ConditionList& conditionsList)
{
    bool allMet = true;
    for (const auto& condition : ConditionList(conditionsList)) {
        allMet = condition->CheckConditionMet() && allMet;
        if (condition->GetConditionData().IsResetable()) {
            condition->ResetCondition();
        }
    }
    return allMet;
}

bool TutorialStep::FitsTheMoment() const
{
    return std::ranges::all_of(TutorialData.ShowConditions, &TutorialEventCondition::HoldsNow);
}

void TutorialStep::SetTutorialStepActive()
{
    if (Completed || IsTutorialStepActive) {
        return;
    }
    ClearConditions(StartConditions);
    IsTutorialStepActive = true;
    if (const auto chapter = Chapter.lock()) {
        chapter->OnTutorialStepStarted(*this);
    }
}

void TutorialStep::OnTutorialStepShown()
{
    const auto self = shared_from_this();
    RunStepActions(TutorialData.OnStepStarted);
    if (!TutorialData.IsSkippable && !Completed) {
        InitConditions(TutorialData.CompleteConditions, CompleteConditions);
    }
}

void TutorialStep::SetTutorialStepComplete()
{
    if (Completed) {
        return;
    }
    Completed = true;
    const auto self = shared_from_this();
    RunStepActions(TutorialData.OnStepCompleted);
    if (const auto chapter = Chapter.lock()) {
        chapter->OnTutorialStepComplete(*this);
    }
}

bool TutorialStep::WaitsForAScreen() const
{
    return std::ranges::any_of(TutorialData.ShowConditions, IsAScreensOpening);
}

void TutorialStep::WaitForItsScreenAgain()
{
    if (Completed || !IsTutorialStepActive || !WaitsForAScreen()) {
        return;
    }
    const auto self = shared_from_this();
    IsTutorialStepActive = false;
    if (!TutorialData.IsSkippable) {
        ClearConditions(CompleteConditions);
    }
    // What came before the screen, such as the step before, stays done; only the screen must come again.
    std::vector<TutorialEventConditionData> screens;
    std::ranges::copy_if(TutorialData.ShowConditions, std::back_inserter(screens), IsAScreensOpening);
    InitConditions(screens, StartConditions);
}

void TutorialStep::ClearConditions()
{
    ClearConditions(StartConditions);
    ClearConditions(CompleteConditions);
}

void TutorialStep::ClearConditions(ConditionList& conditionsList)
{
    const ConditionList cleared = std::move(conditionsList);
    conditionsList.clear();
    for (const auto& condition : cleared) {
        condition->CleanUp();
    }
}

TutorialChapter::TutorialChapter() = default;

TutorialChapter::~TutorialChapter()
{
    Clear();
}

void TutorialChapter::Init(const TutorialChapterData& chapterData, const std::string& chapterID,
                           std::vector<std::shared_ptr<TutorialStep>>& autocompleteSteps)
{
    ChapterID = chapterID;
    ChapterData = chapterData;
    TutorialManager& manager = TutorialManager::Instance();
    if (Contains(manager.CompletedChapters, ChapterID)) {
        InitFinished = true;
        return;
    }
    const auto self = shared_from_this();

    bool anyStarted = false;
    bool finished = false;
    bool pastCompleteStep = false;
    for (const TutorialStepData& step : ChapterData.TutorialSteps) {
        if (Contains(manager.StartedTutorials, step.StepID)) {
            anyStarted = true;
            finished = finished || pastCompleteStep;
        }
        pastCompleteStep = pastCompleteStep || step.StepID == ChapterData.ChapterCompleteStepID;
    }

    if (!finished) {
        InitSkipConditions();
        if (SkipConditionsMet) {
            InitFinished = true;
            return;
        }
    }

    // Every step is in the list before any is armed, so that one completing at once cannot end the chapter early.
    for (std::size_t i = 0; i < ChapterData.TutorialSteps.size(); ++i) {
        TutorialSteps.push_back(std::make_shared<TutorialStep>());
    }
    const auto steps = TutorialSteps;
    if (finished) {
        for (std::size_t i = 0; i < steps.size(); ++i) {
            steps[i]->Init(ChapterData.TutorialSteps[i], false, *this, true);
            autocompleteSteps.push_back(steps[i]);
        }
    } else {
        Building = true;
        for (std::size_t i = 0; i < steps.size() && !IsOver; ++i) {
            steps[i]->Init(ChapterData.TutorialSteps[i], anyStarted && i == 0, *this, false);
        }
        Building = false;
        for (const auto& step : steps) {
            if (step->IsCompletionPending() && !IsOver) {
                step->SetTutorialStepComplete();
            }
        }
    }
    InitFinished = true;
}

void TutorialChapter::InitSkipConditions()
{
    for (std::size_t i = 0; i < ChapterData.SkipConditions.size(); ++i) {
        ChapterSkipConditions.push_back(std::make_shared<TutorialEventCondition>());
    }
    const ConditionList armed = ChapterSkipConditions;
    for (std::size_t i = 0; i < armed.size() && !SkipConditionsMet; ++i) {
        armed[i]->InitializeCondition(ChapterData.SkipConditions[i],
                                      {*this, &TutorialChapter::ChapterSkipConditionMet});
    }
}

bool TutorialChapter::CheckChapterSkip()
{
    if (IsOver || ChapterSkipConditions.empty()) {
        return false;
    }
    const bool begun = isChapterStarted && InitFinished;
    for (const auto& condition : ConditionList(ChapterSkipConditions)) {
        // Once begun, a chapter goes on whatever else comes to hold; but the win of the mission that it leads to or
        // teaches in leaves it nothing to wait for, such as the first fight's lesson when its ultimate has won the
        // fight before the last step could come.
        if (begun && condition->GetConditionData().EventType() != EventConditionTypes::MissionCompleted) {
            continue;
        }
        if (condition->CheckConditionMet()) {
            const auto self = shared_from_this();
            SkipConditionsMet = true;
            IsOver = true;
            Clear();
            TutorialManager::Instance().OnChapterCompleted(*this);
            return true;
        }
    }
    return false;
}

void TutorialChapter::ChapterSkipConditionMet()
{
    CheckChapterSkip();
}

void TutorialChapter::OnTutorialStepStarted(TutorialStep& step)
{
    if (IsOver || CheckChapterSkip()) {
        return;
    }
    isChapterStarted = true;
    TutorialManager::Instance().OnTutorialStepStarted(step);
}

void TutorialChapter::OnTutorialStepComplete(TutorialStep& step)
{
    if (IsOver) {
        return;
    }
    const auto self = shared_from_this();
    const auto keep = step.shared_from_this();
    step.ClearConditions();
    std::erase_if(TutorialSteps, [&step](const auto& held) { return held.get() == &step; });
    TutorialManager::Instance().OnTutorialStepComplete(step);
    CheckChapterComplete();
}

void TutorialChapter::CheckChapterComplete()
{
    if (!IsOver && TutorialSteps.empty()) {
        IsOver = true;
        TutorialManager::Instance().OnChapterCompleted(*this);
    }
}

void TutorialChapter::ForceStartChapter()
{
    if (!TutorialSteps.empty()) {
        TutorialSteps.front()->SetTutorialStepActive();
    }
}

void TutorialChapter::Clear()
{
    TutorialStep::ClearConditions(ChapterSkipConditions);
    const auto steps = std::move(TutorialSteps);
    TutorialSteps.clear();
    for (const auto& step : steps) {
        step->ClearConditions();
        step->CancelCallbacks();
    }
}

bool TutorialChapter::NeedsToBeReset(std::string_view chapterID)
{
    const int wins = Missions::MissionManager::Instance().GetCompletedMissionsCount();
    return ((chapterID == "FirstCombat" || chapterID == "Retry") && wins < 1) || (chapterID == "Rescue" && wins < 2);
}

} // namespace Qel::Onboarding
