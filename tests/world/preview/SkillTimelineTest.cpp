#include "tests/support/EngineTest.h"
#include "world/preview/PlayNum.h"
#include "world/preview/Skill.h"
#include "world/preview/SkillTimeline.h"

namespace Testing {
namespace {

using namespace Morvane;
using testing::FloatEq;
using testing::Pointwise;

EffectAction Step(int type, float delay, int nextPlay = 0, float playTime = 0) {
    EffectAction step;
    step.effType = type;
    step.delayTime = delay;
    step.nextPlay = nextPlay;
    step.playTime = playTime;
    return step;
}

// Plays a skill's timeline by hand, writing down which step ran at which examination.
struct Playing {
    explicit Playing(const Skill& skill) { timeline.Build(skill); }

    // Examines at each of the times; `onRun` may act for a step as the stage would.
    void At(std::initializer_list<float> times) {
        for (const float time : times) {
            timeline.Tick(time, [&](SkillPlayData& entry, float at) {
                log.push_back(fmt::format("{}@{}", entry.effectAction.effType, at));
                if (onRun) onRun(entry, at);
            });
            finishedAt.push_back(timeline.entries.empty() ? false : AllFinished());
        }
    }
    bool AllFinished() const {
        return std::ranges::all_of(timeline.entries, [](const SkillPlayData& entry) { return entry.isFinished; });
    }

    SkillTimeline timeline;
    std::vector<std::string> log;
    std::vector<bool> finishedAt;
    std::function<void(SkillPlayData&, float)> onRun;
};

TEST(SkillTimeline, StepsStartAtTheirDelayInTheAssetsOrderWhateverRunsBefore) {
    auto skill = New<Skill>();
    // The first waits on a child that starts late; the others do not wait for it.
    skill->effectList = {Step(4, 0, 1), Step(5, 0.2f), Step(6, 0.2f), Step(2, 0.1f)};
    skill->group1 = {Step(3, 0)};
    Playing run(*skill);
    run.onRun = [](SkillPlayData& entry, float) {
        if (entry.effectAction.effType == 4) SkillTimeline::RetimeChildren(entry, 0.25f);
    };
    run.At({0, 0.1f, 0.2f, 0.25f, 0.3f, 0.4f});
    EXPECT_THAT(run.log, ElementsAre("4@0", "2@0.1", "5@0.2", "6@0.2", "3@0.25"));
    // The child finishes after its end (0.25 + its play time 0), and the bullet step with it.
    EXPECT_THAT(run.finishedAt, ElementsAre(false, false, false, false, true, true));
}

TEST(SkillTimeline, AStepFinishesAtTheExaminationAtWhichItsLastChildFinishes) {
    auto skill = New<Skill>();
    skill->effectList = {Step(1, 0, 10), Step(7, 0)};
    skill->group10 = {Step(8, 5, 0, 1), Step(9, 0)};
    Playing run(*skill);
    // Children that no bullet re-timed start at the first child pass, whatever their delay, and finish at the next.
    run.At({0, 1, 2});
    EXPECT_THAT(run.log, ElementsAre("1@0", "7@0", "8@1", "9@1"));
    EXPECT_THAT(run.finishedAt, ElementsAre(false, false, true));
}

TEST(SkillTimeline, ABulletsChildrenWaitForItsFlightAndTheirOwnDelayAndLength) {
    auto skill = New<Skill>();
    skill->effectList = {Step(4, 0.5f, 3)};
    skill->group3 = {Step(5, 0.25f, 0, 1)};
    Playing run(*skill);
    run.onRun = [](SkillPlayData& entry, float) {
        if (entry.effectAction.effType == 4) SkillTimeline::RetimeChildren(entry, 2);
    };
    run.At({0.5f, 2.5f, 2.75f, 3.75f, 3.8f, 3.9f});
    EXPECT_THAT(run.log, ElementsAre("4@0.5", "5@2.75"));
    const SkillPlayData& child = run.timeline.entries[0].childList[0];
    EXPECT_FLOAT_EQ(child.startTime, 2.75f);
    EXPECT_FLOAT_EQ(child.endTime, 3.75f);
    // It ends only after 3.75, and its parent with it.
    EXPECT_THAT(run.finishedAt, ElementsAre(false, false, false, false, true, true));
}

TEST(SkillTimeline, ExaminesAtMostFrameFrequencyTimesASecond) {
    auto skill = New<Skill>();
    skill->effectList = {Step(7, 0.05f)};
    SkillTimeline timeline;
    timeline.Build(*skill);
    std::vector<float> ran, examined;
    float time = 0;
    for (int frame = 0; frame < 8; ++frame) {
        time += 0.02f;
        if (timeline.Examine(time, [&](SkillPlayData&, float at) { ran.push_back(at); })) examined.push_back(time);
    }
    // 1/30 s must pass between examinations: a frame of 0.02 s examines every other frame, so the step due at
    // 0.05 runs at 0.08, and the skill counts as finished from the examination after.
    EXPECT_THAT(examined, Pointwise(FloatEq(), {0.04f, 0.08f, 0.12f, 0.16f}));
    EXPECT_THAT(ran, Pointwise(FloatEq(), {0.08f}));
    EXPECT_TRUE(timeline.isSkillFnished);

    timeline.Reset();
    timeline.frameFrequency = 0;
    EXPECT_FALSE(timeline.Examine(100, [](SkillPlayData&, float) { FAIL(); }));
    EXPECT_FALSE(timeline.isSkillFnished);
}

TEST(SkillTimeline, AStepThatReplacesTheTimelineEndsTheExamination) {
    auto first = New<Skill>();
    first->effectList = {Step(2, 0, 1), Step(3, 0)};
    first->group1 = {Step(8, 0), Step(9, 0)};
    auto second = New<Skill>();
    second->effectList = {Step(11, 0), Step(12, 0), Step(11, 1)};
    Playing run(*first);
    const EffectAction* treasure = nullptr;
    run.onRun = [&](SkillPlayData& entry, float) {
        if (entry.effectAction.effType == 8) treasure = run.timeline.Build(*second);
    };
    run.At({0, 0.1f, 0.2f});
    EXPECT_THAT(run.log, ElementsAre("2@0", "3@0", "8@0.1", "11@0.2", "12@0.2"));
    // The last treasure step is the skill's.
    ASSERT_NE(treasure, nullptr);
    EXPECT_EQ(treasure, &second->effectList[2]);
}

class SkillAsset : public EngineTest {};

TEST_F(SkillAsset, ReadsStepsGroupsAndTemplatesWithTheStepDefaults) {
    const Orvid::AssetResolver assets = [&](const std::string& path, const ClassInfo&) -> Ref<Object> {
        if (path != "preview/fx/ball.prefab") return nullptr;
        return Orvid::Ref<Object>(&ReadTemplate({R"({ "name": "Ball" })", path, nullptr}));
    };
    const Ref<Skill> skill = ReadRecord({R"({ "type": "Morvane.Skill", "skillId": 101, "name": "Volley",
        "effectList": [ { "effType": 4, "effectObject": { "asset": "preview/fx/ball.prefab" }, "playNum": "0.1,0.2",
                          "moveSpeed": 50, "effOffsetEnd": [0.5, -1], "nextPlay": 2 } ],
        "group2": [ { "effType": 5, "delayTime": 0.2 } ] })",
                                         "volley.asset", assets})
                                 .As<Skill>();
    ASSERT_TRUE(skill);
    EXPECT_EQ(skill->skillId, 101);
    EXPECT_EQ(skill->name, "Volley");
    ASSERT_EQ(skill->effectList.size(), 1u);
    const EffectAction& step = skill->effectList[0];
    ASSERT_TRUE(step.effectObject);
    EXPECT_EQ(step.effectObject->Name(), "Ball");
    EXPECT_EQ(step.effOffsetEnd, Vector2(0.5f, -1));
    EXPECT_EQ(step.actionReset, -1);
    EXPECT_EQ(step.effOffsetStartType, 1);
    ASSERT_NE(skill->Group(2), nullptr);
    EXPECT_FLOAT_EQ(skill->Group(2)->at(0).delayTime, 0.2f);
    EXPECT_EQ(skill->Group(0), nullptr);
    EXPECT_EQ(skill->Group(11), nullptr);
    EXPECT_THROW(
        ReadRecord({R"({ "type": "Morvane.Skill", "effectList": [ { "effTyp": 4 } ] })", "typo.asset", assets}),
        Orvid::Error);
}

TEST(SkillPlayNum, SplitsNumbersAndEntries) {
    EXPECT_THAT(ParsePlayNumByEffType(""), IsEmpty());
    EXPECT_THAT(ParsePlayNumByEffType("0.1,,0.2"), ElementsAre("0.1", "", "0.2"));
    EXPECT_THAT(ParsePlayNum(""), IsEmpty());
    EXPECT_THAT(ParsePlayNum("0.5=10,bad,1=2=3"), ElementsAre(ElementsAre("0.5", "10"), ElementsAre("1", "2", "3")));
    EXPECT_EQ(PlayNumOrZero("128"), 128);
    EXPECT_EQ(PlayNumOrZero("dark"), 0);
    EXPECT_EQ(PlayNumOrZero(""), 0);
}

TEST(SkillPlayNum, HitsShowOneNumberMoreThanEntriesFromTheTopDown) {
    const struct {
        const char* playNum;
        std::vector<HitNumber> numbers;
    } cases[] = {
        {"", {{1.2f, 0}}},
        {"0.5=10", {{1.2f, 0}, {0, 0.5f}}},
        {"0.2=1,x=2,0.4=3", {{3.6f, 0}, {2.4f, 0.2f}, {1.2f, 0}, {0, 0.4f}}},
    };
    for (const auto& [playNum, numbers] : cases) {
        const std::vector<HitNumber> shown = HitNumbers(playNum);
        ASSERT_EQ(shown.size(), numbers.size()) << playNum;
        for (size_t i = 0; i < shown.size(); ++i) {
            EXPECT_FLOAT_EQ(shown[i].height, numbers[i].height) << playNum << " #" << i;
            EXPECT_FLOAT_EQ(shown[i].delay, numbers[i].delay) << playNum << " #" << i;
        }
    }
}

TEST(SkillPlayNum, BulletsLeaveOneMoreThanTheirDelaysAndFlyTheirDistance) {
    const std::vector<float> delays = BulletDelays({"0.1", "0.2"});
    // Three bullets at the first enemy; a later effect step shows one effect for each delay.
    EXPECT_THAT(StaggeredStarts(delays, delays.size() + 1), Pointwise(FloatEq(), {0.0f, 0.1f, 0.3f}));
    EXPECT_THAT(StaggeredStarts(delays, delays.size()), Pointwise(FloatEq(), {0.0f, 0.1f}));
    EXPECT_THAT(StaggeredStarts({}, 3), Pointwise(FloatEq(), {0.0f, 0.0f, 0.0f}));
    EXPECT_THROW(BulletDelays({"0.1", "soon"}), Orvid::Error);

    EXPECT_FLOAT_EQ(BulletFlightTime(2, 50), 4);
    EXPECT_TRUE(std::isinf(BulletFlightTime(2, 0)));
    EXPECT_EQ(BulletFlightTime(0, 0), 0);
}

}  // namespace
}  // namespace Testing
