#include "tests/support/SampleLooks.h"
#include "tests/support/ScreenTest.h"

namespace Testing {
namespace {

// The sample's skeleton, packed and played by the real player; tests/whole/skeleton.lua says where to look.
TEST(SampleSkeleton, ShowsThePosesOfItsKeysInThePlayer) {
    EXPECT_EQ(DriveSampleAndLook("skeleton.lua", 0.02), 12);
}

}  // namespace
}  // namespace Testing
