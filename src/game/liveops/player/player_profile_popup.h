// A player's public profile: name, avatar, level and records.
#pragma once

namespace Qel::UI {

// TODO(profile-popup): the popup itself.
class PlayerProfilePopup {
public:
    /// Opens over the top popup, which it hides, on the signed-in player.
    static void ShowCurrentPlayer() {}
};

} // namespace Qel::UI
