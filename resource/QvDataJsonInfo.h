// The records of "data.json", the manifest of a package's data files. The host reads only the versions, the two counts,
// and each file's name, size and digests; the rest is carried for the scripts.
#pragma once

#include <vector>

#include "core/Platform.h"

namespace Morvane {

struct QvDataJsonZipInfo final : Entity {
    static void Describe(Class<QvDataJsonZipInfo>& type);

    std::string name, data;
    int size = 0;
    std::string lang;
    int partId = 0, partValue = 0, fileCount = 0;
};

struct QvDataJsonFileInfo final : Entity {
    static void Describe(Class<QvDataJsonFileInfo>& type);

    std::string name;  // The data name.
    std::string data;  // The file's MD5.
    std::string hash;
    int size = 0;
    std::string lang;
    int index = 0, partId = 0, partValue = 0, groupId = 0;
};

// What a package's manifest and an update's begin with.
struct QvDataJsonHeader : Entity {
    static void Describe(Class<QvDataJsonHeader>& type);

    // With every key in the order of the description, and without white space.
    std::string ToJson() const;

    std::string appVer, resVer, resKey, resTime;
    int restart = 0;
    // The progress totals of an extraction, and of Android's quick one.
    int fileCount = 0, firstCount = 0;
    int dataTotalSize = 0;
};

struct QvDataJsonInfo final : QvDataJsonHeader {
    static void Describe(Class<QvDataJsonInfo>& type);

    // A missing key reads as empty or 0. Throws for a text that is no manifest.
    static Ref<QvDataJsonInfo> Parse(std::string_view text);

    int partId = 0, partValue = 0, targetValue = 0, updateType = 0;
    std::vector<Ref<QvDataJsonZipInfo>> zips;
    std::vector<Ref<QvDataJsonFileInfo>> files;
    // What a partial extraction copies.
    std::vector<Ref<QvDataJsonFileInfo>> extracts;
};

struct QvDataJsonFileUpdateInfo final : Entity {
    static void Describe(Class<QvDataJsonFileUpdateInfo>& type);

    std::string file, name, data, hash;
    int size = 0;
};

struct QvDataJsonUpdateInfo final : QvDataJsonHeader {
    static void Describe(Class<QvDataJsonUpdateInfo>& type);

    std::vector<Ref<QvDataJsonFileUpdateInfo>> files;
};

}  // namespace Morvane
