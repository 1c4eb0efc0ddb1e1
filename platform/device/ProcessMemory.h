// What the process's allocator holds, in bytes.
#pragma once

#include <cstddef>

namespace Orvid {

struct ProcessMemory {
    static ProcessMemory Measure();

    size_t Reserved() const { return allocated + unused; }

    size_t allocated = 0;
    size_t unused = 0;  // Taken from the system, but not handed out.
};

}  // namespace Orvid
