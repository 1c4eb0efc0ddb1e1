// A small pool of worker threads that draw fog shapes. The main thread queues work and asks each frame whether it
// has all finished; it never waits for the workers, which poll the queue every millisecond. Taking work and marking
// its worker busy happen under one lock, so `hasAllFinished` is never true while an action is between the two.
//
// Destroying the pool stops every worker and joins its thread, after the action in hand has finished.
#pragma once

#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace Quilm {

enum class FogOfWarThreadState { Running = 0, Stopping = 1, Stopped = 2 };

class FogOfWarThreadPool;

class FogOfWarThread {
public:
    using Action = std::function<void()>;

    // Starts the thread at once, with the action in hand when one is given.
    explicit FogOfWarThread(FogOfWarThreadPool& pool, Action first = {});
    FogOfWarThread(const FogOfWarThread&) = delete;
    FogOfWarThread& operator=(const FogOfWarThread&) = delete;
    // Stops and joins.
    ~FogOfWarThread();

    // A worker that is still busy logs an error and drops the new action.
    void Run(Action newaction);
    // Running becomes Stopping; other states stay.
    void Stop();
    bool isWaiting() const;
    FogOfWarThreadState state() const { return _state.load(std::memory_order_acquire); }

private:
    friend class FogOfWarThreadPool;

    void Loop();

    FogOfWarThreadPool& threadPool;
    std::atomic<FogOfWarThreadState> _state{FogOfWarThreadState::Running};
    // Guarded by the pool's lock.
    Action action;
    std::thread _thread;
};

class FogOfWarThreadPool {
public:
    using Action = FogOfWarThread::Action;
    static constexpr int sleepTime = 1;

    FogOfWarThreadPool() = default;
    FogOfWarThreadPool(const FogOfWarThreadPool&) = delete;
    FogOfWarThreadPool& operator=(const FogOfWarThreadPool&) = delete;
    ~FogOfWarThreadPool();

    // A new worker takes the action while there are fewer than `maxThreads`; otherwise it is queued.
    void Run(Action action);
    // Hands the worker the newest queued action, marking it busy; false when the queue is empty.
    bool RequestNewAction(FogOfWarThread& thread);
    bool hasAllFinished() const;
    // With more workers than wanted: forgets the stopped ones, then asks those beyond `maxThreads` to stop.
    void Clean();
    void StopAllThreads();
    // Blocks in steps of `sleepTime` until the queue is empty and no worker is busy.
    void WaitUntilFinished() const;
    void RemoveStoppedThreads();

    int ThreadCount() const { return static_cast<int>(_threads.size()); }
    FogOfWarThread& Thread(int index) const { return *_threads.at(index); }

    int maxThreads = 2;

private:
    friend class FogOfWarThread;

    // Under the queue's lock.
    bool TakeNewest(FogOfWarThread& thread);

    mutable std::mutex queueLock;
    std::vector<Action> _actionQueue;
    // Changed by the main thread only.
    std::vector<std::unique_ptr<FogOfWarThread>> _threads;
};

}  // namespace Quilm
