/*
 * Runs coroutines on a probe and records their steps as text with the frame, such as parent@3, so
 * that the notes show both order and timing. Then takes over the task it awaits, which lets a test
 * build chains of waiting parents.
 */
#include "platform/scene/Time.h"
#include "tests/platform/scene/Probe.h"

namespace Testing {
namespace {

using namespace Orvid;

class Tasks : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        host = SceneObject::Create("Host").AddComponent<Probe>();
    }

    void Note(std::string_view what) { notes.push_back(fmt::format("{}@{}", what, Time::FrameCount())); }

    Task After(Wait wait, std::string what) {
        co_await wait;
        Note(what);
    }
    Task Then(Task first, std::string what) {
        co_await first;
        Note(what);
    }
    Task Failing() {
        co_await Wait::NextFrame();
        throw Error("failed");
    }
    Task StoppingItself() {
        // Stopping does not cut the running step short: it goes on to its next co_await and is not
        // resumed.
        host->StopAllCoroutines();
        Note("finished the step");
        co_await Wait::NextFrame();
        Note("went on");
    }
    Task Nested(int depth) {
        if (depth > 0) host->StartCoroutine(Nested(depth - 1));
        if (depth == 0) Note("deepest");
        co_return;
    }

    Handle<Probe> host;
    std::vector<std::string> notes;
};

TEST_F(Tasks, ResumeWhenTheirWaitEndsAndParentsInTheSameFrame) {
    // Only made, not started: its body does not run, so no note comes from it.
    const Task unstarted = After(Wait::NextFrame(), "never");
    host->StartCoroutine(Then(Then(After(Wait::Seconds(3 * Step), "timed"), "parent"), "grandparent"));
    host->StartCoroutine(Then(Failing(), "after failure"));
    host->StartCoroutine(Then(After(Wait::EndOfFrame(), "end"), "after end"));
    host->StartCoroutine(Then(Nested(335), "at once"));
    // Disabling the component leaves its coroutines running, whereas deactivating the object ends
    // them.
    host->SetEnabled(false);
    Frames(5);
    EXPECT_THAT(notes, ElementsAre("deepest@0", "at once@0", "after failure@1", "end@1", "after end@1", "timed@3",
                                   "parent@3", "grandparent@3"));
    EXPECT_THAT(TakeErrors(), ElementsAre("failed"));
}

TEST_F(Tasks, StopOneByOneByNameAndWithTheirObject) {
    host->StartCoroutine(StoppingItself());
    // Stopping the outer task also stops the one it awaits.
    host->StopCoroutine(host->StartCoroutine(Then(After(Wait::NextFrame(), "sub-task"), "parent")));
    host->StartCoroutine(After(Wait::NextFrame(), "named"), "name");
    host->StartCoroutine(After(Wait::NextFrame(), "kept"));
    host->StartCoroutine(After(Wait::Seconds(2 * Step), "deactivated"));
    host->StopCoroutinesNamed("name");
    Frames();
    host->Owner().SetActive(false);
    // On an inactive object a start logs an error and returns a task that is already done, its
    // body not run.
    EXPECT_TRUE(host->StartCoroutine(Nested(0))->IsDone());
    host->Owner().SetActive(true);
    Frames(3);
    EXPECT_THAT(notes, ElementsAre("finished the step@0", "kept@1"));
    EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("not active")));
}

}  // namespace
}  // namespace Testing
