// A screen that belongs to an outside service rather than to the game.
#pragma once

#include "foundation/signal.h"

namespace Qel::Services {

/// The service opens and closes it. The app draws it between the two signals, from the service's own getters, and
/// passes the player's choices to the service. With nobody drawing, a test makes those choices.
class Sheet {
public:
    bool IsOpen() const { return Shown; }

    void SetOpen(bool open)
    {
        if (Shown != open) {
            Shown = open;
            (open ? Opened : Closed).Emit();
        }
    }

    Signal<> Opened;
    Signal<> Closed;

private:
    bool Shown = false;
};

} // namespace Qel::Services
