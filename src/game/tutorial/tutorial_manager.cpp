#include "game/tutorial/tutorial_manager.h"

#include "game/tutorial/dialogue_ui.h"

#include "foundation/bus.h"
#include "foundation/json_convert.h"
#include "foundation/log.h"
#include "foundation/timer.h"
#include "game/base/buildings/base_building.h"
#include "game/base/buildings/building_manager.h"
#include "game/base/map/building_construction.h"
#include "game/base/map/camera_control.h"
#include "game/core/analytics/apps_flyer_manager.h"
#include "game/core/analytics/dev_to_dev_manager.h"
#include "game/core/save/feature_lock_manager.h"
#include "game/core/save/save_data.h"
#include "game/events/base_events.h"
#include "game/events/tutorial_events.h"
#include "game/events/ui_events.h"
#include "game/gamedata/building_data.h"
#include "game/tutorial/tutorial_chapter.h"
#include "game/tutorial/tutorial_data.h"
#include "game/tutorial/tutorial_overlay_ui.h"
#include "game/ui/popups/popup_root.h"

#include <algorithm>
#include <tuple>
#include <utility>

namespace Qel::Onboarding {
namespace {

/// Analytics' step numbers for what is not a step.
constexpr int NeverBegun = -1;
constexpr int AllChaptersDone = -2;
constexpr int SkippedByDeveloper = 0;

bool Contains(const std::vector<std::string>& list, std::string_view id)
{
    return std::find(list.begin(), list.end(), id) != list.end();
}

std::vector<std::string> ReadList(std::string_view key, bool& wasEmpty)
{
    wasEmpty = SaveData::Instance().ReadDataAsString(key).empty();
    // A list that cannot be read runs the chapters again from their start, which is the safe way round.
    return SaveData::Instance().ReadDataAsIdList(key);
}

/// Empties the list first: a chapter's clearing can reach back into it.
void DropChapters(std::vector<std::shared_ptr<TutorialChapter>>& chapters)
{
    const auto dropped = std::move(chapters);
    chapters.clear();
    for (const auto& chapter : dropped) {
        chapter->Clear();
    }
}

UI::TutorialOverlayUI* Overlay()
{
    return UI::TutorialOverlayUI::Find();
}

bool IsOnOverlay(const TutorialStep& step)
{
    return Overlay() && Overlay()->GetCurrentStep() == &step;
}

} // namespace

void TutorialManager::InitTutorial()
{
    if (isInitialized) {
        return;
    }
    ReadSaveData();
    isInitialized = true;
    BuildDoneListener = Bus::Subscribe<Events::OnBuildDone>(*this, &TutorialManager::OnBuildDone);
    // A chapter under way may wait for a screen from the start, with no step to show until the guide leads there.
    IntervalListener.Dispose();
    IntervalListener = Timer::EveryFrame(*this, &TutorialManager::CheckTheQueue);
    Bus::Publish(Events::TutorialInitialized{});
}

bool TutorialManager::IsChapterCompleted(std::string_view chapterID) const
{
    return Contains(CompletedChapters, chapterID);
}

void TutorialManager::ReadSaveData()
{
    bool noChapters = false;
    bool noSteps = false;
    if (auto chapters = ReadList(CompletedChaptersSaveKey, noChapters); !chapters.empty()) {
        CompletedChapters = std::move(chapters);
    }
    if (auto steps = ReadList(StartedTutorialsSaveKey, noSteps); !steps.empty()) {
        StartedTutorials = std::move(steps);
    } else if (noChapters && CompletedChapters.empty()) {
        DevToDevManager::SendTutorialStepCompleted(NeverBegun);
    }
    bool noneShown = false;
    ShownChapters = ReadList(ShownChaptersSaveKey, noneShown);
    // A save from before the lessons on screen were kept counts every chapter with a started step as one.
    if (noneShown) {
        for (const auto& [id, data] : TutorialDataObject::Instance().TutorialChapters()) {
            if (std::ranges::any_of(data.TutorialSteps,
                                    [this](const auto& step) { return Contains(StartedTutorials, step.StepID); })) {
                ShownChapters.push_back(id);
            }
        }
    }
    InitializeTutorialSteps();
}

void TutorialManager::WriteSaveData() const
{
    SaveData& save = SaveData::Instance();
    save.WriteData(CompletedChaptersSaveKey, WriteJson(CompletedChapters));
    save.WriteData(StartedTutorialsSaveKey, WriteJson(StartedTutorials));
    save.WriteData(ShownChaptersSaveKey, WriteJson(ShownChapters));
}

void TutorialManager::InitializeTutorialSteps()
{
    // Nothing is shown until every chapter stands and each lesson under way has started again: a step that ends unseen
    // as its chapter is built would otherwise have the queue choose before the chapters built after it are there. It
    // chooses in the next frame, once what the start opens by itself, such as the warning of the fallen, has been
    // asked for.
    const bool held = std::exchange(HoldingTheQueue, true);
    std::vector<std::shared_ptr<TutorialStep>> autocomplete;
    for (const auto& [id, data] : TutorialDataObject::Instance().TutorialChapters()) {
        if (IsChapterCompleted(id) && !TutorialChapter::NeedsToBeReset(id)) {
            continue;
        }
        std::erase(CompletedChapters, id);
        BuildChapter(id, data, autocomplete);
    }
    for (const auto& step : autocomplete) {
        step->SetTutorialStepComplete();
    }
    HoldingTheQueue = held;
}

void TutorialManager::BuildChapter(const std::string& id, const TutorialChapterData& data,
                                   std::vector<std::shared_ptr<TutorialStep>>& autocomplete)
{
    const auto chapter = std::make_shared<TutorialChapter>();
    TutorialChapters.push_back(chapter);
    chapter->Init(data, id, autocomplete);
}

void TutorialManager::OnFightLost()
{
    if (!isInitialized) {
        return;
    }
    const auto& authored = TutorialDataObject::Instance().TutorialChapters();
    std::vector<std::string> undone;
    for (const auto& [id, data] : authored) {
        const auto running = FindChapter(id);
        if (TutorialChapter::NeedsToBeReset(id) && (IsChapterCompleted(id) || (running && running->IsStarted()))) {
            undone.push_back(id);
        }
    }
    if (undone.empty()) {
        return;
    }
    for (const std::string& id : undone) {
        if (const auto running = FindChapter(id)) {
            if (Overlay() && Overlay()->CheckChapterID(id)) {
                Overlay()->SetTutorialOverlayVisible(false, Paused);
            }
            std::erase(TutorialChapters, running);
            running->Clear();
        }
        std::erase(CompletedChapters, id);
        std::erase(ShownChapters, id);
        std::erase_if(TutorialStepsQueue, [&id](const auto& queued) { return queued->GetChapterID() == id; });
        for (const TutorialStepData& step : authored[id].TutorialSteps) {
            std::erase(StartedTutorials, step.StepID);
        }
    }
    WriteSaveData();
    // None of their steps has started, so none completes on the way: they wait for their show conditions.
    std::vector<std::shared_ptr<TutorialStep>> autocomplete;
    for (const auto& [id, data] : authored) {
        if (std::ranges::find(undone, id) != undone.end()) {
            BuildChapter(id, data, autocomplete);
        }
    }
    // The running chapters stay in the asset's order.
    std::vector<std::shared_ptr<TutorialChapter>> ordered;
    for (const auto& [id, data] : authored) {
        if (const auto chapter = FindChapter(id)) {
            ordered.push_back(chapter);
        }
    }
    TutorialChapters = std::move(ordered);
}

void TutorialManager::OnTutorialStepStarted(TutorialStep& step)
{
    if (!Contains(StartedTutorials, step.GetStepID())) {
        StartedTutorials.push_back(step.GetStepID());
        WriteSaveData();
    }
    const bool isQueued = std::any_of(TutorialStepsQueue.begin(), TutorialStepsQueue.end(),
                                      [&step](const auto& queued) { return queued.get() == &step; });
    if (!isQueued && !UI::TutorialOverlayUI::IsShowingStep(step.GetStepID())) {
        TutorialStepsQueue.push_back(step.shared_from_this());
    }
    if (Paused) {
        return;
    }
    IntervalListener.Dispose();
    IntervalListener = Timer::EveryFrame(*this, &TutorialManager::CheckTheQueue);
}

void TutorialManager::CheckTheQueue()
{
    BringBackToTheirScreens();
    StartNextStepInQueue({});
    LeadTheWay();
}

void TutorialManager::BringBackToTheirScreens()
{
    if (!Overlay() || Overlay()->GetCurrentStep() || Paused) {
        return;
    }
    for (const auto& chapter : std::vector(TutorialChapters)) {
        if (const auto next = chapter->GetNextStep();
            next && next->WaitsOnlyForItsScreen() && next->IsBackOnItsScreen()) {
            next->SetTutorialStepActive();
        }
    }
}

void TutorialManager::LeadTheWay()
{
    if (!Overlay() || Overlay()->GetCurrentStep() || Paused || UI::DialogueUI::IsAnyDialogueShowing() ||
        std::ranges::any_of(TutorialStepsQueue, &TutorialStep::FitsTheMoment)) {
        return;
    }
    for (const auto& chapter : std::vector(TutorialChapters)) {
        chapter->LeadTheWay();
    }
}

void TutorialManager::StartNextStepInQueue(std::string_view previousStepChapterID)
{
    // A scene without an overlay keeps its steps waiting for one that has it, and a story being told keeps them
    // until it ends (it always does), so that the guide never talks over it or points under it.
    if (!Overlay() || Overlay()->GetCurrentStep() || TutorialStepsQueue.empty() || Paused || HoldingTheQueue ||
        UI::DialogueUI::IsAnyDialogueShowing()) {
        return;
    }
    // The chapter whose step on screen has just completed goes on; then a lesson that was under way when the game
    // started goes on before any other begins, where what it waits for holds (a save from before the way back into a
    // fight lost may hold the rescue's lesson under way with the first fight still to win); then the highest
    // priority, the earliest queued of equals. A step whose moment has passed while it waited (the base is covered
    // again, or left) waits on in the queue, and lets another whose moment it is go first; this check runs every
    // frame, so it comes as soon as its moment is back.
    const auto rank = [previousStepChapterID](const TutorialStep& step) {
        const auto chapter = step.GetChapter();
        return std::tuple(step.GetChapterID() == previousStepChapterID,
                          chapter && chapter->IsTakingUpWhereItWasLeft() && step.FitsTheState(),
                          step.GetChapterPriority());
    };
    std::shared_ptr<TutorialStep> choice;
    for (const auto& step : TutorialStepsQueue) {
        if (step->FitsTheMoment() && (!choice || rank(*step) > rank(*choice))) {
            choice = step;
        }
    }
    if (choice) {
        ShowTutorialStep(choice);
    }
}

void TutorialManager::ShowTutorialStep(const std::shared_ptr<TutorialStep>& step)
{
    if (!Overlay() || Overlay()->GetCurrentStep()) {
        return;
    }
    std::erase(TutorialStepsQueue, step);
    step->OnTutorialStepShown();
    // Its start actions or a complete condition that already held may have finished it: then it is not shown, or it
    // would stay on screen with nothing left to complete it.
    if (step->IsCompleted() || !Overlay() || Overlay()->GetCurrentStep()) {
        return;
    }
    const TutorialStepData& data = step->GetData();
    if (Base::CameraControl* camera = Base::CameraControl::Find(); camera && data.ChangeCameraPosition) {
        camera->TutorialSetCameraPosition(data.CameraPosition, data.CameraZoom);
    }
    Overlay()->ShowTutorialStep(step);
    if (step->GetData().IsAGate()) {
        return;
    }
    if (const auto chapter = step->GetChapter()) {
        chapter->NoteTakenUp();
    }
    if (!Contains(ShownChapters, step->GetChapterID())) {
        ShownChapters.push_back(step->GetChapterID());
        WriteSaveData();
    }
}

void TutorialManager::OnTutorialStepComplete(TutorialStep& step)
{
    // A way back to a screen is an earlier step shown again: its step was counted and announced as it first
    // completed, and what listens for that step's end (a later step, a fight's wave) has heard it once already.
    const bool counts = !step.IsAWay();
    if (const TutorialStepData& data = step.GetData(); counts) {
        DevToDevManager::SendTutorialStepCompleted(data.AnalyticsID);
        AppsFlyerManager::RecordTutorialCompletion(data.AnalyticsID, data.StepID);
    }
    const bool shown = IsOnOverlay(step) && !step.GetData().IsAGate();
    if (IsOnOverlay(step)) {
        Base::BuildingManager::Instance().DisableBuildingInteractionFocus();
        Overlay()->SetTutorialOverlayVisible(false, Paused);
    }
    // A step that completed while it waited must not be shown later.
    std::erase_if(TutorialStepsQueue, [&step](const auto& queued) { return queued.get() == &step; });
    std::erase(StartedTutorials, step.GetStepID());
    NoteTheLessonGiven(step);
    WriteSaveData();
    if (counts) {
        Bus::Publish(Events::TutorialStepCompleted{.TutorialID = step.GetStepID()});
    }
    // The lesson on screen goes on; a chapter that advanced unseen, by a gate that completes as it comes, is no
    // lesson on screen.
    StartNextStepInQueue(shown ? std::string_view(step.GetChapterID()) : std::string_view());
}

void TutorialManager::NoteTheLessonGiven(const TutorialStep& step)
{
    const auto chapter = step.GetChapter();
    if (step.IsAWay() || !chapter || step.GetStepID() != chapter->GetData().ChapterCompleteStepID) {
        return;
    }
    const auto& steps = chapter->GetData().TutorialSteps;
    const auto done = std::ranges::find(steps, step.GetStepID(), &TutorialStepData::StepID);
    if (done != steps.end() && std::next(done) != steps.end() && !Contains(StartedTutorials, std::next(done)->StepID)) {
        StartedTutorials.push_back(std::next(done)->StepID);
    }
}

bool TutorialManager::SendBackToItsScreen(TutorialStep& step)
{
    if (!step.WaitsForAScreen() || !step.IsActive() || step.IsCompleted()) {
        return false;
    }
    const auto keep = step.shared_from_this();
    const UI::PopupRoot* popups = UI::PopupRoot::Find();
    UI::BasePopupUI* screen = IsOnOverlay(step) && Overlay()->StandsOnItsOwnScreen() ? popups->GetTop() : nullptr;
    if (IsOnOverlay(step)) {
        Base::BuildingManager::Instance().DisableBuildingInteractionFocus();
        Overlay()->SetTutorialOverlayVisible(false, Paused);
    }
    std::erase_if(TutorialStepsQueue, [&step](const auto& queued) { return queued.get() == &step; });
    // Where its screen has gone from under it, she shows the way back there at once, on the screen that the player is
    // on. Where the screen still stands without what she would light on it, such as a party's Fight greyed, a way
    // back would only lead to where the player is: she leads none while the player stays, nor afterwards while what
    // the screen said kept it from going on still holds by itself (the party's heroes away healing), since she would
    // lead back to it greyed again. Once that has passed, or where the screen gave no such reason (the watchtower's
    // own party, which has no fight), she leads the way to the screen once the player has left it.
    if (!screen) {
        step.WaitForItsScreenAgain();
        if (const auto chapter = step.GetChapter()) {
            chapter->LeadTheWay();
        }
        return true;
    }
    std::function<bool()> reason = screen->GetTutorialWait(step.GetStepID());
    const Ref<UI::BasePopupUI> wanting(*screen);
    step.WaitForItsScreenAgain(
        [wanting, reason = std::move(reason)] {
            const UI::PopupRoot* root = UI::PopupRoot::Find();
            return (wanting && root && root->Contains(*wanting)) || (reason && reason());
        },
        // The player, still there, may make it hold what she lights, with no new opening for the step to hear: a
        // briefing shown again for another mission, or a party whose heroes have come back to it.
        [wanting, id = step.GetStepID(), highlight = step.GetData().HighlightID] {
            const UI::PopupRoot* root = UI::PopupRoot::Find();
            const SceneObject* held = wanting ? wanting->GetObjectForTutorial(id, highlight) : nullptr;
            return root && root->GetTop() == wanting.Get() && !root->IsAnyOpening() && held &&
                   !UI::TutorialOverlayUI::IsOutOfSight(*held);
        });
    return true;
}

void TutorialManager::Withdraw(TutorialStep& step)
{
    const auto keep = step.shared_from_this();
    if (IsOnOverlay(step)) {
        Base::BuildingManager::Instance().DisableBuildingInteractionFocus();
        Overlay()->SetTutorialOverlayVisible(false, Paused);
    }
    std::erase_if(TutorialStepsQueue, [&step](const auto& queued) { return queued.get() == &step; });
    if (Contains(StartedTutorials, step.GetStepID())) {
        std::erase(StartedTutorials, step.GetStepID());
        WriteSaveData();
    }
}

void TutorialManager::OnBuildDone(const Events::OnBuildDone& done)
{
    if (!done.Building || !done.Building->Data) {
        return;
    }
    // The construction goes on announcing its end after this message: it is finished once it has.
    Timer::NextFrame(*this, [this, building = done.Building] {
        const bool asked = std::ranges::any_of(TutorialChapters, [&building](const auto& chapter) {
            const auto next = chapter->GetNextStep();
            return next && next->AsksToFinish(building->Data->Id);
        });
        if (!asked) {
            return;
        }
        for (const Ref<Base::BuildingConstruction>& construction :
             Base::BuildingManager::Instance().GetCurrentConstructions()) {
            if (construction && construction->Building == building) {
                construction->OnCollectClicked();
                return;
            }
        }
    });
}

void TutorialManager::PassOver(std::string_view stepID)
{
    for (const auto& chapter : std::vector(TutorialChapters)) {
        if (const auto next = chapter->GetNextStep(); next && next->GetStepID() == stepID) {
            next->SetTutorialStepComplete();
            return;
        }
    }
}

void TutorialManager::FinishLeftUnseen(std::string_view chapterID)
{
    const auto chapter = FindChapter(chapterID);
    if (!chapter || chapter->IsStarted()) {
        return;
    }
    const auto& steps = chapter->GetData().TutorialSteps;
    if (std::ranges::any_of(steps, [this](const auto& step) { return Contains(StartedTutorials, step.StepID); })) {
        chapter->FinishUnseen();
    }
}

void TutorialManager::BeginAgain(std::string_view chapterID)
{
    const auto running = FindChapter(chapterID);
    if (!running) {
        return;
    }
    const std::string id = running->GetChapterID();
    if (Overlay() && Overlay()->CheckChapterID(id)) {
        Overlay()->SetTutorialOverlayVisible(false, Paused);
    }
    std::erase_if(TutorialStepsQueue, [&id](const auto& queued) { return queued->GetChapterID() == id; });
    running->Clear();
    // In its place, so that the running chapters stay in the asset's order; its started steps stay noted, so that
    // it begins again from its first step as a resumed chapter does.
    const auto chapter = std::make_shared<TutorialChapter>();
    *std::ranges::find(TutorialChapters, running) = chapter;
    std::vector<std::shared_ptr<TutorialStep>> autocomplete;
    const bool held = std::exchange(HoldingTheQueue, true);
    chapter->Init(TutorialDataObject::Instance().TutorialChapters()[id], id, autocomplete);
    for (const auto& step : autocomplete) {
        step->SetTutorialStepComplete();
    }
    HoldingTheQueue = held;
    Bus::Publish(Events::TutorialChapterBegunAgain{id});
}

bool TutorialManager::HasComeTo(std::string_view stepID) const
{
    return std::ranges::any_of(TutorialChapters, [stepID](const auto& chapter) {
        const auto next = chapter->GetNextStep();
        return next && next->GetStepID() == stepID;
    });
}

void TutorialManager::OnChapterCompleted(TutorialChapter& chapter)
{
    const auto keep = chapter.shared_from_this();
    const std::string id = chapter.GetChapterID();
    // A chapter skipped while it was under way may have a step on screen.
    if (Overlay() && Overlay()->CheckChapterID(id)) {
        Base::BuildingManager::Instance().DisableBuildingInteractionFocus();
        Overlay()->SetTutorialOverlayVisible(false, Paused);
    }
    CompletedChapters.push_back(id);
    std::erase(ShownChapters, id);
    std::erase(TutorialChapters, keep);
    // A chapter that ends, also by a skip, leaves none of its steps behind as started: the login popups wait for
    // that list to be empty.
    for (const TutorialStepData& step : chapter.GetData().TutorialSteps) {
        std::erase(StartedTutorials, step.StepID);
    }
    std::erase_if(TutorialStepsQueue, [&id](const auto& queued) { return queued->GetChapterID() == id; });
    WriteSaveData();
    Bus::Publish(Events::TutorialChapterCompleted{.ChapterID = id});
    if (TutorialChapters.empty()) {
        DevToDevManager::SendTutorialStepCompleted(AllChaptersDone);
    }
}

void TutorialManager::PausePlayerInput(float pauseDuration)
{
    Paused = true;
    if (Overlay()) {
        Overlay()->SetPlayerInputPause(true);
    }
    PauseTimer.Dispose();
    PauseTimer = Timer::After(*this, pauseDuration, &TutorialManager::UnpausePlayerInput);
}

void TutorialManager::PauseUntilBuildingFinished()
{
    for (const Ref<Base::BuildingConstruction>& construction :
         Base::BuildingManager::Instance().GetCurrentConstructions()) {
        if (construction && construction->Building && construction->Building->GetBuildTimeRemaining() <= 0) {
            return;
        }
    }
    Paused = true;
    if (Overlay()) {
        Overlay()->SetPlayerInputPause(true);
    }
    PauseTimer.Dispose();
    PauseTimer = Bus::Subscribe<Events::OnBuildDone>(*this, &TutorialManager::UnpausePlayerInput);
}

void TutorialManager::UnpausePlayerInput()
{
    if (Overlay()) {
        Overlay()->SetPlayerInputPause(false);
    }
    PauseTimer.Dispose();
    Paused = false;
    StartNextStepInQueue({});
}

void TutorialManager::CleanUp()
{
    DropChapters(TutorialChapters);
    CompletedChapters.clear();
    TutorialStepsQueue.clear();
    StartedTutorials.clear();
    ShownChapters.clear();
    isInitialized = false;
    Paused = false;
    PauseTimer.Dispose();
    IntervalListener.Dispose();
    BuildDoneListener.Dispose();
    StopExpectingPopups();
    // What it showed belongs to chapters that are gone.
    if (Overlay()) {
        Overlay()->SetPlayerInputPause(false);
        Overlay()->SetTutorialOverlayVisible(false, false);
    }
}

void TutorialManager::ExpectPopups()
{
    PopupsExpected = true;
    PopupShownListener.Dispose();
    PopupShownListener = Bus::Subscribe<Events::OnUIShow>(*this, [this] {
        const UI::PopupRoot* popups = UI::PopupRoot::Find();
        if (popups && popups->IsAnyShowing()) {
            StopExpectingPopups();
        }
    });
    PopupPatience.Dispose();
    PopupPatience = Timer::After(*this, ExpectedPopupPatience, [this] {
        StopExpectingPopups();
        // What waits for a clear base looks again.
        const UI::PopupRoot* popups = UI::PopupRoot::Find();
        Bus::Publish(Events::AnyPopupsOpen{popups && popups->IsAnyShowing()});
    });
}

void TutorialManager::StopExpectingPopups()
{
    PopupsExpected = false;
    PopupShownListener.Dispose();
    PopupPatience.Dispose();
}

void TutorialManager::CheatSkipTutorial()
{
    DevToDevManager::SendTutorialStepCompleted(SkippedByDeveloper);
    for (const auto& id : TutorialDataObject::Instance().TutorialChapters().Keys()) {
        if (!IsChapterCompleted(id)) {
            CompletedChapters.emplace_back(id);
        }
    }
    DropChapters(TutorialChapters);
    TutorialStepsQueue.clear();
    StartedTutorials.clear();
    ShownChapters.clear();
    WriteSaveData();
    if (Overlay()) {
        Overlay()->SetTutorialOverlayVisible(false, false);
    }
    Base::BuildingManager::Instance().DisableBuildingInteractionFocus();
    for (const LockedFeature feature : {LockedFeature::HeroGallery, LockedFeature::ItemGallery, LockedFeature::Missions,
                                        LockedFeature::HeroLevelUp, LockedFeature::Chapters, LockedFeature::Goals}) {
        FeatureLockManager::Instance().UnlockFeature(feature);
    }
}

std::shared_ptr<TutorialChapter> TutorialManager::FindChapter(std::string_view chapterID) const
{
    const auto found = std::find_if(TutorialChapters.begin(), TutorialChapters.end(),
                                    [chapterID](const auto& chapter) { return chapter->GetChapterID() == chapterID; });
    return found == TutorialChapters.end() ? nullptr : *found;
}

} // namespace Qel::Onboarding
