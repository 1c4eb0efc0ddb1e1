// What shows a line of text. Controls that name their choice write it through this, whatever label shows it.
#pragma once

#include <string_view>

namespace Orvid::UI {

class TextDisplay {
public:
    virtual void ShowText(std::string_view text) = 0;

protected:
    virtual ~TextDisplay() = default;
};

}  // namespace Orvid::UI
