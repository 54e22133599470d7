/*
 * Carries out a second player's calls on the backend in a server session of its own. The
 * constructor signs in and keeps the player's id; each later call goes through Run, which signs in
 * again by device id and then does the work within the same request. The handlers capture locals
 * by reference, so all of this relies on a call being finished when Run returns.
 */
#include "drive/other_game.h"

#include "services/backend/accounts.h"
#include "services/backend/cloud_functions.h"
#include "services/backend/player_data.h"
#include "services/backend/request.h"

namespace Qel::Services {

using namespace Server;

LocalBackend::OtherGame::OtherGame(LocalBackend& backend, const std::string& deviceId)
    : Backend(backend), ServerSide(backend.AnotherSession()), DeviceId(deviceId)
{
    LoginRequest login;
    login.CreateAccount = true;
    // Needed would put a renewed sign-in ahead of the very login that makes the account.
    Run(
        "LoginWithDeviceId",
        [&](Request& r) { Player = Accounts::Login(r, Accounts::LoginKind::Device, deviceId, login).PlayFabId; },
        Login::NotNeeded);
}

void LocalBackend::OtherGame::Run(const std::string& call, const Handler& handler, Login login)
{
    if (login == Login::NotNeeded) {
        Backend.RunForAnother(*ServerSide, call, handler, login);
        return;
    }
    // However far the clock has moved, the other player's game has signed in for what it does.
    const auto signedIn = [&](Request& r) {
        Accounts::SignInAgain(r, Accounts::LoginKind::Device, DeviceId);
        handler(r);
    };
    // NotNeeded, because the wrapped handler has just done the signing in itself.
    Backend.RunForAnother(*ServerSide, call, signedIn, Login::NotNeeded);
}

Json LocalBackend::OtherGame::Call(const std::string& function, const Json& parameter)
{
    Json answer;
    // The handler fills in the answer before Run returns; a refusal is thrown past the return
    // below.
    Run(function, [&](Request& r) { answer = RunCloudFunction(r, function, parameter); });
    return answer;
}

void LocalBackend::OtherGame::Upload(const UserData& records, UserDataPermission permission)
{
    Run("UpdateUserData", [&](Request& r) { PlayerData::Update(r, records, permission); });
}

void LocalBackend::OtherGame::SetDisplayName(const std::string& name)
{
    Run("UpdateUserTitleDisplayName", [&](Request& r) { Accounts::SetDisplayName(r, name); });
}

} // namespace Qel::Services
