// Paths as text.
#include <unicode/coll.h>

#include "core/QvFileUtil.h"
#include "core/QvString.h"
#include "platform/base/Text.h"

namespace Morvane {
namespace {

constexpr size_t Nowhere = std::string_view::npos;

std::unique_ptr<icu::Collator> MakeCollator() {
    UErrorCode status = U_ZERO_ERROR;
    return std::unique_ptr<icu::Collator>(icu::Collator::createInstance(icu::Locale::getRoot(), status));
}

}  // namespace

std::string QvFileUtil::PathAddDirSeparator(std::string_view path) {
    return std::string(path) + (PathHavDirSeparator(path) ? "" : "/");
}

std::string QvFileUtil::PathDelDirSeparator(std::string_view path) {
    if (PathHavDirSeparator(path)) path.remove_suffix(1);
    return std::string(path);
}

std::string QvFileUtil::PathConcat(std::string_view path, std::string_view next) {
    return PathAddDirSeparator(path).append(next);
}

std::string QvFileUtil::PathTurnBackslashes(std::string_view path) {
    return ReplaceAll(path, "\\", "/");
}

std::string QvFileUtil::PathDelLastDirSection(std::string_view path) {
    const std::string plain = PathDelDirSeparator(PathTurnBackslashes(path));
    const size_t last = plain.rfind('/');
    return last == Nowhere ? plain : plain.substr(0, last + 1);
}

std::string QvFileUtil::PathGetFirstDirSection(std::string_view path) {
    std::string plain = PathTurnBackslashes(path);
    plain.erase(0, plain.find_first_not_of('/'));
    return plain.substr(0, plain.find('/'));
}

std::string QvFileUtil::PathGetLastDirSection(std::string_view path) {
    const std::string plain = PathDelDirSeparator(PathTurnBackslashes(path));
    const size_t last = plain.rfind('/');
    return last == Nowhere ? plain : plain.substr(last + 1);
}

void QvFileUtil::PathToFolderAndFile(std::string_view fullPath, std::string& bundlePath, std::string& assetPath) {
    const std::string whole(fullPath);  // It may view one of the outputs.
    const size_t last = whole.rfind('/');
    const size_t cut = last == Nowhere || last == 0 ? 0 : last + 1;
    bundlePath = whole.substr(0, cut);
    assetPath = whole.substr(cut);
}

std::string QvFileUtil::PathGetExtension(std::string_view path) {
    const std::string name = PathGetLastDirSection(path);
    const size_t dot = name.rfind('.');
    return dot == Nowhere ? "" : name.substr(dot);
}

std::string QvFileUtil::PathGetTitle(std::string_view path) {
    return QvString::StringDelLastSection(PathGetLastDirSection(path), ".");
}

int QvFileUtil::SortStringName(std::string_view s1, std::string_view s2) {
    static const std::unique_ptr<icu::Collator> collator = MakeCollator();
    UErrorCode status = U_ZERO_ERROR;
    return Require(collator.get()).compareUTF8(s1, s2, status);
}

int QvFileUtil::SortStringLength(std::string_view s1, std::string_view s2) {
    const size_t first = ToUtf16(s1).size(), second = ToUtf16(s2).size();
    return (first < second) - (first > second);
}

}  // namespace Morvane
