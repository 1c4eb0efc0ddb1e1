// The frames of the game's TCP stream: a signed 32-bit big-endian length, then a body of that many bytes.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "platform/types/Shared.h"

namespace Morvane {

constexpr size_t MESSAGE_LENGTH_SIZE = 4;

using FrameBody = std::vector<uint8_t>;
using Orvid::Bytes;

// Throws for a body whose length the field cannot hold.
std::vector<uint8_t> MakeFrame(std::span<const uint8_t> body);

// Puts bodies together from the pieces in which the stream arrives. Its memory follows the bytes that have come, never
// the length that a frame claims.
class FrameCutter {
public:
    // Consumes bytes from the front, up to the end of the next frame, and gives its body; nothing when the bytes run
    // out first. Throws for a negative length.
    std::optional<FrameBody> Cut(std::span<const uint8_t>& bytes);
    // Makes the body into the array that the frame's reader gets. A large one is watched: once nobody else holds it,
    // its memory takes the next large body of any connection, as touching fresh pages costs a large body more than
    // receiving it does. At most two, of up to 256 MiB each, are watched, for the life of the process.
    Bytes HandOut(FrameBody body);

private:
    bool TakeLength(std::span<const uint8_t>& bytes);
    bool TakeBody(std::span<const uint8_t>& bytes);
    void Grow(size_t room);

    std::array<uint8_t, MESSAGE_LENGTH_SIZE> lengthField{};
    size_t lengthBytesSeen = 0;
    size_t mMessageLen = 0;
    FrameBody body;
};

}  // namespace Morvane
