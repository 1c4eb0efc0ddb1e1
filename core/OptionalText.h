// Text that can be absent, for the members to which nil means something other than the empty text.
#pragma once

#include <optional>
#include <string>

#include "core/Platform.h"

namespace Morvane {

using OptionalText = std::optional<std::string>;

inline const std::string& RequireText(const OptionalText& text) {
    if (!text) throw Error("a text is needed, but there is none");
    return *text;
}

}  // namespace Morvane
