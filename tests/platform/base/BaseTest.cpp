/*
 * Checks the text, maths, curve, file and logging helpers, mostly through edge cases: invalid
 * input, limits of range and failures. These are plain tests without the engine fixture, and they
 * share no state.
 */
#include <thread>

#include "platform/base/Curve.h"
#include "platform/base/Files.h"
#include "platform/base/Text.h"
#include "tests/support/EngineTest.h"

namespace Testing {
namespace {

using namespace Orvid;

TEST(Text, ConvertsBetweenEncodingsAndMarksWhatIsInvalid) {
    // The literal after \xFF is split because the a would otherwise be read as part of the hex
    // escape. A character cut short gives one mark, while the overlong pair C0 80 gives one for
    // each byte.
    const std::pair<std::string, std::u16string> cases[] = {{"a中😀", u"a中😀"},
                                                            {"\xFF"
                                                             "a",
                                                             u"\uFFFDa"},
                                                            {"\xE4\xB8", u"\uFFFD"},
                                                            {"\xC0\x80", u"\uFFFD\uFFFD"}};
    for (const auto& [bytes, units] : cases) EXPECT_EQ(ToUtf16(bytes), units);
    EXPECT_EQ(ToUtf8(u"a中😀"), "a中😀");

    // The low surrogate comes first, so the two do not form a pair. ToUtf8 must carry them through
    // unchanged; ToValidUtf8 replaces them.
    const std::u16string lone{u'a', 0xDC00, 0xD800};
    EXPECT_EQ(ToUtf16(ToUtf8(lone)), lone);
    EXPECT_EQ(ToValidUtf8(ToUtf8(lone)), "a\uFFFD\uFFFD");
    EXPECT_EQ(ToLower("ÄIß"), "äiß");
}

TEST(Text, ParsesWholeNumbersOnly) {
    EXPECT_EQ(ParseInteger(" +12\n"), 12);
    EXPECT_EQ(ParseNumber("-1.5e2"), -150);
    for (const char* text : {"", "1x", "+-1", "99999999999999999999"})
        EXPECT_EQ(ParseInteger(text), std::nullopt) << text;
}

TEST(Maths, RoundsAsNamedAndRefusesWhatAnIntCannotHold) {
    EXPECT_EQ(RoundHalfEvenToInt(2.5), 2);
    EXPECT_EQ(RoundHalfAwayToInt(-2.5), -3);
    for (const double value : {std::nan(""), 3e9, -3e9}) EXPECT_THROW(FloorToInt(value), Error);
    EXPECT_EQ(ClampToInt(std::nan(""), 1, 5), 1);
    EXPECT_EQ(Vector2(0, 0), Vector2(9e-6f, 0));
    EXPECT_NE(Vector2(0, 0), Vector2(2e-5f, 0));
}

TEST(Maths, SmoothDampArrivesWithoutPassingItsTarget) {
    float position = 0, velocity = 0;
    for (int step = 0; step < 120; ++step) {
        const float next = SmoothDamp(position, 10, velocity, 0.2f, Infinity, 1.0f / 60);
        ASSERT_TRUE(next >= position && next <= 10) << step;
        position = next;
    }
    EXPECT_NEAR(position, 10, 0.001);
    // At this speed a step of 0.1 s would run far past the target, so the result must be held at
    // exactly 10.
    velocity = 1000;
    EXPECT_EQ(SmoothDamp(9, 10, velocity, 0.2f, Infinity, 0.1f), 10);
}

TEST(Maths, EulerAnglesTurnAboutZThenXThenY) {
    // About Z, x turns to y; about X, y turns to z; about Y, z turns back to x. Another order
    // would end elsewhere.
    EXPECT_THAT(Quaternion::Euler({90, 90, 90}) * Vector3(1, 0, 0), IsNear(Vector3(1, 0, 0)));
    EXPECT_THAT(Quaternion::Euler({0, 0, 90}) * Vector3(1, 0, 0), IsNear(Vector3(0, 1, 0)));
    EXPECT_THAT(Quaternion::Euler({10, -20, 30}).EulerAngles(), IsNear(Vector3(10, 340, 30)));
}

TEST(Maths, CurvesPassThroughTheirKeys) {
    // The keys are given out of order and must be sorted. With flat tangents, 0.25 gives 2 * (3 *
    // 0.0625 - 2 * 0.015625) = 0.3125. The infinite tangent makes a step: the value stays 2 until
    // time 2. Outside the keys the end values hold.
    const Curve curve({{2, 4, Infinity, 0}, {0, 0}, {1, 2}});
    for (const auto& [time, value] : {std::pair{-1.0f, 0.0f}, {0.25f, 0.3125f}, {1, 2}, {1.9f, 2}, {5, 4}}) {
        EXPECT_FLOAT_EQ(curve.Evaluate(time), value) << time;
    }
    EXPECT_FLOAT_EQ(Curve::Linear(1, 1, 3, 5).Evaluate(1.5f), 2);
}

TEST(Files, AFailedWriteLeavesNothingBehind) {
    const TemporaryFolder folder;
    EXPECT_EQ(ReadFile(folder.Write("a/b/c.txt", "kept")), "kept");
    EXPECT_THAT(ErrorOf([&] { WriteFile(folder / "a/b", "x"); }), HasSubstr("a/b"));
    // The folder b is the one entry left, so the failed write has left no partial file beside it.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder / "a"), {}), 1);
    EXPECT_THROW(ReadFile(folder / "a"), Error);
}

TEST(ConsoleThreaded, KeepsEveryEntryWhole) {
    LogCapture capture;
    {
        // The threads are joined where this block ends, so the entries are counted after the last
        // one is logged.
        std::vector<std::jthread> threads;
        for (int i = 0; i < 4; ++i) {
            threads.emplace_back([] {
                for (int line = 0; line < 500; ++line) Console::LogWarning("line");
            });
        }
    }
    EXPECT_EQ(std::ranges::count(capture.Take(), "line", &LogEntry::text), 2000);
}

}  // namespace
}  // namespace Testing
