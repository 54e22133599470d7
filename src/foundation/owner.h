// Ties callbacks to the life of whoever receives them. Main thread only.
#pragma once

#include <memory>
#include <vector>

namespace Qel {

namespace Detail {
/// A handler's place in a signal, the bus or the timers. Emptying it is what disposes a subscription.
struct Connection {
    std::shared_ptr<void> Handler;
};
struct LifetimeState;
} // namespace Detail

/// A handle for ending a subscription or timer early. Dropping the handle changes nothing: the owner ends it.
class Subscription {
public:
    Subscription() = default;
    explicit Subscription(std::weak_ptr<Detail::Connection> connection) : Connection(std::move(connection)) {}

    /// Safe at any time: on an empty handle, twice, or from inside the handler.
    void Dispose();
    bool IsActive() const;

private:
    std::weak_ptr<Detail::Connection> Connection;
};

/// Tells whether an owner is still there, without keeping it alive.
class Lifetime {
public:
    Lifetime() = default;

    bool IsAlive() const;
    /// Disposes the subscription when this lifetime ends, or at once if it has.
    void Hold(Subscription subscription) const;

private:
    friend class Owner;
    std::shared_ptr<Detail::LifetimeState> State;
};

class DisposableGroup;

/// The base of everything that receives callbacks: none of them runs after the owner has gone.
/// A copy is a new owner, since the original's callbacks point at the original.
class Owner {
public:
    Owner() = default;
    Owner(const Owner&) {}
    Owner& operator=(const Owner&) { return *this; }
    ~Owner();

    Lifetime GetLifetime() const;
    /// Drops every callback made so far. Later ones work as usual.
    void CancelCallbacks();
    /// Drops every callback, and any that is made from now on.
    void EndLifetime();

private:
    friend class DisposableGroup;

    mutable Lifetime Current;
    bool HasEnded = false;
    /// The groups that end with this owner.
    std::vector<DisposableGroup*> Parts;
};

/// An owner for callbacks that end together, sooner than the object that holds the group.
class DisposableGroup : public Owner {
public:
    DisposableGroup() = default;
    /// A group that is a member of `holder` ends with the holder's lifetime too, which ends before its memory goes: a
    /// destroyed component's groups hold nothing from then on, though the component stays until the end of the frame.
    explicit DisposableGroup(Owner& holder);
    /// A copy is a group of its own, part of nothing.
    DisposableGroup(const DisposableGroup& other) : Owner(other) {}
    DisposableGroup& operator=(const DisposableGroup&) { return *this; }
    ~DisposableGroup();

    void Add(Subscription subscription) { GetLifetime().Hold(std::move(subscription)); }
    /// Empties the group for further use.
    void Clear() { CancelCallbacks(); }
    /// Empties the group for good.
    void Dispose() { EndLifetime(); }

private:
    friend class Owner;

    Owner* Holder = nullptr;
};

/// The owner for callbacks that capture only values and should run whoever asked for them. Ends with the app.
Owner& AppOwner();

} // namespace Qel
