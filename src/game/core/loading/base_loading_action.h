// One step of the start-up chain.
#pragma once

#include "foundation/callback.h"

#include <string>
#include <vector>

namespace Qel::Loading {

class ILoadingAction {
public:
    virtual ~ILoadingAction() = default;

    /// `name` is a text key. The other steps must live as long as this one.
    virtual void Setup(std::string name, ILoadingAction* nextAction, Callback<ILoadingAction&> onComplete,
                       std::vector<const ILoadingAction*> blockingActions) = 0;
    virtual void StartAction() = 0;
    virtual const std::string& GetActionName() const = 0;
    virtual bool IsDone() const = 0;
};

/// A step owns its timers and replies, so destroying a chain silences it.
class BaseLoadingAction : public ILoadingAction, public Owner {
public:
    void Setup(std::string name, ILoadingAction* nextAction, Callback<ILoadingAction&> onComplete,
               std::vector<const ILoadingAction*> blockingActions) final;
    void StartAction() override {}
    const std::string& GetActionName() const final { return Name; }
    bool IsDone() const final { return IsActionCompleted; }

protected:
    static constexpr double CheckInterval = 1;

    /// Reports, counts as done, and starts the next step.
    virtual void SetDone();

    /// The same three singly, for the steps that run beside their successors.
    void ReportProgress() { OnComplete(*this); }
    void MarkDone() { IsActionCompleted = true; }
    void StartNextAction() const;

    bool AreBlockingActionsDone() const;
    /// Calls `then` once: now, or at the first check that finds the blocking steps done.
    void AreBlockingActionDoneCheck(Callback<> then);

private:
    /// The next check while the blocking steps are not yet done.
    Subscription WaitForBlockingAction;
    std::string Name;
    std::vector<const ILoadingAction*> BlockingActions;
    ILoadingAction* NextAction = nullptr;
    bool IsActionCompleted = false;
    Callback<ILoadingAction&> OnComplete;
};

} // namespace Qel::Loading
