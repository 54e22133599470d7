// The hash table behind every map of the game. It hands out slot numbers and knows nothing of keys or values.
#pragma once

#include <cstddef>
#include <string_view>
#include <vector>

namespace Qel {

/// Chooses table sizes.
namespace PrimeHelper {
bool IsPrime(int candidate);
/// A prime of at least `min`.
int GetPrime(int min);
/// A prime about twice as large.
int ExpandPrime(int oldSize);
} // namespace PrimeHelper

/// Slots are chained by bucket. A freed slot keeps its number until it is reused or the table is compacted.
class HashSlots {
public:
    static constexpr int NoSlot = -1;

    int First(std::size_t hash) const;
    /// The next slot whose key has the same hash as that of `slot`.
    int Next(int slot) const;

    /// Takes a slot after all others.
    int Append(std::size_t hash);
    /// Takes the slot that was freed last, or appends.
    int Reuse(std::size_t hash);
    void Free(int slot);
    void Clear();
    /// Renumbers the live slots from 0, keeping their order.
    void Compact();

    int GetCount() const { return static_cast<int>(HashCodes.size() - FreeList.size()); }
    bool IsMostlyFree() const { return static_cast<int>(FreeList.size()) > GetCount(); }

    /// Counts changes, so that a walk can tell that the map moved under it.
    unsigned GetVersion() const { return Version; }
    void Touch() { ++Version; }
    void CheckVersion(unsigned expected) const;

    [[noreturn]] static void ThrowMissingKey(std::string_view key);
    [[noreturn]] static void ThrowDuplicateKey(std::string_view key);

private:
    int Match(int slot, int hashCode) const;
    int& BucketOf(int slot);
    void Link(int slot);
    void Rehash(int capacity);

    std::vector<int> Buckets;
    std::vector<int> HashCodes;
    std::vector<int> Links;
    std::vector<int> FreeList;
    unsigned Version = 0;
};

} // namespace Qel
