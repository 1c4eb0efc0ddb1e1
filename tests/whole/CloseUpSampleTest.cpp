#include "tests/support/SampleLooks.h"
#include "tests/support/ScreenTest.h"

namespace Testing {
namespace {

// The sample's close-up, packed and played by the real player on a stepped clock: its four sequences at the times of
// its actions, a replay from the middle, and the grid. tests/whole/closeup.lua says where to look.
TEST(SampleCloseUp, ScalesSlidesAndTimesItsPortraitAsItsActionsSay) {
    EXPECT_EQ(DriveSampleAndLook("closeup.lua", 0.05), 29);
}

}  // namespace
}  // namespace Testing
