/*
 * Keeps the state of one loading step and hands control along the chain. Setup must come first, as
 * it supplies the callback and the neighbours that SetDone uses.
 */
#include "game/core/loading/base_loading_action.h"

#include "foundation/timer.h"

#include <algorithm>

namespace Qel::Loading {

void BaseLoadingAction::Setup(std::string name, ILoadingAction* nextAction, Callback<ILoadingAction&> onComplete,
                              std::vector<const ILoadingAction*> blockingActions)
{
    Name = std::move(name);
    NextAction = nextAction;
    OnComplete = std::move(onComplete);
    BlockingActions = std::move(blockingActions);
}

void BaseLoadingAction::SetDone()
{
    ReportProgress();
    // Marked before the next step starts, because that step may check at once whether this one is
    // done.
    MarkDone();
    StartNextAction();
}

void BaseLoadingAction::StartNextAction() const
{
    if (NextAction) {
        NextAction->StartAction();
    }
}

bool BaseLoadingAction::AreBlockingActionsDone() const
{
    // True for an empty list, so a step without blocking actions goes ahead at once.
    return std::ranges::all_of(BlockingActions, &ILoadingAction::IsDone);
}

void BaseLoadingAction::AreBlockingActionDoneCheck(Callback<> then)
{
    if (AreBlockingActionsDone()) {
        then();
    } else {
        WaitForBlockingAction =
            Timer::After(*this, CheckInterval, [this, then] { AreBlockingActionDoneCheck(then); }, TimeMode::Unscaled);
    }
}

} // namespace Qel::Loading
