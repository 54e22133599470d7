// The messages of goals, daily rewards, timed events and the player's level.
#pragma once

#include <string>

namespace Qel::UI {
enum class GoalsCategory : int;
}

namespace Qel::Events {

struct GoalClaimed {};

struct GoalsTabOpened {
    UI::GoalsCategory Tab{};
};

struct UpdateGoalsNotification {};

struct UpdatePlayerProfileNotification {};

struct OnDailyGoalsRefreshed {};

/// A day's reward has become due while the game runs.
struct OnDailyRewardsRefresh {};

/// Input is blocked while it is decided which popup greets the player.
struct UpdataCanvasBlocker {
    bool Block = false;
};

struct OnEventFirstLogin {
    std::string EventId;
};

struct OnEventChanged {};

/// The player's experience changed.
struct PlayerLevelUpdated {};

struct ShowPlayerLevel {
    bool Show = false;
};

} // namespace Qel::Events
