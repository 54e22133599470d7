// The messages of start-up and the core services.
#pragma once

#include "foundation/date_time.h"

#include <string>

namespace Qel::PlayFab {
enum class LeaderboardTypes : int;
}
namespace Qel::UserData {
enum class LockedFeature : int;
}

namespace Qel::Events {

/// The backend's time, taken afresh, stood apart from where the game's clock had run to: the device's clock was moved.
/// Every time that counts the player's own time (KeptTimes) has moved by `WorkShift` once the start has caught up: the
/// work that runs on the base, the login rewards, the dailies, the adverts' waits, the timed offer and the cooldowns,
/// and read mail's days. A clock set back shifts them back as far, so that the work goes on from where it was rather
/// than waiting for the clock to come back. A clock then brought forward shifts them on by as much as it had gone
/// back, so that the stretch between is not counted twice. What keeps the calendar's times listens here instead.
struct ServerClockMoved {
    TimeSpan WorkShift;
};

/// The loading scene is about to be loaded again.
struct LoadingRetry {};

/// The combat scene has started loading.
struct TransitionToCombat {};

/// The base scene is about to be activated.
struct BaseSceneLoaded {};

/// The base scene's listener takes over.
struct DisableAudioListener {};

/// Every table and the save are loaded, and the managers are set up.
struct LoadingActionsComplete {};

/// A refresh has fetched and parsed all event tables.
struct EventDataUpdated {};

struct PlayerAvatarUpdated {};

struct PlayerNameChangeSuccess {};

struct PlayerNameChangeFailed {
    std::string ErrorLocalizationKey;
};

/// The board's top list was fetched.
struct LeaderboardUpdated {
    PlayFab::LeaderboardTypes leaderboardType{};
};

/// The player's own entry was fetched.
struct LeaderboardPlayerPositionUpdated {
    PlayFab::LeaderboardTypes leaderboardType{};
};

struct FeatureUnlocked {
    UserData::LockedFeature feature{};
};

struct LanguageChanged {};

} // namespace Qel::Events
