/*
 * Answers a sign-in one frame later from the settings as they stand then, or not at all if
 * NeverAnswers was set at the call.
 */
#include "services/local/local_games_service.h"

#include "foundation/timer.h"

namespace Qel::Services {

void LocalGamesService::Authenticate(Callback<bool> onDone)
{
    if (NeverAnswers) {
        return;
    }
    Timer::NextFrame(*this, [this, onDone] {
        User = Settings.SignedIn ? GamesUser{true, Settings.PlayerId, Settings.UserName} : GamesUser{};
        onDone(User.Authenticated);
    });
}

} // namespace Qel::Services
