// The named layers that order drawing before anything else does. A layer's value is its place among them.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace Orvid {

class SortingLayers {
public:
    static constexpr const char* DefaultName = "Default";

    // From back to front. "Default" has the value 0, and is put first when it is not listed.
    static void Define(std::vector<std::string> names);
    // 0 for an unknown name.
    static int ValueOf(std::string_view name);
    static std::string NameOf(int value);
};

}  // namespace Orvid
