#include "core/QvMd5.h"

// The digest's own functions, not the EVP interface: its first use starts the library's providers and reads its
// configuration, which costs the client's start-up about 2 ms for one digest of a bundle name.
#define OPENSSL_SUPPRESS_DEPRECATED
#include <openssl/md5.h>

#include <fstream>

#include "core/Hex.h"
#include "platform/base/Files.h"
#include "platform/types/Class.h"

namespace Morvane {
namespace {

class Digest {
public:
    Digest() { MD5_Init(&context); }

    Digest& Add(std::string_view bytes) {
        MD5_Update(&context, bytes.data(), bytes.size());
        return *this;
    }

    Bytes Finish() {
        std::vector<uint8_t> digest(MD5_DIGEST_LENGTH);
        MD5_Final(digest.data(), &context);
        return NewArray(std::move(digest));
    }

private:
    MD5_CTX context;
};

}  // namespace

ORVID_CLASS(QvMd5, "Morvane.QvMd5");

void QvMd5::Describe(Class<QvMd5>& type) {
    type.Constructor<>()
        .StaticMethod("md5FromString", [](const OptionalText& source) { return md5FromString(RequireText(source)); })
        .StaticMethod("md5FromBytes", &md5FromBytes)
        .StaticMethod("md5FromFile", &md5FromFile)
        .StaticMethod("md5FromBytesToBytes", &md5FromBytesToBytes)
        .StaticMethod("md5FromFileToBytes", &md5FromFileToBytes)
        .StaticMethod("md5Format", &md5Format)
        .StaticMethod("md5StringToBytes", &md5StringToBytes)
        .StaticMethod("md5Compare", Overload<const OptionalText&, const OptionalText&>(&md5Compare))
        .StaticMethod("md5Compare", Overload<const Bytes&, const Bytes&>(&md5Compare));
}

std::string QvMd5::md5FromString(std::string_view source) {
    return md5Format(Digest().Add(source).Finish());
}

std::string QvMd5::md5FromBytes(const Bytes& bytes) {
    return md5Format(md5FromBytesToBytes(bytes));
}

Bytes QvMd5::md5FromBytesToBytes(const Bytes& bytes) {
    return Digest().Add(ViewOf(*bytes)).Finish();
}

std::string QvMd5::md5FromFile(std::string_view file) {
    return md5Format(md5FromFileToBytes(file));
}

Bytes QvMd5::md5FromFileToBytes(std::string_view file) {
    if (!IsFile(file)) throw Error("md5file() fail, error:there is no file \"{}\"", file);
    std::ifstream input(std::string(file), std::ios::binary);
    Digest digest;
    for (char block[1 << 16]; input;) {
        input.read(block, sizeof block);
        digest.Add({block, static_cast<size_t>(input.gcount())});
    }
    if (!input.eof()) throw Error("md5file() fail, error:cannot read \"{}\"", file);
    return digest.Finish();
}

std::string QvMd5::md5Format(const Bytes& md5Bytes) {
    return ToHex(ViewOf(*md5Bytes));
}

Bytes QvMd5::md5StringToBytes(std::string_view sMd5) {
    constexpr size_t Digits = 2 * MD5_DIGEST_LENGTH;
    if (sMd5.size() < Digits) throw Error("\"{}\" is shorter than {} digits", sMd5, Digits);
    return NewBytes(FromHex(sMd5.substr(0, Digits)));
}

}  // namespace Morvane
