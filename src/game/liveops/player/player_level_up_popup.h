// Congratulates the player on a new level, and lists what it gave.
#pragma once

#include <memory>
#include <vector>

namespace Qel::Missions {
class IMissionReward;
}

namespace Qel::UI {

// TODO(level-up): the popup itself.
class PlayerLevelUpPopup {
public:
    /// Opens over the top popup, which it hides; does nothing where there is no PopupRoot.
    static void Open(std::vector<std::shared_ptr<Missions::IMissionReward>> /*rewards*/) {}
};

} // namespace Qel::UI
