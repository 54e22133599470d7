// The figures that bench/run measures, each beside its target.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace Qel::Measure {

struct Figure {
    std::string Name;
    /// Empty when it could not be measured, which counts as a miss.
    std::optional<double> Measured;
    /// Empty for a figure that is only shown.
    std::optional<double> Target;
    std::string Unit;
    std::string Note;

    bool Misses() const { return Target && (!Measured || *Measured >= *Target); }
};

/// Prints the figures as a table, and returns whether any missed its target.
bool PrintReport(const std::vector<Figure>& figures);

/// The middle value, or the mean of the middle two.
double Median(std::vector<double> values);

} // namespace Qel::Measure
