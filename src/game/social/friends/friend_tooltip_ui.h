// The card that pops up over another player's name: their avatar, and the ways to befriend them or see their profile.
#pragma once

#include "engine/scene/component.h"

#include <memory>

namespace Qel::Social {

class FriendData;

// TODO(friends): the card itself.
class FriendTooltipUI : public Component {
public:
    void Show(std::shared_ptr<FriendData> /*friendData*/, SceneObject& /*target*/, bool /*useUnscaledTime*/,
              bool /*modifyPosition*/)
    {
    }
    void Hide(bool /*instant*/) {}
};

} // namespace Qel::Social
