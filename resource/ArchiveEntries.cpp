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

namespace {

void CheckRoom(const std::string& targetPath, ExtractionLimits& limits, uint64_t written) {
    limits.writtenUnchecked += written;
    if (limits.keepFree == 0 || limits.writtenUnchecked < ExtractionLimits::RoomCheckInterval) return;
    limits.writtenUnchecked = 0;
    const uint64_t keepFree = limits.keepFree;
    std::error_code error;
    const std::filesystem::path folder = std::filesystem::path(targetPath).parent_path();
    const std::filesystem::space_info room = std::filesystem::space(folder.empty() ? "." : folder, error);
    if (error) return;  // A folder that is yet to be made: its writing fails of itself if it must.
    if (room.available < keepFree) {
        throw Error("the disk keeps less than {} bytes free, at \"{}\"", keepFree, targetPath);
    }
}

}  // namespace

bool ExtractEntry(const ZipArchive& archive, const std::string& entryName, const std::string& targetPath,
                  bool mayReplace, ExtractionLimits& limits) {
    const auto checkStop = [&] {
        if (limits.stop.stop_requested()) throw Error("it was broken off");
    };
    checkStop();
    if (!mayReplace && IsFile(targetPath)) return false;
    CheckRoom(targetPath, limits, 0);
    WriteFileInPieces(targetPath, [&](const PieceWriter& write) {
        archive.Read(entryName, [&](std::string_view piece) {
            checkStop();
            write(piece);
            CheckRoom(targetPath, limits, piece.size());
        });
    });
    return true;
}

}  // namespace Morvane
