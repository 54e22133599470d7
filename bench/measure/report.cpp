/*
 * Prints the measured figures as a table with a verdict on each, and supplies the median that
 * condenses repeated readings into one.
 */
#include "report.h"

#include <fmt/format.h>

#include <algorithm>

namespace Qel::Measure {
namespace {

std::string Value(const std::optional<double>& value, const std::string& unit)
{
    if (!value) {
        return "-";
    }
    // The inner braces take the precision from the second argument, so 0.4567 s prints as 0.457 s.
    return fmt::format("{:.{}f} {}", *value, unit == "s" ? 3 : unit == "ms" ? 2 : 1, unit);
}

} // namespace

bool PrintReport(const std::vector<Figure>& figures)
{
    std::size_t nameWidth = 6;
    for (const Figure& figure : figures) {
        nameWidth = std::max(nameWidth, figure.Name.size());
    }
    fmt::print("\n{:<{}}  {:>12}  {:>12}  {:<6}  {}\n", "figure", nameWidth, "measured", "target", "result", "how");
    fmt::print("{:-<{}}\n", "", nameWidth + 50);
    bool anyMiss = false;
    for (const Figure& figure : figures) {
        // Judged on the unrounded value: 2.4996 s against 2.5 s prints as 2.500 s and still
        // passes.
        const std::string result = !figure.Target ? "" : figure.Misses() ? "MISS" : "pass";
        anyMiss = anyMiss || figure.Misses();
        fmt::print("{:<{}}  {:>12}  {:>12}  {:<6}  {}\n", figure.Name, nameWidth, Value(figure.Measured, figure.Unit),
                   figure.Target ? "< " + Value(figure.Target, figure.Unit) : std::string(), result, figure.Note);
    }
    return anyMiss;
}

double Median(std::vector<double> values)
{
    // Without this, an empty list would index before its start below.
    if (values.empty()) {
        return 0;
    }
    std::ranges::sort(values);
    const std::size_t middle = values.size() / 2;
    // For 4, 1, 3, 2 the sorted middle pair is 2 and 3, giving 2.5.
    return values.size() % 2 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

} // namespace Qel::Measure
