/*
 * Stores a signal's handlers as shared connections, where a null Handler marks a dead one. Dead
 * entries stay in the list until Add or Snapshot sweeps them out, so Count has to skip them.
 */
#include "foundation/signal.h"

#include <algorithm>
#include <utility>

namespace Qel::Detail {

Subscription ConnectionList::Add(const Lifetime& lifetime, std::shared_ptr<void> handler)
{
    // Sweeping just before the vector would grow reuses dead places: 8 full places with 3 dead end
    // up holding 6.
    if (Connections.size() == Connections.capacity()) {
        Sweep();
    }
    Connections.push_back(std::make_shared<Connection>(Connection{std::move(handler)}));
    const Subscription subscription(Connections.back());
    lifetime.Hold(subscription);
    return subscription;
}

std::vector<std::shared_ptr<Connection>> ConnectionList::Snapshot()
{
    Sweep();
    return Connections;
}

void ConnectionList::Clear()
{
    // The list is emptied first, so a handler's destructor that reaches back here finds it
    // consistent. Resetting each Handler also silences snapshots still being delivered.
    for (const auto& connection : std::exchange(Connections, {})) {
        connection->Handler.reset();
    }
}

int ConnectionList::Count() const
{
    return static_cast<int>(std::ranges::count_if(Connections, [](const auto& each) { return !!each->Handler; }));
}

void ConnectionList::Sweep()
{
    std::erase_if(Connections, [](const auto& connection) { return !connection->Handler; });
}

} // namespace Qel::Detail
