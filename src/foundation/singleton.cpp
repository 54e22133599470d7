/*
 * Keeps the filled singleton slots in the order they were completed, each with the function that
 * destroys its object. MakeSingleton and FillSlot append to that list, and TearDownSingletons
 * empties it from the back. An object made inside another's constructor is listed before it, and
 * so is destroyed after it.
 */
#include "foundation/singleton.h"

#include <algorithm>
#include <stdexcept>
#include <string>
#include <vector>

namespace Qel {
namespace {

struct Entry {
    Detail::SingletonSlot* Slot;
    void (*Destroy)(void*);
};

std::vector<Entry>& Entries()
{
    static std::vector<Entry> entries;
    return entries;
}

void Remove(std::vector<Entry>::iterator place)
{
    // Copied and erased before the destructor runs, because that destructor may itself change the
    // list and invalidate `place`.
    const Entry entry = *place;
    Entries().erase(place);
    // The slot stays filled meanwhile: the members of a singleton may still ask for it as they go.
    entry.Destroy(entry.Slot->Object);
    entry.Slot->Object = nullptr;
}

} // namespace

void Detail::FillSlot(SingletonSlot& slot, void* object, void (*destroy)(void*))
{
    // The old object is gone before the new one is entered, and the replacement counts as the
    // newest for teardown.
    if (const auto previous = std::ranges::find(Entries(), &slot, &Entry::Slot); previous != Entries().end()) {
        Remove(previous);
    }
    slot.Object = object;
    Entries().push_back({&slot, destroy});
}

void Detail::MakeSingleton(SingletonSlot& slot, const std::type_info& type, void* (*make)(), void (*destroy)(void*))
{
    if (!make) {
        throw std::logic_error(std::string("No singleton was provided for ") + type.name());
    }
    if (slot.IsBeingMade) {
        throw std::logic_error(std::string("A singleton was asked for by its own constructor: ") + type.name());
    }
    slot.IsBeingMade = true;
    try {
        FillSlot(slot, make(), destroy);
    } catch (...) {
        // Without this reset, a constructor that threw once would make later attempts look like
        // recursion.
        slot.IsBeingMade = false;
        throw;
    }
    slot.IsBeingMade = false;
}

void TearDownSingletons()
{
    // The list is read afresh each time, so a singleton made by a destructor during teardown is
    // destroyed too.
    while (!Entries().empty()) {
        Remove(Entries().end() - 1);
    }
}

} // namespace Qel
