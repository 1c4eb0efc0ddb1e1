// The exception for everything that a script or a file can get wrong, and the checks that throw it.
#pragma once

#include <fmt/format.h>

#include <cstdint>
#include <stdexcept>

namespace Orvid {

class Error : public std::runtime_error {
public:
    explicit Error(const std::string& message) : std::runtime_error(message) {}

    template <class First, class... Rest>
    Error(fmt::format_string<First, Rest...> format, First&& first, Rest&&... rest)
        : std::runtime_error(fmt::format(format, std::forward<First>(first), std::forward<Rest>(rest)...)) {}
};

// Gives the index back when it lies in [0, size).
size_t CheckIndex(int64_t index, size_t size);

// The element of a vector, array or string at a checked index.
template <class Sequence>
decltype(auto) At(Sequence& sequence, int64_t index) {
    return sequence[CheckIndex(index, sequence.size())];
}

// Gives back a count that is about to be allocated or looped over, when it lies in [0, limit].
size_t CheckCount(int64_t count, size_t limit = size_t{1} << 24);

}  // namespace Orvid
