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

    // Each grower's share is bounded below by its size and above by its most. While some fall outside, the ones that
    // would take more than their shares together keep their sizes, or else those that could take less keep their
    // most, and the others share again; so a bounded grower that is settled stays settled.
    while (!growers.empty()) {
        float weights = 0;
        for (const size_t i : growers) {
            weights += claims[i].Grow;
        }
        const auto share = [&](size_t i) { return available * claims[i].Grow / weights; };
        const auto bounded = [&](size_t i) {
            return std::clamp(share(i), sizes[i], std::max(sizes[i], claims[i].Most));
        };
        float excess = 0;
        for (const size_t i : growers) {
            excess += bounded(i) - share(i);
        }
        const auto settles = [&](size_t i) {
            const float difference = bounded(i) - share(i);
            return excess > 0 ? difference > 0 : excess < 0 ? difference < 0 : difference != 0;
        };
        if (std::ranges::none_of(growers, settles)) {
            for (const size_t i : growers) {
                sizes[i] = share(i);
            }
            return;
        }
        std::vector<size_t> others;
        std::vector<std::pair<size_t, float>> settled;
        for (const size_t i : growers) {
            if (settles(i)) {
                settled.emplace_back(i, bounded(i));
            } else {
                others.push_back(i);
            }
        }
        for (const auto& [i, size] : settled) {
            sizes[i] = size;
            available -= size;
        }
        growers = std::move(others);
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
