#include "app/net/Framing.h"

#include <sys/mman.h>

#include <cstring>
#include <mutex>

#include "core/QvEndianConvert.h"

namespace Morvane {
namespace {

// A body's room is at most this many times what has come of it. Long steps keep the copying small.
constexpr size_t GrowthFactor = 8;

std::span<const uint8_t> TakeFront(std::span<const uint8_t>& bytes, size_t most) {
    const std::span<const uint8_t> front = bytes.first(std::min(most, bytes.size()));
    bytes = bytes.subspan(front.size());
    return front;
}

// One of length, length / 8, length / 64..., so that the last step is a whole one too.
size_t RoomFor(size_t needed, size_t length) {
    size_t room = length;
    while (room / GrowthFactor >= needed) room /= GrowthFactor;
    return room;
}

// Touching fresh memory in small pages would cost a large body more than receiving it does.
void PreferHugePages(FrameBody& body) {
    constexpr size_t HugePage = 2 << 20;
    void* start = body.data();
    size_t size = body.capacity();
    if (std::align(HugePage, HugePage, start, size)) madvise(start, size / HugePage * HugePage, MADV_HUGEPAGE);
}

// Below this a body's memory comes back from the heap anyway.
constexpr size_t ReusedRoom = 1 << 20;
// Above this a body's memory goes back to the system with the body: holding that much for the process's life is not
// worth the fresh pages it would spare.
constexpr size_t MostReusedRoom = 256 << 20;
// How many large bodies are watched at most, whichever connections received them. They outlive their connection, so
// that the next one starts on warm memory too; several connections that each keep their latest body share them.
constexpr size_t WatchedBodies = 2;

class WatchedList {
public:
    void Watch(Bytes body) {
        Bytes oldest;  // Let go after the lock.
        const std::scoped_lock locked(lock);
        if (bodies.size() == WatchedBodies) {
            oldest = std::move(bodies.front());
            bodies.erase(bodies.begin());
        }
        bodies.push_back(std::move(body));
    }

    // The memory of a watched body that nobody else holds, of at least this room: the smallest that holds the whole
    // frame if one does, so that no later step outgrows it, and otherwise the smallest. Empty without one.
    FrameBody TakeSpare(size_t room, size_t whole) {
        const std::scoped_lock locked(lock);
        const auto better = [whole](size_t capacity, size_t than) {
            return (capacity >= whole) != (than >= whole) ? capacity >= whole : capacity < than;
        };
        auto best = bodies.end();
        for (auto watched = bodies.begin(); watched != bodies.end(); ++watched) {
            if (!(*watched)->IsHeldOnce() || (*watched)->capacity() < room) continue;
            if (best == bodies.end() || better((*watched)->capacity(), (*best)->capacity())) best = watched;
        }
        if (best == bodies.end()) return {};
        FrameBody spare = std::move(static_cast<FrameBody&>(**best));
        bodies.erase(best);
        spare.clear();
        return spare;
    }

private:
    std::mutex lock;
    std::vector<Bytes> bodies;  // The oldest first.
};

// Never destroyed: the completion thread, which never ends, may still receive while the process exits.
WatchedList& Watched() {
    static WatchedList& watched = *new WatchedList();
    return watched;
}

}  // namespace

std::vector<uint8_t> MakeFrame(std::span<const uint8_t> body) {
    const size_t length = CheckCount(std::ssize(body), std::numeric_limits<int32_t>::max());
    const uint32_t lengthField = QvEndianConvert::ConvertUInt32(static_cast<uint32_t>(length));
    std::vector<uint8_t> frame(MESSAGE_LENGTH_SIZE + length);
    std::memcpy(frame.data(), &lengthField, MESSAGE_LENGTH_SIZE);
    std::ranges::copy(body, frame.begin() + MESSAGE_LENGTH_SIZE);
    return frame;
}

Bytes FrameCutter::HandOut(FrameBody finished) {
    Bytes bytes = NewArray(std::move(finished));
    if (bytes->capacity() >= ReusedRoom && bytes->capacity() <= MostReusedRoom) Watched().Watch(bytes);
    return bytes;
}

void FrameCutter::Grow(size_t room) {
    FrameBody larger = room >= ReusedRoom ? Watched().TakeSpare(room, mMessageLen) : FrameBody();
    if (larger.capacity() < room) {
        larger.reserve(room);
        PreferHugePages(larger);
    }
    larger.assign(body.begin(), body.end());
    body = std::move(larger);
}

std::optional<FrameBody> FrameCutter::Cut(std::span<const uint8_t>& bytes) {
    if (!TakeLength(bytes) || !TakeBody(bytes)) return std::nullopt;
    lengthBytesSeen = 0;
    return std::exchange(body, {});
}

bool FrameCutter::TakeLength(std::span<const uint8_t>& bytes) {
    for (const uint8_t byte : TakeFront(bytes, lengthField.size() - lengthBytesSeen)) {
        lengthField[lengthBytesSeen++] = byte;
    }
    if (lengthBytesSeen < lengthField.size()) return false;
    const int32_t length = QvEndianConvert::ConvertInt32(lengthField, 0);
    if (length < 0) throw Error("a frame has the negative length {}", length);
    mMessageLen = static_cast<size_t>(length);
    return true;
}

bool FrameCutter::TakeBody(std::span<const uint8_t>& bytes) {
    const std::span<const uint8_t> piece = TakeFront(bytes, mMessageLen - body.size());
    const size_t needed = body.size() + piece.size();
    if (needed > body.capacity()) Grow(RoomFor(needed, mMessageLen));
    body.insert(body.end(), piece.begin(), piece.end());
    return needed == mMessageLen;
}

}  // namespace Morvane
