// Logs in to the backend, and keeps a player on one account across their devices.
#pragma once

#include "game/core/loading/base_loading_action.h"
#include "services/backend_types.h"

#include <memory>
#include <optional>

namespace Qel::UserData {
class SaveDataComparison;
}

namespace Qel::Loading {

/// A player who is not signed in to the games service plays on the device's account. Once they are, that account is
/// linked to their id there, and the id leads to it from any device.
class PlayfabLoginLoadAction : public BaseLoadingAction {
public:
    /// Every login asks for the whole profile, whose name, avatar and dates the game takes from it.
    static constexpr Services::GetPlayerCombinedInfoRequestParams LoginInfoRequestParams{
        .GetPlayerProfile = true,
        .ProfileConstraints = {
            .ShowAvatarUrl = true, .ShowDisplayName = true, .ShowLastLogin = true, .ShowCreated = true}};
    /// A login of the start-up makes the account when the id leads to none.
    static constexpr Services::LoginRequest StartUpLogin{.CreateAccount = true,
                                                         .InfoRequestParameters = LoginInfoRequestParams};

    PlayfabLoginLoadAction();
    ~PlayfabLoginLoadAction() override;

    void StartAction() override;

    /// Takes note of the account that the backend client is now signed in to.
    void OnPlayfabLoginSuccess(const Services::LoginResult& result);
    const std::optional<Services::LoginResult>& GetLastLoginResult() const { return LastLoginResult; }

protected:
    void SetDone() override;

private:
    void LoginWithDeviceId(bool linkWithServicesAfter);
    void OnLoginSuccess(const Services::LoginResult& result);
    void OnLoginSuccessLink(const Services::LoginResult& result);
    void OnLoginErrorDevice(const Services::BackendError& error);

    void LoginWithServices();
    void OnLoginWithServicesSuccess(const Services::LoginResult& result);
    void OnLoginErrorServices(const Services::BackendError& error);
    void PlayOnDeviceAccount();

    void LinkProfile(bool force);
    void OnLinkSuccess();
    void OnLinkError(const Services::BackendError& error);
    void CompareSaves();
    void UseDeviceSave();

    void LinkDeviceId();
    void OnLinkAndroidDeviceID();
    void OnLinkDeviceIDError(const Services::BackendError& error);
    void LinkDeviceIDAfterLogin();

    bool ForceLinkOnDeviceIdLogin = false;
    std::optional<Services::LoginResult> LastLoginResult;
    std::unique_ptr<UserData::SaveDataComparison> Comparison;
};

} // namespace Qel::Loading
