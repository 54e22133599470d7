/*
 * Callbacks are tied to an owner through a shared state that lists their subscriptions.
 * GetLifetime makes that state on first use, Lifetime::Hold adds to it, and CancelCallbacks
 * detaches it, marks it dead and empties every handler it lists. EndLifetime does the same for
 * good and then ends the groups that belong to the owner.
 */
#include "foundation/owner.h"

#include "foundation/singleton.h"

#include <utility>
#include <vector>

namespace Qel {

struct Detail::LifetimeState {
    bool IsAlive = true;
    std::vector<Subscription> Subscriptions;
};

void Subscription::Dispose()
{
    if (const auto connection = Connection.lock()) {
        connection->Handler.reset();
    }
}

bool Subscription::IsActive() const
{
    const auto connection = Connection.lock();
    return connection && connection->Handler;
}

bool Lifetime::IsAlive() const
{
    return State && State->IsAlive;
}

void Lifetime::Hold(Subscription subscription) const
{
    // An empty Lifetime, as an ended owner gives out, counts as dead, so the subscription is
    // dropped at once.
    if (!IsAlive()) {
        subscription.Dispose();
        return;
    }
    auto& held = State->Subscriptions;
    // Sweeping just before the list would grow keeps a long-lived owner of many short timers small.
    if (held.size() == held.capacity()) {
        std::erase_if(held, [](const Subscription& other) { return !other.IsActive(); });
    }
    held.push_back(std::move(subscription));
}

Owner::~Owner()
{
    EndLifetime();
}

Lifetime Owner::GetLifetime() const
{
    if (!Current.State && !HasEnded) {
        Current.State = std::make_shared<Detail::LifetimeState>();
    }
    return Current;
}

void Owner::CancelCallbacks()
{
    // Detached first, so that a lifetime asked for while handlers are being destroyed gets a fresh
    // state.
    const auto state = std::exchange(Current.State, nullptr);
    if (!state) {
        return;
    }
    // Set before the loop, so that a Lifetime still pointing here disposes new subscriptions
    // instead of listing them.
    state->IsAlive = false;
    for (Subscription& subscription : std::exchange(state->Subscriptions, {})) {
        subscription.Dispose();
    }
}

void Owner::EndLifetime()
{
    // Must come before the cancelling, or GetLifetime could make a new live state meanwhile.
    HasEnded = true;
    CancelCallbacks();
    // Each part leaves the list before it ends, so that one destroyed meanwhile takes only itself out.
    while (!Parts.empty()) {
        DisposableGroup* part = Parts.back();
        Parts.pop_back();
        part->Holder = nullptr;
        part->EndLifetime();
    }
}

DisposableGroup::DisposableGroup(Owner& holder) : Holder(&holder)
{
    if (holder.HasEnded) {
        // A group made for an ended holder starts out ended and never joins its list.
        EndLifetime();
        return;
    }
    holder.Parts.push_back(this);
}

DisposableGroup::~DisposableGroup()
{
    // Null once the holder has ended this group, so a holder that may be gone is not touched.
    if (Holder) {
        std::erase(Holder->Parts, this);
    }
}

Owner& AppOwner()
{
    struct App : Owner {};
    return Singleton<App>();
}

} // namespace Qel
