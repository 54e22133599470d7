/*
 * Pins down the text that numbers and placeholders turn into, and the format strings that must
 * throw.
 */
#include "foundation/format.h"

#include <gtest/gtest.h>

namespace Qel {
namespace {

TEST(Format, NumberPatterns)
{
    // Halves go away from zero, and a result of zero loses its sign. As a float 4.995f lies just
    // below 4.995, so "5" needs rounding from its short decimal form, not its exact binary value.
    const struct {
        FormatArg Number;
        const char* Pattern;
        const char* Text;
    } cases[] = {{12.5f, "0", "13"},
                 {-2.5f, "0", "-3"},
                 {-0.4f, "0", "0"},
                 {4.995f, "0.##", "5"},
                 {4.5, "0.##", "4.5"},
                 {99.996, "0.##", "100"},
                 {0.005, "0.##", "0.01"},
                 {0.0004, "0.##", "0"},
                 {0.0f, "0.0", "0.0"},
                 {7, "00", "07"},
                 {-1234567, "N0", "-1,234,567"},
                 {0.125f, "0.#%", "12.5%"},
                 {3, "F2", "3.00"},
                 {0.1f, "", "0.1"},
                 {3.0f, "", "3"},
                 {0.00001f, "", "1E-05"},
                 {12345678.0f, "", "1.234568E+07"}};
    for (const auto& row : cases) {
        EXPECT_EQ(FormatNumber(row.Number, row.Pattern), row.Text) << row.Pattern;
    }
}

TEST(Format, FillsPlaceholdersAndRefusesBrokenOnes)
{
    // An argument that holds braces is inserted as it stands, and a width of 3 pads it on the
    // left.
    EXPECT_EQ(Format("{1} {{{0:0.##}%}} {1,3}", 12.5f, "{}"), "{} {12.5%}  {}");
    for (const char* format : {"{1}", "{0", "0}", "{}", "{-1}", "{0:Q}", "{0,9999999}"}) {
        EXPECT_THROW(Format(format, 1), FormatError) << format;
    }
}

} // namespace
} // namespace Qel
