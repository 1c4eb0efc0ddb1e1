#include "resource/ArchiveEntries.h"

#include "core/QvFileUtil.h"
#include "platform/base/Files.h"
#include "platform/base/Text.h"

namespace Morvane {

bool StaysInsideFolder(std::string_view name) {
    const std::vector<std::string> sections = Split(QvFileUtil::PathTurnBackslashes(name), '/');
    const bool isAbsolute = sections.front().empty() || sections.front().ends_with(':');
    return !isAbsolute && name.find('\0') == std::string_view::npos &&
           std::ranges::find(sections, "..") == sections.end();
}

std::string ReportedName(std::string_view entryName) {
    const std::string name = ToLower(QvFileUtil::PathTurnBackslashes(entryName));
    const std::string_view folder = std::string_view(name).substr(0, name.rfind('/'));
    return name.substr(folder.rfind('/') + 1);
}

bool ExtractEntry(const ZipArchive& archive, const std::string& entryName, const std::string& targetPath,
                  bool mayReplace, const std::stop_token& stop) {
    const auto checkStop = [&] {
        if (stop.stop_requested()) throw Error("it was broken off");
    };
    checkStop();
    if (!mayReplace && IsFile(targetPath)) return false;
    WriteFileInPieces(targetPath, [&](const PieceWriter& write) {
        archive.Read(entryName, [&](std::string_view piece) {
            checkStop();
            write(piece);
        });
    });
    return true;
}

}  // namespace Morvane
