// MD5 digests, as 32 lower-case hexadecimal digits or as 16 bytes. Safe on any thread.
#pragma once

#include "core/OptionalText.h"

namespace Morvane {

class QvMd5 {
public:
    static void Describe(Class<QvMd5>& type);

    static std::string md5FromString(std::string_view source);
    static std::string md5FromBytes(const Bytes& bytes);
    static Bytes md5FromBytesToBytes(const Bytes& bytes);
    // These two throw for a missing file too.
    static std::string md5FromFile(std::string_view file);
    static Bytes md5FromFileToBytes(std::string_view file);

    // Two digits for each byte of an array of any length.
    static std::string md5Format(const Bytes& md5Bytes);
    // Reads the first 32 digits, of either case.
    static Bytes md5StringToBytes(std::string_view sMd5);
    // An absent array equals nothing, but two absent texts are equal.
    static bool md5Compare(const Bytes& b1, const Bytes& b2) { return b1 && b2 && *b1 == *b2; }
    static bool md5Compare(const OptionalText& b1, const OptionalText& b2) { return b1 == b2; }
};

}  // namespace Morvane
