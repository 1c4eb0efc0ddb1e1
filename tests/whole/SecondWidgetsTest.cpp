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

}  // namespace
}  // namespace Testing
