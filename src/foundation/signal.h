// An event with any number of handlers, delivered at once and in the order of subscription.
#pragma once

#include "foundation/callback.h"

#include <memory>
#include <vector>

namespace Qel {

namespace Detail {
/// The part of a signal that does not depend on its arguments.
class ConnectionList {
public:
    Subscription Add(const Lifetime& lifetime, std::shared_ptr<void> handler);
    std::vector<std::shared_ptr<Connection>> Snapshot();
    void Clear();
    int Count() const;

private:
    void Sweep();

    std::vector<std::shared_ptr<Connection>> Connections;
};
} // namespace Detail

/// A handler may emit, subscribe, dispose any subscription or destroy the signal. One that is added during a delivery
/// hears the next; one that is disposed during it is not called. A copy of a signal starts with no handlers.
template <class... Args>
class Signal {
public:
    Signal() = default;
    Signal(const Signal&) {}
    Signal& operator=(const Signal&) { return *this; }

    Subscription Subscribe(const Callback<Args...>& callback)
    {
        return Handlers.Add(callback.GetLifetime(), callback.GetFunction());
    }

    template <std::derived_from<Owner> Receiver, class Handler>
    Subscription Subscribe(Receiver& owner, Handler handler)
    {
        return Subscribe({owner, std::move(handler)});
    }

    void Emit(Args... args)
    {
        for (const auto& connection : Handlers.Snapshot()) {
            if (const std::shared_ptr<void> handler = connection->Handler) {
                (*static_cast<typename Callback<Args...>::Function*>(handler.get()))(args...);
            }
        }
    }

    void Clear() { Handlers.Clear(); }
    int Count() const { return Handlers.Count(); }

private:
    Detail::ConnectionList Handlers;
};

} // namespace Qel
