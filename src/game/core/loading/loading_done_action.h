// The last start-up step: sets up every manager from the loaded save, and gives a new player their start.
#pragma once

#include "game/core/loading/base_loading_action.h"

namespace Qel::Loading {

class LoadingDoneAction : public BaseLoadingAction {
public:
    void StartAction() override;

private:
    void Complete();
};

} // namespace Qel::Loading
