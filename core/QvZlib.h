// Compression of a whole byte array in the zlib format.
#pragma once

#include "core/Platform.h"

namespace Morvane {

class QvZlib {
public:
    static void Describe(Class<QvZlib>& type);

    static Bytes XZlib_Compress(const Bytes& origin);
    // Throws unless the array starts with a complete and sound stream.
    static Bytes XZlib_Decompress(const Bytes& compressed);
};

}  // namespace Morvane
