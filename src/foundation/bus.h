// The message bus: any struct is a message, delivered at once to the subscribers of its type with a signal's rules.
#pragma once

#include "foundation/signal.h"

#include <typeindex>

namespace Qel::Bus {

namespace Detail {
Subscription Add(std::type_index type, const Lifetime& lifetime, std::shared_ptr<void> handler);
void Deliver(std::type_index type, const void* message, void (*call)(void* handler, const void* message));
} // namespace Detail

/// The handler takes `const Message&`, or nothing.
template <class Message, std::derived_from<Owner> Receiver, class Handler>
Subscription Subscribe(Receiver& owner, Handler handler)
{
    const Callback<const Message&> callback(owner, std::move(handler));
    return Detail::Add(typeid(Message), callback.GetLifetime(), callback.GetFunction());
}

template <class Message>
void Publish(const Message& message)
{
    Detail::Deliver(typeid(Message), &message, [](void* handler, const void* erased) {
        (*static_cast<std::function<void(const Message&)>*>(handler))(*static_cast<const Message*>(erased));
    });
}

/// The live subscriptions to all messages, for finding leaks.
int SubscriptionCount();

} // namespace Qel::Bus
