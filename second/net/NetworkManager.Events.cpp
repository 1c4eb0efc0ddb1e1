/*
 * Holds the two event queues, main and social, between the socket threads that add to them and the
 * consumer that empties them. One mutex guards both. An entry carries either a finished buffer or
 * a stretch of the batch's shared byte store, from which a buffer is made when the entry is taken.
 * Consumers take single events or swap out a whole batch, and can put an undelivered rest back in
 * front.
 */
#include <mutex>

#include "platform/base/Statics.h"
#include "second/net/NetworkManager.h"

namespace Zelkin {
namespace {

struct Queues {
    std::mutex mLockObject;
    NetworkManager::Batch mEvents, mEventsSocial;

    NetworkManager::Batch& Of(bool isSocial) { return isSocial ? mEventsSocial : mEvents; }
};

// They live for the whole process, since socket threads may reach them at any time; each application starts empty.
Queues& TheQueues() {
    static auto* const queues = new Queues;
    return *queues;
}

}  // namespace

void NetworkManager::Batch::Add(int code, Ref<ByteBuffer> buffer) {
    entries.push_back({code, std::move(buffer), 0, 0, 0});
}

void NetworkManager::Batch::Add(int code, std::span<const uint8_t> message, size_t position) {
    // The offset is the store's size before the message is added, so this line has to come first.
    // An offset stays right when the store grows and moves, where a pointer would not.
    entries.push_back({code, nullptr, bytes.size(), message.size(), position});
    bytes.insert(bytes.end(), message.begin(), message.end());
}

void NetworkManager::Batch::Append(const Batch& other) {
    // Entries before `first` were already taken and are skipped.
    for (size_t i = other.first; i < other.entries.size(); ++i) {
        const Entry& entry = other.entries[i];
        if (entry.buffer) {
            Add(entry.code, entry.buffer);
        } else {
            Add(entry.code, std::span(other.bytes).subspan(entry.offset, entry.size), entry.position);
        }
    }
}

NetworkManager::Event NetworkManager::Batch::Take() {
    // The batch must not be empty. The entry stays in place, spent, until Clear.
    Entry& entry = entries[first++];
    if (entry.buffer) return {entry.code, std::move(entry.buffer)};
    return {entry.code, ByteBuffer::Received(std::span(bytes).subspan(entry.offset, entry.size), entry.position)};
}

void NetworkManager::Batch::Clear() {
    entries.clear();
    bytes.clear();
    first = 0;
}

void NetworkManager::AddEvent(int code, Ref<ByteBuffer> buffer) {
    Queues& queues = TheQueues();
    const std::lock_guard lock(queues.mLockObject);
    queues.mEvents.Add(code, std::move(buffer));
}

void NetworkManager::AddMessage(int code, std::span<const uint8_t> bytes, size_t position) {
    Queues& queues = TheQueues();
    const std::lock_guard lock(queues.mLockObject);
    queues.mEvents.Add(code, bytes, position);
}

void NetworkManager::AddEventSocial(int code, Ref<ByteBuffer> buffer) {
    Queues& queues = TheQueues();
    const std::lock_guard lock(queues.mLockObject);
    queues.mEventsSocial.Add(code, std::move(buffer));
}

std::optional<NetworkManager::Event> NetworkManager::TakeEvent(bool isSocial) {
    Queues& queues = TheQueues();
    const std::lock_guard lock(queues.mLockObject);
    Batch& events = queues.Of(isSocial);
    if (events.IsEmpty()) return std::nullopt;
    Event first = events.Take();
    // Clearing a drained queue keeps its spent entries and bytes from piling up.
    if (events.IsEmpty()) events.Clear();
    return first;
}

// The batch taken out gives its storage to the queue, which keeps the storage of both in use.
void NetworkManager::TakeEvents(bool isSocial, Batch& into) {
    // Done before locking, so old buffers are released without holding up the socket threads, and
    // the queue receives an empty batch.
    into.Clear();
    Queues& queues = TheQueues();
    const std::lock_guard lock(queues.mLockObject);
    std::swap(queues.Of(isSocial), into);
}

void NetworkManager::PutBack(bool isSocial, const Batch& events) {
    Queues& queues = TheQueues();
    const std::lock_guard lock(queues.mLockObject);
    Batch& queue = queues.Of(isSocial);
    Batch merged;
    // Older events go first: with C left over and D, E queued meanwhile, the queue becomes C, D,
    // E.
    merged.Append(events);
    merged.Append(queue);
    queue = std::move(merged);
}

const OnReset reset([] {
    Queues& queues = TheQueues();
    const std::lock_guard lock(queues.mLockObject);
    queues.mEvents = {};
    queues.mEventsSocial = {};
});

}  // namespace Zelkin
