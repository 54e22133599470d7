/*
 * Signs the player in to the backend, either with the id of the device or with that of the games
 * service, and links the two where it can. StartAction picks the way from the sign-in state and
 * the local UsedAnonLoginKey flag, which says that play began on the device account. Logins that
 * succeed pass through OnPlayfabLoginSuccess, which keeps the result, and the step ends in
 * SetDone, which copies the profile out of it. Errors open popups whose buttons lead back into the
 * same login and link methods.
 */
#include "game/core/loading/playfab_login_load_action.h"

#include "foundation/debug_logger.h"
#include "foundation/format.h"
#include "game/core/backend/playfab_manager.h"
#include "game/core/loading/error_popup.h"
#include "game/core/loading/save_data_comparison.h"
#include "game/core/save/persistent_game_state.h"
#include "game/core/save/save_data.h"
#include "game/liveops/player/player_profile.h"
#include "services/backend.h"
#include "services/device_info.h"
#include "services/games_service.h"
#include "services/services.h"

namespace Qel::Loading {
namespace {

using Services::BackendError;
using Services::BackendErrorCode;
using Services::LoginResult;
using UI::ErrorPopup;

const Services::GamesUser& GamesUser()
{
    return Services::Get().Games.GetLocalUser();
}

} // namespace

// Defined here, where SaveDataComparison is a complete type: destroying a unique_ptr to it needs
// that.
PlayfabLoginLoadAction::PlayfabLoginLoadAction() = default;
PlayfabLoginLoadAction::~PlayfabLoginLoadAction() = default;

void PlayfabLoginLoadAction::StartAction()
{
    DebugLogger::Log("Start playfab login action");
    PersistentGameState::Instance().SetSigningIn(true);
    // Without a games account only the device id is left. With one, a set flag means the device
    // account may still hold unlinked progress, so that login comes first and the link follows. A
    // player who has no flag yet goes straight to the games account.
    if (!GamesUser().Authenticated) {
        PlayOnDeviceAccount();
    } else if (SaveData::GetLocalBool(SaveData::UsedAnonLoginKey, false)) {
        LoginWithDeviceId(true);
    } else {
        LoginWithServices();
    }
}

// Must run before SetDone, which reads LastLoginResult, and before the step's report, which reads
// the PlayfabId.
void PlayfabLoginLoadAction::OnPlayfabLoginSuccess(const LoginResult& result)
{
    PlayfabManager::Instance().PlayerProfile->PlayfabId = result.PlayFabId;
    LastLoginResult = result;
    PersistentGameState::Instance().SetSigningIn(false);
}

// The profile is copied before the base class ends the step, so that later steps find it in place.
// A login without a profile leaves the name and the dates as they were.
void PlayfabLoginLoadAction::SetDone()
{
    PlayfabManager& playfab = PlayfabManager::Instance();
    if (LastLoginResult && LastLoginResult->InfoResultPayload.PlayerProfile) {
        const Services::LoginProfile& profile = *LastLoginResult->InfoResultPayload.PlayerProfile;
        playfab.SetDisplayName(profile.DisplayName);
        playfab.LoadPlayerAvatar(profile.AvatarUrl);
        playfab.LastLoginDate = profile.LastLogin;
        playfab.AccountCreatedDate = profile.Created;
    } else {
        playfab.LoadPlayerAvatar("");
    }
    BaseLoadingAction::SetDone();
}

void PlayfabLoginLoadAction::PlayOnDeviceAccount()
{
    // Remembered before the login, so that a later start with a games account tries to link this
    // one.
    SaveData::SetLocalBool(SaveData::UsedAnonLoginKey, true);
    LoginWithDeviceId(false);
}

void PlayfabLoginLoadAction::LoginWithDeviceId(bool linkWithServicesAfter)
{
    DebugLogger::Log("LoginWithDeviceId");
    // Both ways send the same request; only the success handler differs, and it decides whether a
    // link follows or the step ends.
    Callback<const LoginResult&> onSuccess =
        linkWithServicesAfter ? Callback<const LoginResult&>{*this, &PlayfabLoginLoadAction::OnLoginSuccessLink}
                              : Callback<const LoginResult&>{*this, &PlayfabLoginLoadAction::OnLoginSuccess};
    Services::Get().Backend.LoginWithDeviceId(Services::Get().Device.Identity(), StartUpLogin, std::move(onSuccess),
                                              {*this, &PlayfabLoginLoadAction::OnLoginErrorDevice});
}

void PlayfabLoginLoadAction::OnLoginSuccess(const LoginResult& result)
{
    OnPlayfabLoginSuccess(result);
    SetDone();
}

void PlayfabLoginLoadAction::OnLoginSuccessLink(const LoginResult& result)
{
    OnPlayfabLoginSuccess(result);
    // A retry asks to link whatever the first attempt asked, also when there is no id to link to.
    if (GamesUser().Authenticated) {
        // Unforced on the usual way, so that a conflict comes back as an error the player can
        // decide on. UseDeviceSave turns the force on after they have decided.
        LinkProfile(ForceLinkOnDeviceIdLogin);
    } else {
        SetDone();
    }
}

void PlayfabLoginLoadAction::OnLoginErrorDevice(const BackendError& error)
{
    DebugLogger::Log(Format("Playfab login error: {0}", error.GenerateErrorReport()));
    ErrorPopup::Open("Login error",
                     "An error occured when trying to login, check your internet connection and try again.",
                     {{*this, [this] { LoginWithDeviceId(true); }}, "Retry"});
}

void PlayfabLoginLoadAction::LoginWithServices()
{
    Services::Get().Backend.LoginWithCustomId(GamesUser().Id, StartUpLogin,
                                              {*this, &PlayfabLoginLoadAction::OnLoginWithServicesSuccess},
                                              {*this, &PlayfabLoginLoadAction::OnLoginErrorServices});
}

void PlayfabLoginLoadAction::OnLoginWithServicesSuccess(const LoginResult& result)
{
    DebugLogger::Log("OnLoginWithServicesSuccess");
    // Sent without waiting for the answer: both handlers only write to the log, so a failed link
    // doesn't hold up the start.
    LinkDeviceIDAfterLogin();
    OnPlayfabLoginSuccess(result);
    SetDone();
}

void PlayfabLoginLoadAction::OnLoginErrorServices(const BackendError& error)
{
    DebugLogger::Log(Format("Playfab services login error: {0}", error.GenerateErrorReport()));
    ErrorPopup::Open(
        "Login error",
        "An error occured when trying to login using Google Play. Try again or continue using device id instead?",
        {{*this, &PlayfabLoginLoadAction::LoginWithServices}, "Retry"},
        {{*this, &PlayfabLoginLoadAction::PlayOnDeviceAccount}, "Continue"});
}

void PlayfabLoginLoadAction::LinkProfile(bool force)
{
    Services::Get().Backend.LinkCustomId(GamesUser().Id, force, {*this, &PlayfabLoginLoadAction::OnLinkSuccess},
                                         {*this, &PlayfabLoginLoadAction::OnLinkError});
}

// With the flag cleared, the next start of a signed-in player logs in with the games account
// directly.
void PlayfabLoginLoadAction::OnLinkSuccess()
{
    DebugLogger::Log("OnLinkSuccess");
    SaveData::SetLocalBool(SaveData::UsedAnonLoginKey, false);
    SetDone();
}

void PlayfabLoginLoadAction::OnLinkError(const BackendError& error)
{
    DebugLogger::Log(Format("Playfab link error code: {0}", EnumName(error.Error)));
    DebugLogger::Log(Format("Playfab link error: {0}", error.GenerateErrorReport()));
    // Two conflicts are put to the player; any other error lets them play on. For the first,
    // Restore drops the device login for the games account, while New save repeats the link by
    // force.
    switch (error.Error) {
    case BackendErrorCode::AccountAlreadyLinked:
        ErrorPopup::Open("Account link error",
                         "This account already has a save file. Restore save data from the cloud or start a new game?",
                         {{*this, &PlayfabLoginLoadAction::LoginWithServices}, "Restore"},
                         {{*this, [this] { LinkProfile(true); }}, "New save"});
        break;
    case BackendErrorCode::LinkedIdentifierAlreadyClaimed:
        CompareSaves();
        break;
    default:
        // The link is tried again at the next start.
        SaveData::SetLocalBool(SaveData::UsedAnonLoginKey, true);
        SetDone();
    }
}

void PlayfabLoginLoadAction::CompareSaves()
{
    // Kept in a member because the popup is answered long after this method has returned.
    Comparison = std::make_unique<UserData::SaveDataComparison>();
    Comparison->ShowSaveConflictPopup({*this, &PlayfabLoginLoadAction::UseDeviceSave},
                                      {*this, &PlayfabLoginLoadAction::LinkDeviceId}, *this);
}

void PlayfabLoginLoadAction::UseDeviceSave()
{
    // Set before the login, because OnLoginSuccessLink reads it when the reply comes. The forced
    // link then replaces the earlier claim instead of raising the same conflict again.
    ForceLinkOnDeviceIdLogin = true;
    LoginWithDeviceId(true);
}

// The other choice in the conflict: the link is forced, so the device id moves even if another
// account holds it. Success is handled like that of the games link and clears the flag.
void PlayfabLoginLoadAction::LinkDeviceId()
{
    Services::Get().Backend.LinkDeviceId(Services::Get().Device.Identity(), true,
                                         {*this, &PlayfabLoginLoadAction::OnLinkAndroidDeviceID},
                                         {*this, &PlayfabLoginLoadAction::OnLinkDeviceIDError});
}

void PlayfabLoginLoadAction::OnLinkAndroidDeviceID()
{
    OnLinkSuccess();
}

void PlayfabLoginLoadAction::OnLinkDeviceIDError(const BackendError& error)
{
    DebugLogger::Log(Format("Playfab login error: {0}", error.GenerateErrorReport()));
    // The player can go on without the link. The flag is still set from the device login that led
    // here, so the next start takes the device way again.
    SetDone();
}

void PlayfabLoginLoadAction::LinkDeviceIDAfterLogin()
{
    DebugLogger::Log("LinkDeviceIDAfterLogin");
    const auto onLinked = [] { DebugLogger::Log("Device ID linked after logging in"); };
    const auto onError = [](const BackendError& error) {
        DebugLogger::Log("Device ID failed to link after logging in. Error:\n" + error.GenerateErrorReport());
    };
    Services::Get().Backend.LinkDeviceId(Services::Get().Device.Identity(), true, {*this, onLinked}, {*this, onError});
}

} // namespace Qel::Loading
