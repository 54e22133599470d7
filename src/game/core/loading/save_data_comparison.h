// Sums up the two saves of a player whose device and whose games-service id lead to different accounts.
#pragma once

#include "foundation/callback.h"
#include "services/backend_types.h"

#include <optional>

namespace Qel::Loading {
class PlayfabLoginLoadAction;
}

namespace Qel::UserData {

class SaveDataComparison : public Owner {
public:
    struct ComparisonData {
        int CouncilLevel = 0;
        int Premium = 0;
        int Materials = 0;
        int Food = 0;
        std::optional<DateTime> LastLoginDate;
        std::optional<DateTime> AccountCreatedDate;
    };

    /// Reads the device's save, signs in to the other account and reads that, then lets the player choose. When any of
    /// it fails neither save wins: the start-up offers Retry. The login step must outlive this object.
    void ShowSaveConflictPopup(Callback<> onUseDeviceSave, Callback<> onUseServicesSave,
                               Loading::PlayfabLoginLoadAction& loadAction);

    /// What is missing counts as 0. Throws for a record that is not JSON.
    static ComparisonData ParseData(const Services::UserData& data, const std::optional<Services::LoginResult>& login);

private:
    void GetDataForComparison();
    void OnSaveDataLoaded(const Services::UserData& data);
    void OnSaveDataError(const Services::BackendError& error);
    void LoginWithServices();
    void OnLoginSuccess(const Services::LoginResult& result);
    void OnLoginErrorServices(const Services::BackendError& error);
    void OpenSaveConflictPopup() const;

    ComparisonData DeviceData;
    ComparisonData ServicesData;
    bool DeviceSaveDataLoaded = false;
    Callback<> OnUseDeviceSave;
    Callback<> OnUseServicesSave;
    Loading::PlayfabLoginLoadAction* LoadAction = nullptr;
};

} // namespace Qel::UserData
