// A function that is called later on behalf of an owner, and never once that owner has gone.
#pragma once

#include "foundation/owner.h"

#include <concepts>
#include <functional>
#include <memory>
#include <type_traits>

namespace Qel {

/// Written `{*this, &Popup::OnDone}` or `{*this, [this](int count) { ... }}`. The handler takes all of the arguments
/// or none. Calling an empty or orphaned callback does nothing, and a handler may replace the callback that runs it.
template <class... Args>
class Callback {
public:
    using Function = std::function<void(Args...)>;

    Callback() = default;

    template <std::derived_from<Owner> Receiver, class Handler>
    Callback(Receiver& owner, Handler handler)
        : Life(owner.GetLifetime()), Target(std::make_shared<Function>(Adapt(owner, std::move(handler))))
    {
    }

    void operator()(Args... args) const
    {
        if (*this) {
            const auto running = Target;
            (*running)(std::forward<Args>(args)...);
        }
    }

    /// Whether a call would reach a handler.
    explicit operator bool() const { return Target && Life.IsAlive(); }

    const Lifetime& GetLifetime() const { return Life; }
    const std::shared_ptr<Function>& GetFunction() const { return Target; }

private:
    template <class Receiver, class Handler>
    static auto Adapt([[maybe_unused]] Receiver& owner, Handler handler)
    {
        if constexpr (std::is_member_function_pointer_v<Handler>) {
            if constexpr (std::is_invocable_v<Handler, Receiver&, Args...>) {
                return [&owner, handler](Args... args) { (owner.*handler)(std::forward<Args>(args)...); };
            } else {
                return [&owner, handler](Args...) { (owner.*handler)(); };
            }
        } else if constexpr (std::is_invocable_v<Handler&, Args...>) {
            return handler;
        } else {
            return [handler = std::move(handler)](Args...) mutable { handler(); };
        }
    }

    Lifetime Life;
    std::shared_ptr<Function> Target;
};

} // namespace Qel
