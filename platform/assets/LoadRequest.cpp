/*
 * Runs the file reading of requests on one background thread and their finishing on the main
 * thread. Begin lists a request and queues its reading, whose outcome arrives in a future.
 * AdvanceAll polls that future in the frame loop and then calls Finish until it gives true. The
 * list holds a reference to each request, so the fields that its reading fills stay alive until it
 * is done.
 */
#include "platform/assets/LoadRequest.h"

#include <condition_variable>
#include <deque>
#include <thread>

#include "platform/base/Console.h"
#include "platform/base/Error.h"
#include "platform/base/Statics.h"
#include "platform/scene/Engine.h"

namespace Orvid {
namespace {

// A failure crosses to the main thread as text: the thread sanitizer cannot see how an exception is shared.
using Failure = std::optional<std::string>;

Failure Attempt(const std::function<void()>& read) {
    try {
        read();
        return std::nullopt;
    } catch (const std::exception& error) {
        return error.what();
    }
}

class Reader {
public:
    std::future<Failure> Post(std::function<void()> read) {
        const std::scoped_lock lock(mutex);
        if (!thread.joinable()) thread = std::jthread([this](const std::stop_token& stop) { Run(stop); });
        // The notice may come before the push: the lock is held until the return, so the woken
        // thread cannot test the queue earlier.
        wakeUp.notify_one();
        return jobs.emplace_back([read = std::move(read)] { return Attempt(read); }).get_future();
    }

private:
    void Run(const std::stop_token& stop) {
        std::unique_lock lock(mutex);
        // After a stop the wait still gives true when jobs are left; the second test leaves those
        // unread.
        while (wakeUp.wait(lock, stop, [this] { return !jobs.empty(); }) && !stop.stop_requested()) {
            std::packaged_task<Failure()> job = std::move(jobs.front());
            jobs.pop_front();
            lock.unlock();
            job();
            lock.lock();
        }
    }

    std::mutex mutex;
    std::condition_variable_any wakeUp;
    std::deque<std::packaged_task<Failure()>> jobs;
    std::jthread thread;
};

struct Pending {
    std::vector<Ref<LoadRequest>> requests;
    Reader reader;  // Last, so that its thread has ended before the requests go.
};

const FrameStep step(Phase::Requests, LoadRequest::AdvanceAll);

}  // namespace

void LoadRequest::AdvanceAll() {
    std::vector<Ref<LoadRequest>>& requests = Global<Pending>().requests;
    // A copy, because finishing a request may begin another, which would grow the list during the
    // loop.
    for (const Ref<LoadRequest>& request : std::vector(requests)) {
        // Stays true when Advance throws, so a failed request completes and is not tried again.
        bool isFinished = true;
        Guarded([&] { isFinished = request->Advance(); });
        if (isFinished) request->Complete();
    }
    std::erase_if(requests, [](const Ref<LoadRequest>& request) { return request->IsDone(); });
}

void LoadRequest::Begin(std::function<void()> read) {
    Pending& pending = Global<Pending>();
    pending.requests.emplace_back(this);
    if (read) reading = pending.reader.Post(std::move(read));
}

void LoadRequest::FinishNow() {
    if (IsDone()) return;
    bool isFinished = true;
    Guarded([&] {
        if (reading.valid()) reading.wait();
        isFinished = Advance();
    });
    if (isFinished) Complete();
}

bool LoadRequest::Advance() {
    if (reading.valid()) {
        const bool waits = Engine::Settings().step > 0;
        if (!waits && reading.wait_for(std::chrono::seconds(0)) != std::future_status::ready) return false;
        // On a stepped clock this call blocks. It also empties the future, so later frames go
        // straight to Finish.
        if (const Failure failure = reading.get()) throw Error(*failure);
    }
    return Finish();
}

}  // namespace Orvid
