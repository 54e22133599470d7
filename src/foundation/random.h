// The random source. The same seed gives the same draws on every machine, and neighbouring seeds are unrelated.
#pragma once

#include <array>
#include <cstdint>
#include <iterator>
#include <stdexcept>
#include <utility>

namespace Qel {

class Random {
public:
    using State = std::array<std::uint64_t, 4>;

    /// Seeded by the system.
    Random();
    explicit Random(std::int64_t seed);

    /// The source that the whole game draws from. Main thread only.
    static Random& Shared();

    void Seed(std::int64_t seed);
    const State& GetState() const { return Words; }
    void SetState(const State& state) { Words = state; }

    /// In [min, maxExclusive); `min` when the two are equal. Reversed bounds give (maxExclusive, min].
    int Range(int min, int maxExclusive);
    /// In [min, max], both ends included.
    float Range(float min, float max);
    /// In [0, 1], both ends included.
    float Value();
    /// In [0, count); 0 when `count` is 0.
    std::size_t Index(std::size_t count);
    std::uint64_t NextBits();

    /// Throws std::out_of_range for an empty list.
    template <class List>
    auto Pick(const List& list)
    {
        if (std::empty(list)) {
            throw std::out_of_range("Cannot pick from an empty list");
        }
        return *std::next(std::begin(list), static_cast<std::ptrdiff_t>(Index(std::size(list))));
    }

    template <class List>
    void Shuffle(List& list)
    {
        for (std::size_t left = std::size(list); left > 1; --left) {
            std::swap(list[left - 1], list[Index(left)]);
        }
    }

private:
    State Words{};
};

/// Seeds the shared source for a scope, then lets it go on as if nothing had been drawn.
class ScopedRandomSeed {
public:
    explicit ScopedRandomSeed(std::int64_t seed);
    ~ScopedRandomSeed();
    ScopedRandomSeed(const ScopedRandomSeed&) = delete;
    ScopedRandomSeed& operator=(const ScopedRandomSeed&) = delete;

private:
    Random::State Saved;
};

} // namespace Qel
