// A value that tells its subscribers when it changes.
#pragma once

#include "foundation/signal.h"

namespace Qel {

template <class T>
class Observable {
public:
    Observable() = default;
    explicit Observable(T value) : Value(std::move(value)) {}

    const T& Get() const { return Value; }

    /// Does nothing when the value is equal to the present one.
    void Set(T value)
    {
        if (!(Value == value)) {
            Value = value;
            Changed.Emit(value);
        }
    }

    /// Calls the handler with the present value, and then with every change.
    template <std::derived_from<Owner> Receiver, class Handler>
    Subscription Subscribe(Receiver& owner, Handler handler)
    {
        const Callback<const T&> callback(owner, std::move(handler));
        const Subscription subscription = Changed.Subscribe(callback);
        callback(T(Value));
        return subscription;
    }

    /// For those who want only the changes.
    Signal<const T&> Changed;

private:
    T Value{};
};

} // namespace Qel
