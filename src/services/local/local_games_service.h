// A games service whose one user is described by the settings.
#pragma once

#include "services/games_service.h"
#include "services/local/local_settings.h"

namespace Qel::Services {

class LocalGamesService final : public IGamesService, public Owner {
public:
    explicit LocalGamesService(GamesSettings settings) : Settings(std::move(settings)) {}

    void Activate(const GamesClientConfiguration&) override {}
    void Authenticate(Callback<bool> onDone) override;
    const GamesUser& GetLocalUser() const override { return User; }

    /// Both take effect at the next sign-in.
    GamesSettings Settings;
    bool NeverAnswers = false;

private:
    GamesUser User;
};

} // namespace Qel::Services
