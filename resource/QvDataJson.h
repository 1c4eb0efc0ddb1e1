// The package's manifest of data files, and the local record of those in the update folder. Scripts may change all of
// it.
#pragma once

#include <map>

#include "core/OptionalText.h"
#include "resource/QvDataJsonInfo.h"

namespace Morvane {

class QvDataJson {
public:
    using FileInfo = Ref<QvDataJsonFileInfo>;
    using FileMap = std::map<std::string, FileInfo>;

    static void Describe(Class<QvDataJson>& type);

    // Keeps resKey, jsonStr and the local record.
    static void Clear();
    static void SaveToFile(const std::string& filepath);
    // Throws for a text that is no manifest.
    static void LoadFromString(const std::string& str);

    // While no manifest is loaded, everything exists and nothing matches.
    static bool IsZipExist(const std::string& zipName) { return !isLoad || zipMap.contains(zipName); }
    static bool IsFileExist(const std::string& dataName) { return !isLoad || fileMap.contains(dataName); }
    static bool IsFileDataMatch(const std::string& dataName, const std::string& dataHash, const std::string& dataMd5);
    static bool IsResExist(const std::string& resName);
    static bool IsBundleExist(const std::string& bundleName);
    static FileInfo GetFileInfo(const std::string& dataName);

    // Replaces the local record by the "files" of that manifest text.
    static void LoadExtractString(const std::string& localStr);
    static FileInfo SetExtractFileInfo(const std::string& name, const std::string& hash, int size,
                                       const std::string& data, const std::string& lang, int partId, int partValue,
                                       int groupId);
    // True also for a file that the local record lacks.
    static bool IsFileExtractSize(const std::string& dataName, int size);
    // The local record's entries whose names begin with that folder, or null.
    static Array<FileInfo> GetSubPathFileInfos(const std::string& pathTitle);
    static bool IsLocalFileExist(const std::string& dataName) { return localFileMap.contains(dataName); }
    static bool IsLocalResExist(const std::string& resName);
    static bool IsLocalBundleExist(const std::string& bundleName);

    static inline bool isLoad = false;
    static inline OptionalText jsonStr, appVer, resVer, resKey, resTime;
    static inline int restart = 0, fileCount = 0, firstCount = 0, dataTotalSize = 0;
    static inline int partId = 0, partValue = 0, targetValue = 0, updateType = 0;
    static inline std::vector<Ref<QvDataJsonZipInfo>> zips;
    static inline std::map<std::string, Ref<QvDataJsonZipInfo>> zipMap;
    static inline std::vector<FileInfo> files, extracts;
    static inline FileMap fileMap;

    static inline FileMap localFileMap;
    static inline std::map<std::string, Array<FileInfo>> localFilePathMap;

private:
    static void TakeContentOf(const QvDataJsonInfo& info);
    static void AddLocalFile(const FileInfo& file);
};

}  // namespace Morvane
