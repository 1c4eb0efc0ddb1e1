#include "platform/device/ProcessMemory.h"

#include <malloc.h>

namespace Orvid {

ProcessMemory ProcessMemory::Measure() {
    const struct mallinfo2 heap = mallinfo2();
    // Large blocks are mapped one by one, and counted apart from the rest.
    return {.allocated = heap.uordblks + heap.hblkhd, .unused = heap.fordblks};
}

}  // namespace Orvid
