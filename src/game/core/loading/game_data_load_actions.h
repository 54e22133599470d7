// The start-up steps that fetch the tables and the live events, and stop an app that is too old for them.
#pragma once

#include "game/core/loading/base_loading_action.h"

namespace Qel {
class Json;
}

namespace Qel::Loading {

/// It finishes only when every table that came has been read.
class RetrieveGameDataLoadAction : public BaseLoadingAction {
public:
    void StartAction() override;

private:
    void OnReply(const Json& reply);
    void OnError();
};

class RetrieveEventsData : public BaseLoadingAction {
public:
    void StartAction() override;

private:
    void OnError();
};

class ValidateGameVersionAction : public BaseLoadingAction {
public:
    void StartAction() override;
};

} // namespace Qel::Loading
