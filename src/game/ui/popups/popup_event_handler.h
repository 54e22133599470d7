// Brings up a popup when the message that it is bound to arrives.
#pragma once

#include "foundation/bus.h"
#include "game/ui/popups/openable_by_event.h"
#include "game/ui/popups/popup_root.h"

#include <span>

namespace Qel::UI {

/// The bindings last while any popup root exists.
class PopupEventHandler {
public:
    /// Makes one binding, held by the group.
    using BindingFactory = void (*)(DisposableGroup& bindings);

    /// A Popup that is open anywhere on the stack is handed the message where it lies; otherwise one is opened.
    template <class Message, std::derived_from<IOpenableByEvent<Message>> Popup>
    struct EventBinding {
        static void Make(DisposableGroup& bindings) { Bus::Subscribe<Message>(bindings, &EventBinding::OnMessage); }

        static void OnMessage(const Message& message)
        {
            PopupRoot& root = PopupRoot::Instance();
            if (Popup* open = root.TryGetPopupOfType<Popup>()) {
                open->OpenWith(message);
            } else {
                root.Open<Popup>({&IOpenableByEvent<Message>::OpenWith, message}, true);
            }
        }
    };

    /// What every popup root starts with, in order.
    static std::span<const BindingFactory> DefaultBindings();

    static PopupEventHandler& Instance();

    /// Replaces the bindings with the default ones.
    void Initialize();
    void Dispose() { Bindings.Clear(); }

    template <class Message, std::derived_from<IOpenableByEvent<Message>> Popup>
    void Bind()
    {
        EventBinding<Message, Popup>::Make(Bindings);
    }

private:
    DisposableGroup Bindings;
};

} // namespace Qel::UI
