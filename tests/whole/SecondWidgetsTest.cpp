/*
 * Drives the widgets and the touch components through DriveSample with one Lua script each, then
 * sorts the printed lines and compares them word for word. The first test keeps one list across
 * all widgets, so order between them counts; the second groups lines by component, so order counts
 * only within a group.
 */
#include "tests/support/SampleDrive.h"

namespace Testing {
namespace {

using testing::HasSubstr;

// The sample's widgets view in the second framework's scene, worked through the real player's input.
TEST(SecondFrameworkWidgets, RichTextLinksDropDownsAndSpriteNumbersAnswerRealInput) {
    const TemporaryFolder folder;
    const ShellResult result = DriveSample(folder, "Zelkin", "second-widgets.lua");
    ASSERT_EQ(result.status, 0) << result.output;
    EXPECT_THAT(result.output, testing::Not(HasSubstr("error")));

    std::vector<std::string> heard;
    std::istringstream lines(result.output);
    for (std::string line; std::getline(lines, line);) {
        // No mark is the start of another, so a line is kept at most once. A new kind of report
        // from the script goes unseen until its mark is added here.
        for (const char* mark :
             {"widgets: ", "rich lines", "map boxes", "gem placed", "brief", "rows", "caption", "fps"}) {
            if (line.starts_with(mark)) heard.push_back(line);
        }
    }
    EXPECT_THAT(heard,
                testing::ElementsAre("rich lines\t3", "map boxes\t2", "widgets: link map", "widgets: link well",
                                     "gem placed\ttrue\ttrue\t0.5\t0.5",
                                     "brief\t<color=#ff9a8a>Warning: <color=#ffd27a>the north bridge</color> is closed "
                                     "until t</color>...",
                                     "rows\t4\t3.  Bow", "widgets: picked 2", "caption\tBow", "fps\t50"));
    EXPECT_TRUE(std::filesystem::exists(folder / "widgets.png"));
}

// The touch components in the same scene: the lines that each one reports, as worked out from the input.
TEST(SecondFrameworkWidgets, TouchComponentsReportTapsDragsHoldsAndPinchesFromRealInput) {
    const TemporaryFolder folder;
    const ShellResult result = DriveSample(folder, "Zelkin", "second-touch.lua");
    ASSERT_EQ(result.status, 0) << result.output;
    EXPECT_THAT(result.output, testing::Not(HasSubstr("error")));

    std::map<std::string, std::vector<std::string>> heard;
    std::istringstream lines(result.output);
    for (std::string line; std::getline(lines, line);) {
        const size_t colon = line.find(": ");
        // The name before the colon may have at most seven letters: "pinched" just fits, an
        // eight-letter name would be dropped. The text kept starts after the colon and its space.
        if (colon != std::string::npos && colon < 8) heard[line.substr(0, colon)].push_back(line.substr(colon + 2));
    }
    // The marker shrinks as the map grows: 0.75 at full scale, 0.95 at 0.8, three fifths of the way from 0.5 to 1.
    EXPECT_THAT(heard["marker"], testing::ElementsAre("0.75"));
    // The end reports the whole way of the drag: from (320, 568) to (345, 563) is 25 across and -5
    // down.
    EXPECT_THAT(heard["pad"], testing::ElementsAre("began (330.0,578.0,0.0)", "click (330.0,578.0,0.0) true",
                                                   "began (320.0,568.0,0.0)", "moved 330.0 568.0", "moved 345.0 563.0",
                                                   "ended (25.0,-5.0,-0.5) true"));
    EXPECT_THAT(heard["map"], testing::ElementsAre("(50.0,40.0)"));
    EXPECT_THAT(heard["top"], testing::ElementsAre("began 330.0 578.0", "ended 330.0 578.0 after 0 holds",
                                                   "began 320.0 568.0", "ended 345.0 563.0 after 0 holds",
                                                   "began 200.0 420.0", "ended 200.0 420.0 after 6 holds",
                                                   "began 220.0 700.0", "ended 220.0 700.0 after 0 holds"));
    EXPECT_THAT(heard["zoom"], testing::ElementsAre("scale 1.0", "scale 0.8"));
    // The position is the one from the map group at the new scale: 50 and 40 times 0.8 give 40 and
    // 32.
    EXPECT_THAT(heard["pinched"], testing::ElementsAre("(0.8,0.8,0.8) (40.0,32.0) 0.95 false"));
    EXPECT_TRUE(std::filesystem::exists(folder / "touch.png"));
}

}  // namespace
}  // namespace Testing
