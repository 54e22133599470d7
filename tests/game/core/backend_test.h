// The fixture for tests of the core managers: frames, a backend with a signed-in player, and a record of the calls
// made.
#pragma once

#include "game/core/backend/playfab_manager.h"
#include "game/liveops/player/player_profile.h"
#include "support/engine_test.h"
#include "support/game_tables.h"
#include "support/test_services.h"

#include <algorithm>

namespace Qel::Testing {

// Tests derive from this and switch players with SignIn and SignInAs; Calls runs on across those
// switches until a test clears it.
class BackendTest : public EngineTest, public Owner {
protected:
    BackendTest()
    {
        LoadGameTables();
        SignIn(Local->Device);
        // Subscribed after the first sign-in, so that Calls starts empty and a later login can be
        // counted from zero.
        Local->Backend.CallSent.Subscribe(*this, [this](const std::string& call) { Calls.push_back(call); });
    }

    void SignIn(const Services::DeviceInfo& device)
    {
        const auto onLogin = [](const Services::LoginResult& login) {
            PlayfabManager::Instance().PlayerProfile->PlayfabId = login.PlayFabId;
        };
        // An unknown device gets a new account, while a known one returns to its player.
        Local->Backend.LoginWithDeviceId(device.Identity(), {.CreateAccount = true}, {*this, onLogin}, {});
        Step();
    }

    void SignInAs(std::string deviceId)
    {
        // Works on a copy, so SignIn(Local->Device) still leads back to the first player.
        Services::DeviceInfo device = Local->Device;
        device.UniqueIdentifier = std::move(deviceId);
        SignIn(device);
    }

    std::ptrdiff_t CountCalls(std::string_view call) const { return std::ranges::count(Calls, call); }

    TestServices Local;
    std::vector<std::string> Calls;
};

} // namespace Qel::Testing
