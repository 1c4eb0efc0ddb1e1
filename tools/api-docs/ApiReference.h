// The reference of every class that scripts see, written from the classes' own descriptions: one Markdown page for each
// module, and an index. The same descriptions always give the same bytes.
#pragma once

#include <map>
#include <string>

namespace ApiDocs {

// The pages by their file names.
std::map<std::string, std::string> WriteReference();

}  // namespace ApiDocs
