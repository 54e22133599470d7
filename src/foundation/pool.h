// Keeps things that are costly to make for use again.
#pragma once

#include <algorithm>
#include <functional>
#include <vector>

namespace Qel {

/// `Handle` is a pointer or reference type that tests false once its object has gone; such items are passed over.
template <class Handle>
class Pool {
public:
    std::function<Handle()> Create;
    std::function<void(const Handle&)> OnRent;
    std::function<void(const Handle&)> OnReturn;

    /// The item that has rested longest, or a new one.
    Handle Rent()
    {
        std::erase_if(Idle, [](const Handle& item) { return !item; });
        if (Idle.empty()) {
            Idle.push_back(Create());
        }
        Handle item = std::move(Idle.front());
        Idle.erase(Idle.begin());
        if (OnRent) {
            OnRent(item);
        }
        return item;
    }

    /// Returning an item twice is harmless.
    void Return(Handle item)
    {
        if (!item || std::ranges::find(Idle, item) != Idle.end()) {
            return;
        }
        if (OnReturn) {
            OnReturn(item);
        }
        Idle.push_back(std::move(item));
    }

    void Preload(int count)
    {
        for (int made = IdleCount(); made < count; ++made) {
            Return(Create());
        }
    }

    int IdleCount() const { return static_cast<int>(Idle.size()); }

private:
    std::vector<Handle> Idle;
};

} // namespace Qel
