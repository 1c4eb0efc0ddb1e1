// The 32 layers that a scene object can be on, and their names. A mask has one bit for each.
#pragma once

#include <string>
#include <string_view>

namespace Orvid {

class Layers {
public:
    static constexpr int Count = 32;
    static constexpr int Default = 0;
    static constexpr int UI = 5;
    static constexpr int EveryLayer = -1;  // As a mask.

    static void Define(int layer, std::string name);
    // -1 for an unknown name.
    static int NameToLayer(std::string_view name);
    static std::string LayerToName(int layer);
    static constexpr bool IsInMask(int layer, int mask) { return (static_cast<unsigned>(mask) >> layer & 1) != 0; }
};

}  // namespace Orvid
