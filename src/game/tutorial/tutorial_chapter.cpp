#include "game/tutorial/tutorial_chapter.h"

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

/// A test of the moment: whether the player stands in the base, with popups open or not.
bool IsAMoment(const TutorialEventConditionData& condition)
{
    return condition.EventType() == EventConditionTypes::ReturnedToBase ||
           condition.EventType() == EventConditionTypes::AnyPopupsOpen;
}

bool OpensAScreen(const TutorialStepData& step)
{
    return std::ranges::any_of(step.CompleteConditions, &TutorialEventConditionData::IsAScreensOpening);
}

/// What it lights is on the base, which a player reaches from anywhere by going home.
bool LightsTheBase(const TutorialStepData& step)
{
    using Type = TutorialHighlightTypes;
    const Type type = step.HighlighType;
    return step.RequiresHighlight && (type == Type::Building || type == Type::BuildingSlot ||
                                      type == Type::BuildingType || type == Type::BottomBar || type == Type::TopBar);
}

/// A step that can come again wherever the player stands: it waits for the base to be clear, or for its own screen.
bool CanLeadFromAnywhere(const TutorialStepData& step)
{
    return LightsTheBase(step) ||
           std::ranges::any_of(step.ShowConditions, &TutorialEventConditionData::IsAScreensOpening);
}

/// The step shown again as a way to a screen: all that it waited for but its moment and its screen came long ago.
TutorialStepData AsAWay(const TutorialStepData& step)
{
    TutorialStepData way = step;
    std::erase_if(way.ShowConditions, [](const TutorialEventConditionData& condition) {
        return !IsAMoment(condition) && !condition.IsAScreensOpening();
    });
    std::erase_if(way.CompleteConditions, [](const TutorialEventConditionData& condition) {
        return condition.EventType() == EventConditionTypes::TutorialStepCompleted;
    });
    // What the step did as it first came, such as a goal made ready to claim, has been done.
    way.OnStepStarted.clear();
    way.OnStepCompleted.clear();
    const auto names = [&way](EventConditionTypes type) {
        return std::ranges::any_of(way.ShowConditions, [type](const auto& shown) { return shown.EventType() == type; });
    };
    if (LightsTheBase(step) && !names(EventConditionTypes::ReturnedToBase)) {
        way.ShowConditions.push_back({.Type = EventConditionTypes::ReturnedToBase});
    }
    if (LightsTheBase(step) && !names(EventConditionTypes::AnyPopupsOpen)) {
        way.ShowConditions.push_back({.Type = EventConditionTypes::AnyPopupsOpen, .Value = "False", .Resetable = true});
    }
    return way;
}

} // namespace

TutorialStep::TutorialStep() = default;

TutorialStep::~TutorialStep()
{
    ClearConditions();
}

void TutorialStep::Init(const TutorialStepData& tutorialData, TutorialChapter& chapter, bool dontSetConditions)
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
    if (!Completed && !CompletionPending) {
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

bool TutorialStep::FitsTheState() const
{
    return std::ranges::all_of(TutorialData.ShowConditions, [](const TutorialEventConditionData& condition) {
        return TutorialEventCondition::TestTheState(condition).value_or(true);
    });
}

void TutorialStep::SetTutorialStepActive()
{
    if (Completed || IsTutorialStepActive) {
        return;
    }
    ClearConditions(StartConditions);
    IsTutorialStepActive = true;
    Excused = nullptr;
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
    if (!PassedBefore) {
        RunStepActions(TutorialData.OnStepCompleted);
    }
    if (const auto chapter = Chapter.lock()) {
        chapter->OnTutorialStepComplete(*this);
    }
}

void TutorialStep::ForgetWhatCameBefore(const TutorialStep& started)
{
    const bool waitsForIt = std::ranges::any_of(TutorialData.ShowConditions, [&started](const auto& condition) {
        return condition.EventType() == EventConditionTypes::TutorialStepCompleted &&
               condition.Value == started.GetStepID();
    });
    if (!waitsForIt || Completed || IsTutorialStepActive) {
        return;
    }
    // A screen's opening counts while the screen stands: a step shown where that screen has gone since looks for it
    // in vain and goes back to waiting for it (WaitForItsScreenAgain).
    for (const auto& condition : ConditionList(StartConditions)) {
        if (!condition->GetConditionData().IsAScreensOpening()) {
            condition->ForgetAnEarlierMessage();
        }
    }
}

bool TutorialStep::WaitsForAScreen() const
{
    return std::ranges::any_of(TutorialData.ShowConditions, &TutorialEventConditionData::IsAScreensOpening);
}

void TutorialStep::WaitForItsScreenAgain(std::function<bool()> excused, std::function<bool()> back)
{
    if (Completed || !IsTutorialStepActive || !WaitsForAScreen()) {
        return;
    }
    Left = true;
    Excused = std::move(excused);
    Back = std::move(back);
    const auto self = shared_from_this();
    IsTutorialStepActive = false;
    if (!TutorialData.IsSkippable) {
        ClearConditions(CompleteConditions);
    }
    // What came before the screen, such as the step before, stays done; only the screen must come again.
    std::vector<TutorialEventConditionData> screens;
    std::ranges::copy_if(TutorialData.ShowConditions, std::back_inserter(screens),
                         &TutorialEventConditionData::IsAScreensOpening);
    InitConditions(screens, StartConditions);
}

bool TutorialStep::WaitsOnlyForItsScreen() const
{
    if (Completed || IsTutorialStepActive || !WaitsForAScreen()) {
        return false;
    }
    bool awaited = false;
    for (const auto& condition : StartConditions) {
        if (condition->GetConditionData().IsAScreensOpening()) {
            awaited = awaited || !condition->CheckConditionMet();
        } else if (!condition->CheckConditionMet()) {
            return false;
        }
    }
    return awaited;
}

bool TutorialStep::AsksToFinish(std::string_view buildingId) const
{
    return std::ranges::any_of(TutorialData.CompleteConditions, [buildingId](const TutorialEventConditionData& done) {
        return done.EventType() == EventConditionTypes::BuildingInstantCompleted && done.Value == buildingId;
    });
}

bool TutorialStep::AsksForAHold() const
{
    return std::ranges::any_of(TutorialData.CompleteConditions, [](const TutorialEventConditionData& done) {
        return done.EventType() == EventConditionTypes::UIShown && done.Value == "Qel.UI.CombatantInfoUI";
    });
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
    // The steps before the last one under way completed in an earlier game.
    std::size_t lastStarted = 0;
    for (std::size_t i = 0; i < ChapterData.TutorialSteps.size(); ++i) {
        const TutorialStepData& step = ChapterData.TutorialSteps[i];
        if (Contains(manager.StartedTutorials, step.StepID)) {
            anyStarted = true;
            finished = finished || pastCompleteStep;
            lastStarted = i;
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
        // The steps that completed in an earlier game did what they do as they complete in that game, such as a
        // top-up of the materials to a price since paid; those under way and those still to come do it now, such as
        // finishing the site that the chapter built.
        for (std::size_t i = 0; i < steps.size(); ++i) {
            steps[i]->Init(ChapterData.TutorialSteps[i], *this, true);
            steps[i]->PassedBefore =
                i < lastStarted && !Contains(manager.StartedTutorials, ChapterData.TutorialSteps[i].StepID);
            autocompleteSteps.push_back(steps[i]);
        }
    } else {
        Building = true;
        for (std::size_t i = 0; i < steps.size() && !IsOver; ++i) {
            steps[i]->Init(ChapterData.TutorialSteps[i], *this, false);
        }
        Building = false;
        for (const auto& step : steps) {
            if (step->IsCompletionPending() && !IsOver) {
                step->SetTutorialStepComplete();
            }
        }
    }
    InitFinished = true;
    if (!anyStarted || finished || IsOver) {
        return;
    }
    // A lesson under way, one that had shown a step, goes on before another begins.
    Resumed = Contains(manager.ShownChapters, ChapterID);
    // A chapter with a step started starts over from its first step, whatever its show conditions say, in the same
    // call that builds it, so that it waits in the queue before any other chapter's step can be chosen; but a step
    // that lives on a screen of its own, such as the warning of heroes who need rest, waits for that screen to show
    // again, or the steps after it would light what is not there.
    if (!steps.empty() && !LivesOnAScreen(steps.front()->GetData())) {
        steps.front()->SetTutorialStepActive();
    }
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
    if (!step.IsAWay()) {
        DropTheWays();
        for (const auto& later : std::vector(TutorialSteps)) {
            later->ForgetWhatCameBefore(step);
        }
    }
    TutorialManager::Instance().OnTutorialStepStarted(step);
}

std::size_t TutorialChapter::AuthoredIndexOf(std::string_view stepID) const
{
    const auto& steps = ChapterData.TutorialSteps;
    const auto found = std::ranges::find(steps, stepID, &TutorialStepData::StepID);
    return static_cast<std::size_t>(found - steps.begin());
}

const TutorialStepData* TutorialChapter::FindTheWayTo(const TutorialStep& waiting) const
{
    const auto& steps = ChapterData.TutorialSteps;
    const std::vector<TutorialEventConditionData>& awaited = waiting.GetData().ShowConditions;
    const TutorialStepData* nearest = nullptr;
    for (std::size_t at = AuthoredIndexOf(waiting.GetStepID()); at-- > 0;) {
        const TutorialStepData& candidate = steps[at];
        if (!OpensAScreen(candidate) || !CanLeadFromAnywhere(candidate)) {
            continue;
        }
        // The step that opens the very screen awaited, or else the nearest that opens one on the way.
        const bool opensIt = std::ranges::any_of(candidate.CompleteConditions, [&awaited](const auto& opened) {
            return opened.IsAScreensOpening() && std::ranges::any_of(awaited, [&opened](const auto& screen) {
                       return screen.Type == opened.Type && screen.Value == opened.Value;
                   });
        });
        if (opensIt) {
            return &candidate;
        }
        nearest = nearest ? nearest : &candidate;
    }
    return nearest;
}

bool TutorialChapter::WaitsWithoutAWay() const
{
    if (IsOver || TutorialSteps.empty()) {
        return false;
    }
    const TutorialStep& next = *TutorialSteps.front();
    // A chapter's first step waits for its screen by itself, such as the warning of the fallen that opens by itself.
    return next.WaitsOnlyForItsScreen() && !next.WaitsForAReason() &&
           (next.IsAWay() || AuthoredIndexOf(next.GetStepID()) > 0);
}

void TutorialChapter::LeadTheWay()
{
    const auto self = shared_from_this();
    // Each way comes from earlier in the chapter than the step that it leads to, so this ends.
    while (WaitsWithoutAWay()) {
        const TutorialStepData* way = FindTheWayTo(*TutorialSteps.front());
        if (!way) {
            // Its screen has gone with nothing to lead back there: the chapter begins again as a game opened again
            // there would have it, from its first step, such as the warning of the fallen before the infirmary's free
            // heal, or ends where its lesson was given, such as that heal before its claim. A step yet to meet its
            // screen for the first time waits for it.
            const auto lesson = std::ranges::find_if_not(TutorialSteps, &TutorialStep::IsAWay);
            if (lesson != TutorialSteps.end() && (*lesson)->WasLeft()) {
                TutorialManager::Instance().BeginAgain(ChapterID);
            }
            break;
        }
        const auto step = std::make_shared<TutorialStep>();
        step->Way = true;
        TutorialSteps.insert(TutorialSteps.begin(), step);
        step->Init(AsAWay(*way), *this, false);
        // A way that its arming completed at once leads nowhere, and another like it would do the same.
        if (step->IsCompleted()) {
            break;
        }
    }
}

void TutorialChapter::DropTheWays()
{
    std::vector<std::shared_ptr<TutorialStep>> ways;
    std::ranges::copy_if(TutorialSteps, std::back_inserter(ways), &TutorialStep::IsAWay);
    if (ways.empty()) {
        return;
    }
    std::erase_if(TutorialSteps, [](const auto& step) { return step->IsAWay(); });
    for (const auto& way : ways) {
        way->ClearConditions();
        way->CancelCallbacks();
        TutorialManager::Instance().Withdraw(*way);
    }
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

void TutorialChapter::FinishUnseen()
{
    const auto self = shared_from_this();
    const auto steps = TutorialSteps;
    // Disarmed first, so that a step's end cannot start the next one.
    for (const auto& step : steps) {
        step->ClearConditions();
    }
    for (const auto& step : steps) {
        if (IsOver) {
            break;
        }
        step->SetTutorialStepComplete();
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
