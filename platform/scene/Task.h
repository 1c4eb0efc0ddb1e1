// Tasks: coroutines that belong to a behaviour and take one step at a time in the frame loop.
//
//   Task Pulse::Blink(int times) {          // Take parameters by value: they must outlive the caller.
//       co_await Wait::Seconds(0.5f);
//       co_await request;                   // A Ref to an AsyncOperation.
//       co_await FadeOut();                 // A sub-task, run on the same behaviour.
//   }
//   StartCoroutine(Blink(3));
//
// A task that is a member function of an entity keeps that entity's memory. A lambda's captures are not kept, so a
// lambda that is a task must have none. An error is logged and ends only its own task: a waiting parent goes on.
#pragma once

#include <coroutine>

#include "platform/scene/AsyncOperation.h"

namespace Orvid {

class Behaviour;
class Task;

// What a task waits for. But for the end of the frame, no wait ends in the frame in which it began.
struct Wait {
    static Wait NextFrame() { return {}; }
    static Wait EndOfFrame() { return {.isForEndOfFrame = true}; }
    static Wait Seconds(float seconds);
    static Wait RealSeconds(float seconds);
    static Wait Until(std::function<bool()> condition) { return {.condition = std::move(condition)}; }
    static Wait For(Ref<AsyncOperation> operation);

    bool isForEndOfFrame = false;
    std::function<bool()> condition;
};

// The state of a task, shared by every copy of it.
class Coroutine final : public Entity {
public:
    static void Describe(Class<Coroutine>& type);

    Coroutine(std::coroutine_handle<> body, AnyRef self) : body(body), self(std::move(self)) {}
    ~Coroutine() override;

    const std::string& Name() const { return name; }
    // It returned, failed or was stopped.
    bool IsDone() const { return state == State::Done; }
    // Stops its sub-task too. In the midst of a step, the step is finished first.
    void Stop();

private:
    friend class Behaviour;
    friend class Task;
    friend class World;

    enum class State { Unstarted, Waiting, Stepping, Done };

    static uint64_t NextWaitSerial();

    void Start(Behaviour& newHost, std::string newName);
    void Step();
    void Finish();
    void ResumeIfDue(bool atEndOfFrame, uint64_t round);
    void BeginWait(Wait newWait);
    // False when there is nothing to wait for any more.
    bool BeginWait(const Task& task);

    std::coroutine_handle<> body;
    AnyRef self;
    std::string name;
    Handle<Behaviour> host;
    State state = State::Unstarted;
    bool isStopping = false;

    Wait wait;
    uint64_t waitSerial = 0;
    int waitFrame = 0;
    Ref<Coroutine> subTask;  // One that this task started, and stops with itself.
    std::vector<Handle<Coroutine>> waiters;
};

// A task does nothing until a behaviour starts it or another task awaits it; until then it is a value like any other.
class Task : public Ref<Coroutine> {
public:
    Task() = default;
    Task(std::nullptr_t) {}
    Task(const Ref<Coroutine>& coroutine) : Ref<Coroutine>(coroutine) {}

    static constexpr Type OwnType() { return typeOf<Ref<Coroutine>>; }

    class promise_type {
    public:
        promise_type() = default;
        template <class First, class... Rest>
        explicit promise_type(First& first, Rest&...) {
            if constexpr (std::is_convertible_v<decltype(&first), const Entity*>) self = AnyRef(&first);
        }

        Task get_return_object();
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();

        struct Pause {
            bool mustSuspend;

            bool await_ready() const noexcept { return !mustSuspend; }
            void await_suspend(std::coroutine_handle<>) const noexcept {}
            void await_resume() const noexcept {}
        };
        Pause await_transform(Wait wait);
        Pause await_transform(const Task& task) { return {coroutine->BeginWait(task)}; }
        template <std::derived_from<AsyncOperation> Operation>
        Pause await_transform(const Ref<Operation>& operation) {
            return await_transform(Wait::For(operation));
        }

    private:
        AnyRef self;
        Coroutine* coroutine = nullptr;
    };
};

}  // namespace Orvid
