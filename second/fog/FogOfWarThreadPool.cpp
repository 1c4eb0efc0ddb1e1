/*
 * Runs actions on worker threads that poll a shared queue and nap when it is empty. A worker's
 * `action` slot doubles as its busy flag: workers take from the queue, empty their slot and are
 * checked for being finished under the pool's one lock, while the action itself runs outside it.
 * Stopping takes two steps: `Stop` only asks, and the worker reports Stopped itself as it leaves
 * its loop.
 */
#include "second/fog/FogOfWarThreadPool.h"

#include <chrono>
#include <exception>

#include "platform/base/Console.h"

namespace Quilm {

namespace {

void Nap() {
    std::this_thread::sleep_for(std::chrono::milliseconds(FogOfWarThreadPool::sleepTime));
}

// An exception that escaped a thread's function would end the whole process, so it is logged here
// and the worker goes on to its next action.
void RunLogged(const FogOfWarThread::Action& action) {
    try {
        action();
    } catch (const std::exception& error) {
        Orvid::Console::LogError(error.what());
    } catch (...) {
        Orvid::Console::LogError("FogOfWarThread: an action failed with an unknown exception");
    }
}

}  // namespace

// The thread is the last member declared, so the state and the slot are ready before `Loop` reads
// them, and the first action needs no lock.
FogOfWarThread::FogOfWarThread(FogOfWarThreadPool& pool, Action first)
    : threadPool(pool), action(std::move(first)), _thread([this] { Loop(); }) {}

FogOfWarThread::~FogOfWarThread() {
    Stop();
    if (_thread.joinable()) _thread.join();
}

void FogOfWarThread::Run(Action newaction) {
    std::lock_guard lock(threadPool.queueLock);
    if (action) {
        Orvid::Console::LogError("FogOfWarThread is trying to start process before another ends!");
        return;
    }
    action = std::move(newaction);
}

void FogOfWarThread::Stop() {
    // Succeeds only from Running. A plain store could turn Stopped back into Stopping, and
    // `RemoveStoppedThreads` would then never forget the worker.
    auto running = FogOfWarThreadState::Running;
    _state.compare_exchange_strong(running, FogOfWarThreadState::Stopping, std::memory_order_acq_rel);
}

bool FogOfWarThread::isWaiting() const {
    std::lock_guard lock(threadPool.queueLock);
    return !action;
}

void FogOfWarThread::Loop() {
    for (;;) {
        bool holding;
        {
            std::lock_guard lock(threadPool.queueLock);
            // A stopping worker still runs the action in hand, even one handed over before its thread began.
            holding = action || (state() == FogOfWarThreadState::Running && threadPool.TakeNewest(*this));
        }
        if (holding) {
            // Nobody else writes the slot while it holds an action, so it runs outside the lock.
            RunLogged(action);
            std::lock_guard lock(threadPool.queueLock);
            // Emptying the slot marks the worker idle, so it must wait until the action has
            // returned. The loop then looks for more work at once, without a nap.
            action = nullptr;
            continue;
        }
        if (state() != FogOfWarThreadState::Running) break;
        Nap();
    }
    _state.store(FogOfWarThreadState::Stopped, std::memory_order_release);
}

FogOfWarThreadPool::~FogOfWarThreadPool() {
    // All are asked to stop before the first join, so they wind down side by side. Actions still
    // queued are dropped without being run.
    StopAllThreads();
    _threads.clear();
}

void FogOfWarThreadPool::Run(Action action) {
    // Counts workers, idle or not: with `maxThreads` at 2 the first two actions each start a
    // worker and the third is queued, even if both are idle by then.
    if (static_cast<int>(_threads.size()) < maxThreads) {
        _threads.push_back(std::make_unique<FogOfWarThread>(*this, std::move(action)));
        return;
    }
    std::lock_guard lock(queueLock);
    _actionQueue.push_back(std::move(action));
}

bool FogOfWarThreadPool::TakeNewest(FogOfWarThread& thread) {
    if (_actionQueue.empty()) return false;
    // Taken from the back, so the newest action runs first and older ones wait. The caller must
    // hold the lock and pass a worker whose slot is empty, or its action would be overwritten.
    thread.action = std::move(_actionQueue.back());
    _actionQueue.pop_back();
    return true;
}

bool FogOfWarThreadPool::RequestNewAction(FogOfWarThread& thread) {
    std::lock_guard lock(queueLock);
    if (thread.action) return false;
    return TakeNewest(thread);
}

bool FogOfWarThreadPool::hasAllFinished() const {
    std::lock_guard lock(queueLock);
    if (!_actionQueue.empty()) return false;
    for (const auto& thread : _threads) {
        if (thread->action) return false;
    }
    return true;
}

void FogOfWarThreadPool::Clean() {
    auto wanted = static_cast<size_t>(std::max(maxThreads, 0));
    if (_threads.size() <= wanted) return;
    RemoveStoppedThreads();
    // Shrinking takes more than one call. With four workers and `maxThreads` at 2, the first call
    // asks workers 2 and 3 to stop, and a later call erases them once they report Stopped.
    for (size_t i = wanted; i < _threads.size(); ++i) _threads[i]->Stop();
}

void FogOfWarThreadPool::StopAllThreads() {
    for (const auto& thread : _threads) thread->Stop();
}

void FogOfWarThreadPool::WaitUntilFinished() const {
    while (!hasAllFinished()) Nap();
}

void FogOfWarThreadPool::RemoveStoppedThreads() {
    // Erasing a worker joins its thread, which is brief because Stopped is stored as the loop's
    // last step.
    std::erase_if(_threads, [](const auto& thread) { return thread->state() == FogOfWarThreadState::Stopped; });
}

}  // namespace Quilm
