// The system's clipboard. A headless application has one of its own.
#pragma once

#include <string>

namespace Orvid {

class Clipboard {
public:
    static std::string Text();
    static void SetText(const std::string& text);
};

}  // namespace Orvid
