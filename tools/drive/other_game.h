// Another player's game on the player's backend, played in the same process beside the game.
#pragma once

#include "foundation/json.h"
#include "services/backend/local_backend.h"

#include <memory>
#include <string>

namespace Qel::Services {

/// Plays as a second client of the backend would: it signs in with a device of its own, which makes its account the
/// first time, and each of its calls is carried out in turn with the game's by the same handlers and checks as any
/// game's. None of them is one of the game's calls: CallSent does not name it, and no fault meets it. Each waits for
/// its answer, and throws the backend's refusal as a runtime_error.
class LocalBackend::OtherGame {
public:
    OtherGame(LocalBackend& backend, const std::string& deviceId);

    const std::string& PlayerId() const { return Player; }
    /// A cloud function's answer.
    Json Call(const std::string& function, const Json& parameter);
    void Upload(const UserData& records, UserDataPermission permission);
    void SetDisplayName(const std::string& name);

private:
    void Run(const std::string& call, const Handler& handler, Login login = Login::Needed);

    LocalBackend& Backend;
    std::shared_ptr<Session> ServerSide;
    std::string DeviceId;
    std::string Player;
};

} // namespace Qel::Services
