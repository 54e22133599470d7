// The player's friends, the requests and the gifts between them.
#pragma once

namespace Qel::UI {

// TODO(friends): the popup itself.
class SocialPopup {
public:
    /// Opens over the top popup, which it hides.
    static void Open() {}
};

} // namespace Qel::UI
