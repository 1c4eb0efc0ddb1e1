#include "tests/support/SampleLooks.h"
#include "tests/support/ScreenTest.h"

namespace Testing {
namespace {

// The sample's skill preview stage in the real player on a stepped clock, driven through its field, its button and
// the keypad: tests/whole/preview.lua says what it does and where to look.
TEST(SampleSkillPreview, PlaysTheTypedSkillAndShowsItsStepsAtTheirTimes) {
    EXPECT_EQ(DriveSampleAndLook("preview.lua", 0.05), 10);
}

}  // namespace
}  // namespace Testing
