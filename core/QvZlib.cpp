#include "core/QvZlib.h"

#include <zlib.h>

#include "platform/base/ScopeExit.h"
#include "platform/types/Class.h"

namespace Morvane {
namespace {

constexpr size_t BlockSize = 1 << 16;
// A small stream can inflate a thousandfold, so it needs an end before memory has one.
constexpr size_t LargestInflated = size_t{1} << 30;

}  // namespace

ORVID_CLASS(QvZlib, "Morvane.QvZlib");

void QvZlib::Describe(Class<QvZlib>& type) {
    type.Constructor<>()
        .StaticMethod("XZlib_Compress", &XZlib_Compress)
        .StaticMethod("XZlib_Decompress", &XZlib_Decompress);
}

Bytes QvZlib::XZlib_Compress(const Bytes& origin) {
    uLongf size = compressBound(origin->size());
    std::vector<uint8_t> compressed(size);
    const int status = compress2(compressed.data(), &size, origin->data(), origin->size(), Z_BEST_COMPRESSION);
    if (status != Z_OK) throw Error("cannot compress: {}", zError(status));
    compressed.resize(size);
    return NewArray(std::move(compressed));
}

Bytes QvZlib::XZlib_Decompress(const Bytes& compressed) {
    z_stream stream{};
    stream.next_in = compressed->data();
    stream.avail_in = static_cast<uInt>(compressed->size());
    int status = inflateInit(&stream);
    const ScopeExit end([&] { inflateEnd(&stream); });

    std::vector<uint8_t> inflated;
    while (status == Z_OK) {
        inflated.resize(CheckCount(static_cast<int64_t>(stream.total_out + BlockSize), LargestInflated));
        stream.next_out = inflated.data() + stream.total_out;
        stream.avail_out = BlockSize;
        status = inflate(&stream, Z_NO_FLUSH);
    }
    if (status != Z_STREAM_END)
        throw Error("not a valid zlib stream: {}", stream.msg ? stream.msg : "it is incomplete");
    inflated.resize(stream.total_out);
    return NewArray(std::move(inflated));
}

}  // namespace Morvane
