// The player's letters, with the rewards they carry.
#pragma once

namespace Qel::UI {

// TODO(mail-popup): the popup itself.
class MailInboxPopup {
public:
    /// Opens over the top popup, which it hides.
    static void Open() {}
};

} // namespace Qel::UI
