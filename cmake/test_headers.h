// What the tests precompile on top of the game's headers.
#define GTEST_HAS_PTHREAD 1 // As its CMake package will, which would otherwise be a redefinition.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include "engine/ui/align.h"
#include "foundation/color.h"
#include "foundation/date_time.h"
#include "foundation/geometry.h"

#include <ostream>

// How a failed expectation prints the engine's small values, which it would otherwise show as their bytes. Here, so
// that every test sees the same printers.
namespace Qel {
inline void PrintTo(const Rect& rect, std::ostream* out)
{
    *out << "(" << rect.X << ", " << rect.Y << ") " << rect.Width << " x " << rect.Height;
}
inline void PrintTo(const Margins& margins, std::ostream* out)
{
    *out << "left " << margins.Left << ", top " << margins.Top << ", right " << margins.Right << ", bottom "
         << margins.Bottom;
}
inline void PrintTo(const Color& color, std::ostream* out)
{
    *out << color.ToHex() << " (" << color.R << ", " << color.G << ", " << color.B << ", " << color.A << ")";
}
// To the tick, both.
inline void PrintTo(const DateTime& date, std::ostream* out)
{
    *out << date.ToIsoString();
}
inline void PrintTo(const TimeSpan& span, std::ostream* out)
{
    *out << span.ToString();
}
} // namespace Qel

namespace glm {
template <length_t L, class T, qualifier Q>
void PrintTo(const vec<L, T, Q>& vector, std::ostream* out)
{
    *out << "(";
    for (length_t index = 0; index < L; ++index) {
        *out << (index > 0 ? ", " : "") << vector[index];
    }
    *out << ")";
}
} // namespace glm
