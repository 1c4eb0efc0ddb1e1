// Setters that store a value only when it differs, and say whether it did, so that a control can skip what follows a
// change.
#pragma once

#include <cmath>

#include "platform/base/Color.h"
#include "platform/ui/UIBehaviour.h"

namespace Morvane {

class SetPropertyUtility {
public:
    // Exactly, channel by channel: a colour with a NaN always differs.
    static bool SetColor(Orvid::Color& current, Orvid::Color value) {
        if (current.IsExactly(value)) return false;
        current = value;
        return true;
    }

    // NaN equals NaN, and 0 equals -0.
    template <class T>
    static bool SetStruct(T& current, const std::type_identity_t<T>& value) {
        if constexpr (std::is_floating_point_v<T>) {
            if (std::isnan(current) && std::isnan(value)) return false;
        }
        return Orvid::UI::Change(current, value);
    }

    // For a Ref or a Handle. One whose entity was destroyed counts as empty.
    template <class Reference>
    static bool SetClass(Reference& current, const std::type_identity_t<Reference>& value) {
        return Orvid::UI::Change(current, value);
    }
};

// The same, under the name by which the scroll bar knows it.
using USetPropertyUtility = SetPropertyUtility;

}  // namespace Morvane
