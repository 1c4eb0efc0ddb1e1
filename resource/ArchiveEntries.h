// Turning the names in an archive or a manifest into files, safely. For any thread.
#pragma once

#include <stop_token>
#include <string>

#include "core/Platform.h"
#include "platform/assets/ZipArchive.h"

namespace Morvane {

// False for a name that is empty or absolute, or has a ".." section. '\' counts as '/'.
bool StaysInsideFolder(std::string_view name);

// As an extraction reports it: the last two sections, in lower case.
std::string ReportedName(std::string_view entryName);

// How an extraction goes on: it stops when asked to, and before the disk has less room than `keepFree` bytes. The
// room is looked at before the first entry and then after every few writes, of one entry or of many.
struct ExtractionLimits {
    static constexpr uint64_t RoomCheckInterval = 1 << 20;

    std::stop_token stop;
    uint64_t keepFree = 0;
    uint64_t writtenUnchecked = RoomCheckInterval;
};

// False when the file is there and may not be replaced. Throws when reading or writing fails, when an entry holds
// more than its archive declares and when a limit is reached, leaving no part of the file behind.
bool ExtractEntry(const ZipArchive& archive, const std::string& entryName, const std::string& targetPath,
                  bool mayReplace, ExtractionLimits& limits);

}  // namespace Morvane
