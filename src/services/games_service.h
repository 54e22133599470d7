// The platform's games service, which gives a player one identity across devices.
#pragma once

#include "foundation/callback.h"

#include <string>

namespace Qel::Services {

struct GamesUser {
    bool Authenticated = false;
    /// Both empty while signed out.
    std::string Id;
    std::string UserName;
};

struct GamesClientConfiguration {
    bool RequestServerAuthCode = false;
    bool ForceRefresh = false;
};

class IGamesService {
public:
    virtual ~IGamesService() = default;

    virtual void Activate(const GamesClientConfiguration& configuration) = 0;
    /// Tells whether the user is signed in. The answer may never come.
    virtual void Authenticate(Callback<bool> onDone) = 0;
    virtual const GamesUser& GetLocalUser() const = 0;
};

} // namespace Qel::Services
