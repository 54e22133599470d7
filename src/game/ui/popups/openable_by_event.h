// What a popup derives from to be opened by a bus message; see PopupEventHandler.
#pragma once

namespace Qel::UI {

template <class Message>
class IOpenableByEvent {
public:
    /// After Init and before Show on a new popup, or at any time on one that is open.
    virtual void OpenWith(const Message& args) = 0;

protected:
    ~IOpenableByEvent() = default;
};

} // namespace Qel::UI
