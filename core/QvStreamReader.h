// Reads from a byte array, in place. A read past the end throws, but for ReadBytes, ReadChars and ReadToEnd, which give
// what is left.
#pragma once

#include "core/StreamLayers.h"

namespace Morvane {

class QvStreamReader : public Reading<BufferStream> {
public:
    static void Describe(Class<QvStreamReader>& type);

    explicit QvStreamReader(Bytes buffer) : Reading(std::move(buffer)) {}

    Bytes ReadToEnd() override;
    Bytes ReadBytes(int len) override;
    // These two decode UTF-8. A character of two UTF-16 units where only one is wanted is an error.
    char16_t ReadChar() override;
    Array<char16_t> ReadChars(int len) override;
};

}  // namespace Morvane
