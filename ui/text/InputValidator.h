// The base of a rule for typed characters that the input field's own validations cannot express.
#pragma once

#include "platform/assets/Asset.h"

namespace Morvane {

class InputValidator : public Orvid::Asset {
public:
    // Puts the character into the text itself and moves the position past it. Gives 0 when it refuses the character.
    virtual char16_t Validate(std::u16string& text, int& position, char16_t character) = 0;
};

}  // namespace Morvane
