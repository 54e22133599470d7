// The start-up steps that fetch what belongs to the player: their identity, their A/B test, their save and the time.
#pragma once

#include "game/core/loading/base_loading_action.h"
#include "services/backend_types.h"

namespace Qel {
class Json;
}

namespace Qel::Loading {

/// Signs in to the games service. It never fails: signed in or not, the chain goes on.
class UserAuthenticateLoadingAction : public BaseLoadingAction {
public:
    void StartAction() override;

private:
    void Finish();

    Subscription TimeoutListener;
};

class ABTestUpdaterLoadAction : public BaseLoadingAction {
public:
    void StartAction() override;

private:
    void OnReply(const Json& result);
    void OnError();

    /// Owns the request and its time limit: whichever ends first silences the other.
    DisposableGroup Pending;
};

/// Runs beside the later steps, and loads the save once the tables and the time are in.
class RetrieveUserDataLoadAction : public BaseLoadingAction {
public:
    static void ShowError();

    void StartAction() override;

private:
    void Complete(const Services::UserData& records);
};

/// Runs beside the later steps.
class GetServerTimeLoadAction : public BaseLoadingAction {
public:
    void StartAction() override;
};

} // namespace Qel::Loading
