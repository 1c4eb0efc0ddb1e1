#include "tests/support/EngineTest.h"
#include "ui/effects/QvTweenUtil.h"

namespace Testing {
namespace {

using Orvid::LogLevel;

class ScriptTweens : public EngineTest {
protected:
    ScriptTweens() { settings.step = 0.25; }

    // The values that `note` gets in a second and a half.
    std::string Played(const std::string& build) {
        RunLua(R"(
            Util, values = Morvane.QvTweenUtil, {}
            function note(value) values[#values + 1] = string.format("%.4g", value) end
            sequence = Tween.Tweens.NewSequence()
        )" + build);
        Frames(6);
        return RunLua<std::string>("return table.concat(values, ' ')");
    }
};

TEST_F(ScriptTweens, GiveTheirValuesByEaseOrCurve) {
    const std::pair<const char*, const char*> cases[] = {
        {"Util.To(sequence, 4, 0, 1, note, nil)", "3 2 1 0"},
        {"Util.To(sequence, 0, 16, 1, note, Tween.Ease.InQuad)", "1 4 9 16"},
        {"Util.To(sequence, 0, 4, 1, note, {1, 2, 3})", "1 2 3 4"},
        {"Util.To(sequence, 0, 32, 1, note, {0,0,0,0,0,0, 1,1,0,0,0,0, 7})", "5 16 27 32"},
        {"Util.To(sequence, 0, 32, 1, note, Orvid.Curve.EaseInOut(0, 0, 1, 1))", "5 16 27 32"},
        {"Util.NumberTo(0, 16, 1, note)", "7 12 15 16"},
        {"Util.Nest(sequence, 0.75, note, nil)", "0.25 0.5 0.75"},
        {"Util.Curve(sequence, {0.25,10,8,8,0,0, 1,16,8,8,0,0}, note)", "12 14 16"},
        {"note(Util.CurveTime(nil)) note(Util.CurveTime({0,0,0,0,0,0, 2.5,1,0,0,0,0}))", "1 2.5"},
    };
    for (const auto& [build, values] : cases) EXPECT_EQ(Played(build), values) << build;
}

TEST_F(ScriptTweens, ACurveGivesBackTheSixNumbersOfEachKey) {
    using Morvane::QvTweenUtil;
    const std::vector<float> numbers = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11};
    EXPECT_EQ(QvTweenUtil::CurveToArray(QvTweenUtil::ArrayToCurve(numbers)), numbers);
}

TEST_F(ScriptTweens, BadCurveDataRaisesAndStartsNothing) {
    EXPECT_EQ(Played(R"(
        for _, data in ipairs({{}, {"a"}, {true}, {{1}}, {print}, 5}) do
            raises("expected a curve", Util.To, sequence, 0, 1, 1, note, data)
        end
        raises("no keys", Util.CurveTime, Orvid.Curve())
        raises("no keys", Util.Curve, sequence, Orvid.Curve(), note)
    )"),
              "");
    EXPECT_THAT(TakeErrors(), ElementsAre("not support lua table type = function"));
}

TEST_F(ScriptTweens, AnErrorIsAWarningExceptInNest) {
    EXPECT_EQ(Played("Util.To(sequence, 0, 2, 0.5, function(v) note(v) error('oops') end, nil)"), "1 2");
    EXPECT_THAT(TakeLog(LogLevel::Warning), testing::Each(testing::ContainsRegex("^Tween call back error =.*oops")));
    EXPECT_EQ(Played("Util.Nest(sequence, 1, function(v) note(v) error('oops') end, nil)"), "0.25");
    EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("oops")));
}

}  // namespace
}  // namespace Testing
