// Containers that are shared by count: every holder, scripts too, sees the same elements, and the reference can be
// empty. A plain std::vector or std::map serves where neither matters.
#pragma once

#include <span>
#include <string_view>
#include <vector>

#include "platform/types/Entity.h"

namespace Orvid {

template <class Container>
struct Shared final : Entity, Container {
    Shared() = default;
    explicit Shared(Container content) : Container(std::move(content)) {}
};

template <class T>
using Array = Ref<Shared<std::vector<T>>>;

template <class T>
Array<T> NewArray(std::vector<T> elements = {}) {
    return New<Shared<std::vector<T>>>(std::move(elements));
}

using Bytes = Array<uint8_t>;

inline Bytes NewBytes(std::string_view content) {
    const auto* first = reinterpret_cast<const uint8_t*>(content.data());
    return NewArray(std::vector<uint8_t>(first, first + content.size()));
}

inline std::string_view ViewOf(std::span<const uint8_t> bytes) {
    return {reinterpret_cast<const char*>(bytes.data()), bytes.size()};
}

}  // namespace Orvid
