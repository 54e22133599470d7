// Presents a timed event when the player first meets it.
#pragma once

namespace Qel::UI {

// TODO(event-popup): the popup itself.
class EventStartPopup {
public:
    /// Opens over the top popup, which it hides.
    static void Open() {}
};

} // namespace Qel::UI
