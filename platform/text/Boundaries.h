// Where Unicode lets a line end, and what it counts as words.
#pragma once

#include "platform/text/TextInfo.h"

namespace Vexo {

// For each character, whether a line may begin with it.
std::vector<bool> FindLineStarts(const std::vector<CharacterInfo>& characters);
std::vector<CharacterSpan> FindWords(const std::vector<CharacterInfo>& characters);

}  // namespace Vexo
