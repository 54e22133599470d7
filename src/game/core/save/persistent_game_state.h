// Uploads the save: every half minute, on pause, on quit and on request. It also reloads the game and resets the save.
#pragma once

#include "engine/scene/ref.h"
#include "foundation/callback.h"
#include "game/core/save/save_data.h"

#include <string_view>
#include <vector>

namespace Qel::UI {
class ErrorPopup;
}

namespace Qel {

/// Nothing is uploaded but between StartAutoSyncProcess and the next reload or reset, which is when the store is whole.
class PersistentGameState : public Owner {
public:
    static constexpr int AutoSyncInterval = 30;
    /// A preference: 1 while start-up must wait for a reset to clear the player's A/B test.
    static constexpr std::string_view WaitForABResetKey = "WaitForABReset";

    static PersistentGameState& Instance();

    PersistentGameState();

    /// Allows uploads and starts the interval, in place of any earlier one.
    void StartAutoSyncProcess();
    void StopAutoSyncProcess();

    /// Uploads now, or, while an upload is under way, once that has been answered.
    void TriggerSync();
    /// The same, and calls back when the store as it is now has reached the backend, by this upload or a later one.
    void SyncThen(Callback<> onSaved);

    /// Saves, cleans the managers up and goes through start-up again.
    void ReloadGame();
    /// The same, into a new game.
    void ResetSaveData();

private:
    bool IsSyncDataInProgress() const { return PendingReplies > 0; }

    void Upload();
    void SendPrivateRecords(UserData::Records records);
    void OnSaved();
    void OnError();
    void ShowSyncError();
    void OnApplicationPause(bool paused);
    void OnApplicationQuit();

    int PendingReplies = 0;
    bool RequestedSyncWhileBusy = false;
    bool SavingEnabled = false;
    Subscription AutoSaveDisposable;
    /// Those who wait for the next upload.
    std::vector<Callback<>> AwaitingSave;
    /// One popup speaks for both requests of an upload, and for every upload that fails while it is up.
    Ref<UI::ErrorPopup> SyncErrorPopup;
    bool IsSyncErrorOpening = false;
};

} // namespace Qel
