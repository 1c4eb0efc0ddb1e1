#include <deque>
#include <mutex>

#include "platform/base/Statics.h"
#include "second/net/NetworkManager.h"

namespace Zelkin {
namespace {

template <class Event>
struct Queues {
    std::mutex mLockObject;
    std::deque<Event> mEvents, mEventsSocial;

    std::deque<Event>& Of(bool isSocial) { return isSocial ? mEventsSocial : mEvents; }
};

// They live for the whole process, since socket threads may reach them at any time; each application starts empty.
template <class Event>
Queues<Event>& QueuesOf() {
    static auto* const queues = new Queues<Event>;
    return *queues;
}

}  // namespace

void NetworkManager::AddEvent(int code, Ref<ByteBuffer> buffer) {
    auto& queues = QueuesOf<Event>();
    const std::lock_guard lock(queues.mLockObject);
    queues.mEvents.push_back({code, std::move(buffer)});
}

void NetworkManager::AddEventSocial(int code, Ref<ByteBuffer> buffer) {
    auto& queues = QueuesOf<Event>();
    const std::lock_guard lock(queues.mLockObject);
    queues.mEventsSocial.push_back({code, std::move(buffer)});
}

std::optional<NetworkManager::Event> NetworkManager::TakeEvent(bool isSocial) {
    auto& queues = QueuesOf<Event>();
    const std::lock_guard lock(queues.mLockObject);
    std::deque<Event>& events = queues.Of(isSocial);
    if (events.empty()) return std::nullopt;
    Event first = std::move(events.front());
    events.pop_front();
    return first;
}

std::deque<NetworkManager::Event> NetworkManager::TakeEvents(bool isSocial) {
    auto& queues = QueuesOf<Event>();
    const std::lock_guard lock(queues.mLockObject);
    return std::exchange(queues.Of(isSocial), {});
}

void NetworkManager::PutBack(bool isSocial, std::deque<Event> events) {
    auto& queues = QueuesOf<Event>();
    const std::lock_guard lock(queues.mLockObject);
    std::deque<Event>& queue = queues.Of(isSocial);
    events.insert(events.end(), std::make_move_iterator(queue.begin()), std::make_move_iterator(queue.end()));
    queue = std::move(events);
}

const OnReset reset([] {
    auto& queues = QueuesOf<NetworkManager::Event>();
    const std::lock_guard lock(queues.mLockObject);
    queues.mEvents.clear();
    queues.mEventsSocial.clear();
});

}  // namespace Zelkin
