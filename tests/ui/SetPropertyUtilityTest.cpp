/*
 * Checks when the property setters report a change, with NaN, signed zero and a tiny difference as
 * the edge cases.
 */
#include "ui/SetPropertyUtility.h"

#include <gtest/gtest.h>

namespace Testing {
namespace {

using Morvane::SetPropertyUtility;

TEST(PropertySetters, NaNEqualsItselfInAFloatButNotInAColour) {
    float number = -0.0f;
    // Zero equals minus zero, so nothing changes.
    EXPECT_FALSE(SetPropertyUtility::SetStruct(number, 0));
    EXPECT_TRUE(SetPropertyUtility::SetStruct(number, NAN));
    EXPECT_FALSE(SetPropertyUtility::SetStruct(number, NAN));

    Orvid::Color color;
    EXPECT_TRUE(SetPropertyUtility::SetColor(color, {0, 0, 1e-7f, 0}));
    EXPECT_FALSE(SetPropertyUtility::SetColor(color, color));
    color.g = NAN;
    // NaN differs from itself here, so even the same colour counts as new.
    EXPECT_TRUE(SetPropertyUtility::SetColor(color, color));
}

}  // namespace
}  // namespace Testing
