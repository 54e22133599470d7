#include "engine/ui/extent.h"

#include <algorithm>

namespace Qel {
namespace {

/// Takes up to `shortage` from the sizes, in proportion to what each has above its `floor`. Returns what is missing.
float Squeeze(std::span<const SpaceClaim> claims, std::vector<float>& sizes, float Extent::* floor, float shortage)
{
    float spare = 0;
    for (size_t i = 0; i < claims.size(); ++i) {
        spare += sizes[i] - claims[i].Size.*floor;
    }
    const float taken = std::min(shortage, spare);
    for (size_t i = 0; i < claims.size() && taken > 0; ++i) {
        sizes[i] -= (sizes[i] - claims[i].Size.*floor) * taken / spare;
    }
    return shortage - taken;
}

void Grow(std::span<const SpaceClaim> claims, std::vector<float>& sizes, float available)
{
    std::vector<size_t> growers;
    for (size_t i = 0; i < claims.size(); ++i) {
        if (claims[i].Grow > 0) {
            growers.push_back(i);
        } else {
            available -= sizes[i];
        }
    }

    // A grower that is already larger than its share keeps its size, and the others share again.
    while (!growers.empty()) {
        float weights = 0;
        for (const size_t i : growers) {
            weights += claims[i].Grow;
        }
        const auto share = [&](size_t i) { return available * claims[i].Grow / weights; };
        const auto oversized = std::ranges::find_if(growers, [&](size_t i) { return sizes[i] > share(i); });
        if (oversized == growers.end()) {
            for (const size_t i : growers) {
                sizes[i] = share(i);
            }
            return;
        }
        available -= sizes[*oversized];
        growers.erase(oversized);
    }
}

} // namespace

Extent Extent::Larger(const Extent& a, const Extent& b)
{
    return {std::max(a.Min, b.Min), std::max(a.Snug, b.Snug), std::max(a.Preferred, b.Preferred)};
}

Extent Extent::operator+(const Extent& other) const
{
    return {Min + other.Min, Snug + other.Snug, Preferred + other.Preferred};
}

Extent Extent::Clamped(float least, float most) const
{
    const auto clamp = [=](float size) { return std::max(least, std::min(size, most)); };
    return {clamp(Min), clamp(Snug), clamp(Preferred)};
}

std::vector<float> ShareSpace(std::span<const SpaceClaim> claims, float available)
{
    std::vector<float> sizes;
    sizes.reserve(claims.size());
    float wanted = 0;
    for (const SpaceClaim& claim : claims) {
        wanted += sizes.emplace_back(claim.Grow > 0 ? claim.Size.Snug : claim.Size.Preferred);
    }

    if (wanted <= available) {
        Grow(claims, sizes, available);
    } else {
        Squeeze(claims, sizes, &Extent::Min, Squeeze(claims, sizes, &Extent::Snug, wanted - available));
    }
    return sizes;
}

} // namespace Qel
