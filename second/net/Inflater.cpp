/*
 * Wraps zlib for whole buffers in memory. Inflating loops over a small stack chunk and appends
 * what each round yields, reporting failure as text; compressing is a single call that throws on
 * failure.
 */
#include "second/net/Inflater.h"

#include <zlib.h>

#include "platform/base/Error.h"
#include "platform/base/ScopeExit.h"

namespace Zelkin {
namespace {

constexpr size_t ChunkSize = 256;
// A small stream can inflate a thousandfold, so it needs an end before memory has one.
constexpr size_t LargestInflated = size_t{1} << 30;

}  // namespace

std::string Inflate(std::span<const uint8_t> input, DeflateFormat format, std::vector<uint8_t>& inflated) {
    inflated.clear();
    z_stream stream{};
    stream.next_in = const_cast<uint8_t*>(input.data());
    stream.avail_in = static_cast<uInt>(input.size());
    // A negative window size tells zlib to expect bare deflate data without header or trailer.
    const int windowBits = format == DeflateFormat::Raw ? -MAX_WBITS : MAX_WBITS;
    if (inflateInit2(&stream, windowBits) != Z_OK) return "cannot start inflating";
    const Orvid::ScopeExit end([&] { inflateEnd(&stream); });

    std::array<uint8_t, ChunkSize> chunk;
    for (;;) {
        stream.next_out = chunk.data();
        stream.avail_out = chunk.size();
        const int status = inflate(&stream, Z_NO_FLUSH);
        // Appended before the status is looked at, so output made in a failing round is kept.
        inflated.insert(inflated.end(), chunk.data(), stream.next_out);
        if (status == Z_STREAM_END) return {};
        // No progress and no input left means that the stream was cut short.
        if (status == Z_BUF_ERROR && stream.avail_in == 0) return {};
        if (status != Z_OK) return stream.msg ? stream.msg : zError(status);
        if (inflated.size() > LargestInflated) return "the inflated data is too large";
    }
}

std::vector<uint8_t> Compress(std::span<const uint8_t> input) {
    // The bound is the worst case for this input. The call replaces it with the size really used,
    // to which the vector is then cut.
    uLongf size = compressBound(input.size());
    std::vector<uint8_t> compressed(size);
    const int status = compress2(compressed.data(), &size, input.data(), input.size(), Z_DEFAULT_COMPRESSION);
    if (status != Z_OK) throw Orvid::Error("cannot compress: {}", zError(status));
    compressed.resize(size);
    return compressed;
}

}  // namespace Zelkin
