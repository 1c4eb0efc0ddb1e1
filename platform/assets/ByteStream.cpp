#include "platform/assets/ByteStream.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <system_error>

#include "platform/base/Error.h"

namespace Orvid {
namespace {

class FileStream final : public ByteStream {
public:
    FileStream(const std::string& path, uint64_t offset)
        : path(path), offset(offset), descriptor(open(path.c_str(), O_RDONLY | O_CLOEXEC)) {
        if (descriptor < 0) Fail();
        struct stat status {};
        fstat(descriptor, &status);
        size = std::max<uint64_t>(status.st_size, offset) - offset;
    }
    ~FileStream() override { close(descriptor); }

    uint64_t Size() const override { return size; }

    size_t ReadAt(uint64_t position, std::span<char> buffer) override {
        const size_t wanted = std::min<uint64_t>(buffer.size(), size - std::min(position, size));
        size_t done = 0;
        while (done < wanted) {
            const auto start = static_cast<off_t>(offset + position + done);
            const ssize_t count = pread(descriptor, buffer.data() + done, wanted - done, start);
            if (count == 0) break;
            if (count < 0 && errno != EINTR) Fail();
            if (count > 0) done += count;
        }
        return done;
    }

private:
    [[noreturn]] void Fail() const { throw Error("cannot read {}: {}", path, std::generic_category().message(errno)); }

    std::string path;
    uint64_t offset, size = 0;
    int descriptor;
};

class MemoryStream final : public ByteStream {
public:
    explicit MemoryStream(std::string bytes) : bytes(std::move(bytes)) {}

    uint64_t Size() const override { return bytes.size(); }
    size_t ReadAt(uint64_t position, std::span<char> buffer) override {
        return position < bytes.size() ? bytes.copy(buffer.data(), buffer.size(), position) : 0;
    }

private:
    std::string bytes;
};

}  // namespace

std::unique_ptr<ByteStream> ByteStream::OfFile(const std::string& path, uint64_t offset) {
    return std::make_unique<FileStream>(path, offset);
}

std::unique_ptr<ByteStream> ByteStream::OfBytes(std::string bytes) {
    return std::make_unique<MemoryStream>(std::move(bytes));
}

}  // namespace Orvid
