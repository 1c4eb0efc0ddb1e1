// The inner margins of a layout. Scripts hold it by reference, and see the changes of whoever shares it.
#pragma once

#include "platform/types/Entity.h"

namespace Orvid::UI {

struct Padding final : Entity {
    static void Describe(Class<Padding>& type);

    Padding() = default;
    Padding(int left, int right, int top, int bottom) : left(left), right(right), top(top), bottom(bottom) {}

    float Horizontal() const { return static_cast<float>(left) + static_cast<float>(right); }
    float Vertical() const { return static_cast<float>(top) + static_cast<float>(bottom); }
    // Both margins of an axis, and the one at which a layout starts: the left or the top.
    float Along(int axis) const { return axis == 0 ? Horizontal() : Vertical(); }
    float Leading(int axis) const { return static_cast<float>(axis == 0 ? left : top); }

    int left = 0, right = 0, top = 0, bottom = 0;
};

}  // namespace Orvid::UI
