/*
 * Runs coroutines as tasks that advance step by step. Start enters a task with its host and the
 * world and takes its first step; a co_await leads through await_transform to BeginWait, which
 * stores the condition, a serial number and the frame. ResumeIfDue weighs these and calls Step,
 * and Finish destroys the coroutine. The state turns to Stepping or Done before outside code runs,
 * so a call back into the task finds it.
 */
#include "platform/scene/Task.h"

#include "platform/base/Console.h"
#include "platform/base/Error.h"
#include "platform/base/ScopeExit.h"
#include "platform/scene/Time.h"
#include "platform/scene/World.h"
#include "platform/types/Class.h"

namespace Orvid {
namespace {

// A float such as 0.1f lies a little above the sum of the frame times that it stands for.
constexpr double TimeTolerance = 1e-6;

// A first step runs inside the call that starts the task, so each task that starts another takes more of the stack.
constexpr int MaxNestedStarts = 1000;
int nestedStarts = 0;

// The end is fixed when the wait is made: 0.5 seconds from 2.0 end at 2.499999. The negated
// comparison lets a NaN end at the next check.
Wait WaitOnClock(double (*clock)(), float seconds) {
    const double end = clock() + seconds - TimeTolerance;
    return Wait::Until([clock, end] { return !(clock() < end); });
}

void DescribeWait(Class<Wait>& type) {
    type.StaticMethod("NextFrame", &Wait::NextFrame)
        .StaticMethod("EndOfFrame", &Wait::EndOfFrame)
        .StaticMethod("Seconds", &Wait::Seconds)
        .StaticMethod("RealSeconds", &Wait::RealSeconds)
        .StaticMethod("For", &Wait::For);
}

}  // namespace

ORVID_CLASS_WITH(Wait, "Orvid.Wait", DescribeWait);
ORVID_CLASS(Coroutine, "Orvid.Task");

void Coroutine::Describe(Class<Coroutine>& type) {
    type.Property("isDone", &Coroutine::IsDone);
}

Wait Wait::Seconds(float seconds) {
    return WaitOnClock(Time::Now, seconds);
}

Wait Wait::RealSeconds(float seconds) {
    return WaitOnClock(Time::RealtimeSinceStartup, seconds);
}

Wait Wait::For(Ref<AsyncOperation> operation) {
    return Until([operation] { return !operation || operation->IsDone(); });
}

// Finish leaves no body behind, so this one is of a task that never finished. It goes before
// `self`, whose entity it may still use.
Coroutine::~Coroutine() {
    if (body) body.destroy();
}

uint64_t Coroutine::NextWaitSerial() {
    static uint64_t serial = 0;
    return ++serial;
}

void Coroutine::Start(Behaviour& newHost, std::string newName) {
    if (state != State::Unstarted) throw Error("a task can be started only once");
    if (!newHost.CanHostTasks()) {
        Console::LogError(fmt::format("a task cannot be started on {}, which is not active", newHost.ToString()));
        return Finish();
    }
    const ScopeExit leave([] { --nestedStarts; });
    if (++nestedStarts > MaxNestedStarts) throw Error("tasks are nested too deeply");
    host = newHost;
    name = std::move(newName);
    // Entered before the first step, which may already finish the task: Finish can only take out
    // of the host's list what is there.
    newHost.tasks.push_back(Task(this));
    World::Get().tasks.emplace_back(this);
    Step();
}

// A coroutine must not be destroyed while it runs, so a stepping task is only marked, and Step
// finishes it.
void Coroutine::Stop() {
    if (state != State::Stepping) return Finish();
    isStopping = true;
}

// Chains of tasks that wait for one another grow without a limit over the frames, so neither Step nor Finish recurses.
void Coroutine::Step() {
    std::vector<Handle<Coroutine>> released;
    const auto resume = [&](Coroutine& task) {
        const AnyRef held(&task);
        task.state = State::Stepping;
        task.wait = {};
        task.subTask = nullptr;
        task.body.resume();
        task.state = State::Waiting;
        if (task.isStopping) return task.Finish();
        if (!task.body.done()) return;
        released.insert(released.end(), task.waiters.begin(), task.waiters.end());
        task.Finish();
    };
    resume(*this);
    // With A waiting for B and B for C, the return of C releases B, whose return adds A: all in
    // this loop. It goes by index because the vector grows meanwhile.
    for (size_t i = 0; i < released.size(); ++i) {
        if (released[i] && released[i]->state == State::Waiting) resume(*released[i]);
    }
}

void Coroutine::Finish() {
    if (state == State::Done) return;
    const AnyRef held(this);
    state = State::Done;
    if (host) std::erase(host->tasks, held);

    // Collects the chain downwards and stops it from the bottom: above B and C, A stops C first.
    // Each subTask is moved out, so the inner Finish has nothing to walk. A stepping task ends the
    // chain, as it takes its own sub-task along when it finishes.
    std::vector<Ref<Coroutine>> below;
    for (Coroutine* task = this; task->subTask && task->state != State::Stepping; task = below.back().Get()) {
        below.push_back(std::move(task->subTask));
    }
    for (; !below.empty(); below.pop_back()) below.back()->Stop();

    wait = {};
    std::exchange(body, {}).destroy();
    self = {};
}

// Round 41 passes over a wait with serial 42, so a wait begun after a round's number was drawn is
// left for a later one.
void Coroutine::ResumeIfDue(bool atEndOfFrame, uint64_t round) {
    if (state != State::Waiting || wait.isForEndOfFrame != atEndOfFrame || waitSerial > round) return;
    if (!atEndOfFrame && waitFrame == Time::FrameCount()) return;
    bool isDue = true;
    if (!Guarded([&] { isDue = !wait.condition || wait.condition(); })) return Stop();
    // The condition may itself have stopped the task.
    if (isDue && state == State::Waiting) Step();
}

void Coroutine::BeginWait(Wait newWait) {
    wait = std::move(newWait);
    waitSerial = NextWaitSerial();
    waitFrame = Time::FrameCount();
}

// True makes the task suspend, which a stopping one must do for Step to finish it. A task that was
// already started is waited for but does not become the sub-task, so it outlasts a stop of this
// one.
bool Coroutine::BeginWait(const Task& task) {
    if (isStopping) return true;
    if (!task) return false;
    if (task->state == State::Unstarted) {
        subTask = task;
        task->Start(*host, {});
    }
    if (task->IsDone()) return isStopping;
    // One that returns resumes its waiters at once; the condition is for one that is stopped.
    task->waiters.emplace_back(this);
    BeginWait(Wait::Until([awaited = Handle<Coroutine>(task)] { return !awaited || awaited->IsDone(); }));
    return true;
}

Task Task::promise_type::get_return_object() {
    const Ref<Coroutine> made =
        New<Coroutine>(std::coroutine_handle<promise_type>::from_promise(*this), std::move(self));
    // A plain pointer, since the Coroutine owns the frame in which this promise lives.
    coroutine = made.Get();
    return made;
}

void Task::promise_type::unhandled_exception() {
    Guarded([] { throw; });
}

Task::promise_type::Pause Task::promise_type::await_transform(Wait wait) {
    coroutine->BeginWait(std::move(wait));
    return {true};
}

}  // namespace Orvid
