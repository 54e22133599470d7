/*
 * Keeps one chain of slot numbers per bucket, so that a map can find its entries by hash and
 * compare the keys itself. A lookup starts with First and goes on with Next until NoSlot; both
 * rely on Match to pass over slots with other hash codes. HashCodes and Links are indexed by slot,
 * Buckets holds the head of each chain, and FreeList stacks the slots that Reuse hands out again.
 * Changes raise Version, which CheckVersion compares with the one a walk began with.
 */
#include "foundation/hash_slots.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <limits>
#include <stdexcept>

namespace Qel {
namespace {

// Must stay in ascending order: GetPrime searches it by halves, so 8 gives 11.
constexpr std::array Primes = {
    3,      7,       11,      17,      23,      29,      37,      47,      59,      71,      89,      107,
    131,    163,     197,     239,     293,     353,     431,     521,     631,     761,     919,     1103,
    1327,   1597,    1931,    2333,    2801,    3371,    4049,    4861,    5839,    7013,    8419,    10103,
    12143,  14591,   17519,   21023,   25229,   30293,   36353,   43627,   52361,   62851,   75431,   90523,
    108631, 130363,  156437,  187751,  225307,  270371,  324449,  389357,  467237,  560689,  672827,  807403,
    968897, 1162687, 1395263, 1674319, 2009191, 2411033, 2893249, 3471899, 4166287, 4999559, 5999471, 7199369};
constexpr int LargestCapacity = 2146435069;
constexpr int AvoidedFactor = 101;
constexpr int FreedHashCode = -1;

int ToHashCode(std::size_t hash)
{
    // Clearing the sign bit keeps every code at 0 or above, apart from FreedHashCode and fit for
    // the bucket remainder.
    return static_cast<int>(hash & std::numeric_limits<int>::max());
}

} // namespace

bool PrimeHelper::IsPrime(int candidate)
{
    if (candidate % 2 == 0) {
        return candidate == 2;
    }
    // Dividing instead of squaring the divisor cannot overflow near the largest int.
    for (int divisor = 3; divisor <= candidate / divisor; divisor += 2) {
        if (candidate % divisor == 0) {
            return false;
        }
    }
    return true;
}

int PrimeHelper::GetPrime(int min)
{
    if (min < 0) {
        throw std::invalid_argument("min < 0");
    }
    if (min <= Primes.back()) {
        return *std::ranges::lower_bound(Primes, min);
    }
    for (int candidate = min | 1; candidate < std::numeric_limits<int>::max(); candidate += 2) {
        if (IsPrime(candidate) && (candidate - 1) % AvoidedFactor != 0) {
            return candidate;
        }
    }
    return min;
}

int PrimeHelper::ExpandPrime(int oldSize)
{
    // Compared before doubling, as twice a larger size could overflow. Size 0 grows to 3, 3 to 7
    // and 7 to 17.
    return oldSize > LargestCapacity / 2 ? LargestCapacity : GetPrime(2 * oldSize);
}

int HashSlots::First(std::size_t hash) const
{
    const int hashCode = ToHashCode(hash);
    return Buckets.empty() ? NoSlot : Match(Buckets[hashCode % Buckets.size()], hashCode);
}

int HashSlots::Next(int slot) const
{
    return Match(Links[slot], HashCodes[slot]);
}

int HashSlots::Append(std::size_t hash)
{
    const int slot = static_cast<int>(HashCodes.size());
    // Growing comes before the new slot is stored, so Link uses the final bucket count. Freed
    // slots count as well.
    if (HashCodes.size() == Buckets.size()) {
        Rehash(PrimeHelper::ExpandPrime(slot));
    }
    HashCodes.push_back(ToHashCode(hash));
    Links.push_back(NoSlot);
    Link(slot);
    Touch();
    return slot;
}

int HashSlots::Reuse(std::size_t hash)
{
    if (FreeList.empty()) {
        return Append(hash);
    }
    const int slot = FreeList.back();
    FreeList.pop_back();
    HashCodes[slot] = ToHashCode(hash);
    Link(slot);
    Touch();
    return slot;
}

void HashSlots::Free(int slot)
{
    // Follows the links themselves, so the head of a chain is unhooked like any other slot. The
    // slot must be live, and its hash code may be overwritten only afterwards, since BucketOf
    // needs it.
    int* link = &BucketOf(slot);
    while (*link != slot) {
        link = &Links[*link];
    }
    *link = Links[slot];
    HashCodes[slot] = FreedHashCode;
    FreeList.push_back(slot);
    Touch();
}

void HashSlots::Clear()
{
    if (HashCodes.empty()) {
        return;
    }
    std::ranges::fill(Buckets, NoSlot);
    HashCodes.clear();
    Links.clear();
    FreeList.clear();
    Touch();
}

void HashSlots::Compact()
{
    // Codes 5, -1, 9 become 5, 9, so slot 2 is now slot 1. The old links are then meaningless, and
    // Rehash builds them anew.
    std::erase(HashCodes, FreedHashCode);
    Links.resize(HashCodes.size());
    FreeList.clear();
    Rehash(PrimeHelper::ExpandPrime(GetCount()));
    Touch();
}

void HashSlots::CheckVersion(unsigned expected) const
{
    if (expected != Version) {
        throw std::logic_error(fmt::format("Enumerator version {0} != Dictionary version {1}", expected, Version));
    }
}

void HashSlots::ThrowMissingKey(std::string_view key)
{
    throw std::out_of_range(fmt::format("Key not found: {}", key));
}

void HashSlots::ThrowDuplicateKey(std::string_view key)
{
    throw std::invalid_argument(fmt::format("Key already exists: {}", key));
}

int HashSlots::Match(int slot, int hashCode) const
{
    while (slot != NoSlot && HashCodes[slot] != hashCode) {
        slot = Links[slot];
    }
    return slot;
}

int& HashSlots::BucketOf(int slot)
{
    return Buckets[HashCodes[slot] % Buckets.size()];
}

void HashSlots::Link(int slot)
{
    // The newest slot becomes the head; its hash code must already be set.
    Links[slot] = BucketOf(slot);
    BucketOf(slot) = slot;
}

void HashSlots::Rehash(int capacity)
{
    Buckets.assign(capacity, NoSlot);
    for (int slot = 0; slot < std::ssize(HashCodes); ++slot) {
        if (HashCodes[slot] != FreedHashCode) {
            Link(slot);
        }
    }
}

} // namespace Qel
