// Holds the start-up for a few seconds while the backend is still clearing up after a save reset.
#pragma once

#include "game/core/loading/base_loading_action.h"
#include "game/core/save/persistent_game_state.h"

#include <string_view>

namespace Qel::Loading {

class WaitLoadAction : public BaseLoadingAction {
public:
    /// A device preference, the value of it that holds the chain, and the one that lets it go on.
    struct PrefsWaitKVP {
        std::string_view PrefsKey;
        int ValueWait;
        int ValueContinue;
    };

    static constexpr PrefsWaitKVP WaitForABReset{PersistentGameState::WaitForABResetKey, 1, 0};

    void StartAction() override;

private:
    void Tick();

    std::vector<PrefsWaitKVP> PrefsToWait;
    int Checks = 0;
};

} // namespace Qel::Loading
