#include "foundation/random.h"

#include "foundation/numbers.h"
#include "foundation/singleton.h"

#include <algorithm>
#include <bit>
#include <cstdlib>
#include <random>

namespace Qel {
namespace {

/// SplitMix64: spreads a counter over all bits, which is what makes neighbouring seeds unrelated.
std::uint64_t Scramble(std::uint64_t& counter)
{
    std::uint64_t bits = counter += 0x9e3779b97f4a7c15;
    bits = (bits ^ (bits >> 30)) * 0xbf58476d1ce4e5b9;
    bits = (bits ^ (bits >> 27)) * 0x94d049bb133111eb;
    return bits ^ (bits >> 31);
}

std::int64_t SystemSeed()
{
    std::random_device device;
    const std::uint64_t high = device();
    return static_cast<std::int64_t>(high << 32 | device());
}

} // namespace

Random::Random() : Random(SystemSeed()) {}

Random::Random(std::int64_t seed)
{
    Seed(seed);
}

Random& Random::Shared()
{
    return Singleton<Random>();
}

void Random::Seed(std::int64_t seed)
{
    auto counter = static_cast<std::uint64_t>(seed);
    for (std::uint64_t& word : Words) {
        word = Scramble(counter);
    }
}

// The xoshiro256** generator.
std::uint64_t Random::NextBits()
{
    const std::uint64_t result = std::rotl(Words[1] * 5, 7) * 9;
    const std::uint64_t shifted = Words[1] << 17;
    Words[2] ^= Words[0];
    Words[3] ^= Words[1];
    Words[1] ^= Words[2];
    Words[0] ^= Words[3];
    Words[2] ^= shifted;
    Words[3] = std::rotl(Words[3], 45);
    return result;
}

// Always exactly one draw, so a seeded sequence does not shift with the bounds. With 64 bits drawn, the remainder's
// bias is far below anything a game could show.
std::size_t Random::Index(std::size_t count)
{
    const std::uint64_t bits = NextBits();
    return count == 0 ? 0 : bits % count;
}

int Random::Range(int min, int maxExclusive)
{
    const std::int64_t width = std::int64_t{maxExclusive} - min;
    const auto step = static_cast<std::int64_t>(Index(static_cast<std::size_t>(std::abs(width))));
    return static_cast<int>(width < 0 ? min - step : min + step);
}

float Random::Range(float min, float max)
{
    return Clamp(LerpUnclamped(min, max, Value()), std::min(min, max), std::max(min, max));
}

float Random::Value()
{
    constexpr int Bits = std::numeric_limits<float>::digits;
    return static_cast<float>(NextBits() >> (64 - Bits)) / static_cast<float>((1 << Bits) - 1);
}

ScopedRandomSeed::ScopedRandomSeed(std::int64_t seed) : Saved(Random::Shared().GetState())
{
    Random::Shared().Seed(seed);
}

ScopedRandomSeed::~ScopedRandomSeed()
{
    Random::Shared().SetState(Saved);
}

} // namespace Qel
