/*
 * Both checks turn a signed number into a size_t, or throw an Error with the number and its bound.
 */
#include "platform/base/Error.h"

namespace Orvid {

size_t CheckIndex(int64_t index, size_t size) {
    if (index < 0 || static_cast<size_t>(index) >= size) {
        throw Error("index {} is out of range for a count of {}", index, size);
    }
    return static_cast<size_t>(index);
}

size_t CheckCount(int64_t count, size_t limit) {
    // The limit itself passes, unlike the size in CheckIndex.
    if (count < 0 || static_cast<size_t>(count) > limit) throw Error("count {} is not between 0 and {}", count, limit);
    return static_cast<size_t>(count);
}

}  // namespace Orvid
