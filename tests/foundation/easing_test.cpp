/*
 * Checks the curve that GetEasingFunction returns for a sample of the enum, at a quarter and three
 * quarters of the way.
 */
#include "foundation/easing.h"

#include <gtest/gtest.h>

namespace Qel {
namespace {

using enum Easing::EasingFunction;

TEST(Easing, EachValueGetsItsOwnCurve)
{
    const struct {
        Easing::EasingFunction In, Out, InOut;
        float InAtQuarter, InAtHalf;
    } families[] = {
        {InSine, OutSine, InOutSine, 0.076120f, 0.292893f},
        {InQuad, OutQuad, InOutQuad, 0.0625f, 0.25f},
        {InCubic, OutCubic, InOutCubic, 0.015625f, 0.125f},
        {InQuart, OutQuart, InOutQuart, 0.003906f, 0.0625f},
        {InQuint, OutQuint, InOutQuint, 0.000977f, 0.03125f},
        {InCirc, OutCirc, InOutCirc, 0.031754f, 0.133975f},
        {Linear, Linear, Linear, 0.25f, 0.5f},
    };
    // Two In values settle each family: Out mirrors In, and InOut is In squeezed into the first
    // half, then mirrored. For InQuad, In(0.25) is 0.0625, so Out(0.75) is 0.9375; In(0.5) is
    // 0.25, so InOut(0.25) is 0.125.
    for (const auto& family : families) {
        SCOPED_TRACE(static_cast<int>(family.In));
        EXPECT_NEAR(Easing::GetEasingFunction(family.In)(0.25f), family.InAtQuarter, 1e-5);
        EXPECT_NEAR(Easing::GetEasingFunction(family.Out)(0.75f), 1 - family.InAtQuarter, 1e-5);
        EXPECT_NEAR(Easing::GetEasingFunction(family.InOut)(0.25f), family.InAtHalf / 2, 1e-5);
        EXPECT_NEAR(Easing::GetEasingFunction(family.InOut)(0.75f), 1 - family.InAtHalf / 2, 1e-5);
    }
}

TEST(Easing, AnUnknownValueGetsOutQuad)
{
    // OutQuad at one half is 1 - 0.5 * 0.5.
    EXPECT_EQ(Easing::GetEasingFunction(static_cast<Easing::EasingFunction>(99))(0.5f), 0.75f);
}

} // namespace
} // namespace Qel
