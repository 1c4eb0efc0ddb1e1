// The language that the user's system is set to.
#pragma once

#include <string>

namespace Orvid {

// Its English name, such as "German"; Chinese is "ChineseSimplified" or "ChineseTraditional". "English" when the
// system names none.
std::string SystemLanguage();

}  // namespace Orvid
