/*
 * Checks the text that logging, string joining, a stopwatch and the clock functions produce, both
 * from C++ and from Lua. Log entries pile up in the engine until TakeLog or TakeErrors collects
 * them, so the order of the calls is part of what is compared. The time tests set the wall clock
 * and restart the engine before they read a stamp.
 */
#include "core/AppVariant.h"
#include "core/QvLog.h"
#include "core/QvTime.h"
#include "platform/base/ScopeExit.h"
#include "platform/scene/Time.h"
#include "tests/support/EngineTest.h"

namespace Testing {
namespace {

using namespace Morvane;
using namespace std::chrono_literals;

using CoreLog = EngineTest;

// A null pointer, nil and an empty optional add nothing to the entry. An enum value without a
// name, such as QvResMode{9}, appears as its number.
TEST_F(CoreLog, JoinsPartsOfEveryKindIntoOneEntry) {
    const char* absent = nullptr;
    QvLog::Log("a", nullptr, absent, OptionalText(), -3, true, QvResMode::Res, QvResMode{9}, '!', 1.5f);
    QvLog::LogWarning(std::vector{Value(1), Value(2)});
    RunLua(R"(
        Morvane.QvLog.Log("a", nil, 3)
        Morvane.QvLog.LogWarning(1, 2, 3, 4, 5, 6, 7, 8, false)
        Morvane.QvLog.LogError(Morvane.QvLog.QvLOG_TAG_ERROR, Morvane.QvResMode.Data)
        raises("1 to 7", Morvane.QvLog.Log, 1, 2, 3, 4, 5, 6, 7, 8)
    )");
    EXPECT_THAT(TakeLog(LogLevel::Info), ElementsAre("a-3TrueRes9!1.5", "a3"));
    EXPECT_THAT(TakeLog(LogLevel::Warning), ElementsAre("[ 1\n2\n ]", "12345678False"));
    EXPECT_THAT(TakeErrors(), ElementsAre("[_Qv_E] Data"));
}

// The part's ToString starts a second join while the outer one is unfinished. If both wrote to one
// buffer, the "a" already joined could be lost.
TEST(CoreString, CachedJoinSurvivesAPartThatJoinsToo) {
    struct Joining : Entity {
        std::string ToString() const override { return QvString::StringCacheConcat("<", 1, ">"); }
    };
    EXPECT_EQ(QvString::StringCacheConcat("a", Ref<Entity>(New<Joining>()), "b"), "a<1>b");
    EXPECT_EQ(QvString::StringCacheConcat("c"), "c");
}

TEST(CoreString, CutsAndConverts) {
    EXPECT_EQ(QvString::StringDelLastSection("a/b/c", "/"), "a/b");
    EXPECT_EQ(QvString::StringDelLastSection("abc", "/"), "abc");
    // The last two digits are alpha: 0x80 is 128, hence 128 / 255. A text of the wrong length
    // gives the default colour, while a wrong digit throws.
    EXPECT_THAT(QvString::HexStringToColor("FF000080"), IsNear(Color(1, 0, 0, 128 / 255.0f)));
    EXPECT_EQ(QvString::HexStringToColor("#FF0000"), Color());
    EXPECT_EQ(QvString::HexStringToColor("FF0000é"), Color()) << "eight bytes, but seven characters";
    EXPECT_THROW(QvString::HexStringToColor("FF0000G0"), Error);
}

// A nil tip starts the watch and a text stops it and logs the time. Half a millisecond leaves no
// entry. Ranking by the milliseconds part alone would put "even" (0) below "quick" (2).
TEST_F(CoreLog, WatcherRanksByTheWholeTime) {
    for (const auto& [seconds, tips] : {std::pair(0.002, "quick"), {61.234, "slow"}, {2, "even"}, {0.0005, "none"}}) {
        RunLua("Morvane.QvMethodWatcher.WatchMethodTimeUsed('A', nil)");
        Time::Advance(seconds);
        RunLua(fmt::format("Morvane.QvMethodWatcher.WatchMethodTimeUsed('A', '{}')", tips));
    }
    // Destroying "" leaves the records of A in place, so the first print lists all three; nil
    // clears them, and the second print has just the name.
    RunLua(R"(
        local Watcher = Morvane.QvMethodWatcher
        Watcher.DestroyWatcher("")
        Watcher.PrintWatchMsg("A")
        Watcher.DestroyWatcher(nil)
        Watcher.PrintWatchMsg("A")
        raises("a text is needed", Watcher.PrintWatchMsg, nil)
    )");
    EXPECT_THAT(TakeLog(LogLevel::Warning),
                ElementsAre("A | 0m 0s 2ms | quick", "A | 1m 1s 234ms | slow", "A | 0m 2s 0ms | even",
                            "A\n61234ms | slow\n2000ms | even\n2ms | quick\n", "A\n"));
}

class CoreTime : public EngineTest {
protected:
    void StartAt(std::chrono::milliseconds sinceEpoch) {
        settings.wallClock = DateTime::Instant(sinceEpoch);
        Restart();
    }
};

TEST_F(CoreTime, StampsRoundHalvesToEvenAndSecondsKeepTheirFraction) {
    // 2.5 becomes 2 and 1700000001.5 becomes 1700000002. Plain rounding up would fail the first
    // case, and truncation the second.
    StartAt(2500ms);
    EXPECT_EQ(QvTime::GetTimestamp(), 2u);
    StartAt(1'700'000'001'500ms);
    RunLua(R"(
        expect(Morvane.QvTime.GetTimestamp(), 1700000002)
        expect(Morvane.QvUtility.GetTime(), 1700000001500)
        expect(Morvane.QvUtility.GetTimeSeconds(), 1700000001.5)
    )");
    // One second more than an unsigned 32-bit stamp can hold.
    StartAt(std::chrono::seconds(int64_t{1} << 32));
    EXPECT_THROW(QvTime::GetTimestamp(), Error);
}

TEST_F(CoreTime, StampsUseTheOffsetOf1970AndTheClockThatOfToday) {
    const char* own = std::getenv("TZ");
    // The value is copied because setenv may invalidate the pointer that getenv returned.
    const OptionalText ownZone = own ? OptionalText(own) : std::nullopt;
    const ScopeExit restore([&] { ownZone ? setenv("TZ", ownZone->c_str(), 1) : unsetenv("TZ"); });
    setenv("TZ", "Asia/Singapore", 1);  // 7:30 ahead in 1970, and 8:00 since 1982.

    // The stamp is 22:13:20 UTC, so 7:30 ahead gives 05:43:20 and 8:00 ahead gives 06:13:20. The 7
    // milliseconds are printed without leading zeros.
    StartAt(1'700'000'000'007ms);
    RunLua(R"(
        local stamp = Morvane.QvTime.TimestampToLocalDateTime(1700000000)
        expect(table.concat({stamp.Year, stamp.Month, stamp.Day, stamp.Hour, stamp.Minute}, " "), "2023 11 15 5 43")
        expect(Morvane.QvTime.TimestampFormatLocal(1700000000, "yyyy年MM月dd日 HH:mm:ss"), "2023年11月15日 05:43:20")
        expect(Morvane.QvUtility.RandomTime(), "20231115061320")
        expect(Morvane.QvTime.GetTimestampLogFormat(), "06:13:20.7-0")
    )");
    Frames(1000);
    EXPECT_THAT(QvTime::GetTimestampLogFormat(), testing::EndsWith("-1"));
}

}  // namespace
}  // namespace Testing
