// The list of the player's daily and lifetime goals.
#pragma once

namespace Qel::UI {

// TODO(goals-popup): the popup itself.
class GoalsPopup {
public:
    /// Opens over the top popup, which it hides.
    static void Open() {}
};

} // namespace Qel::UI
