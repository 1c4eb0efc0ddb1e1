#include "resource/QvDataJson.h"

#include "core/QvFileUtil.h"
#include "platform/types/Class.h"
#include "resource/QvDataFile.h"
#include "resource/QvResourceUtil.h"

namespace Morvane {
namespace {

template <class Map>
typename Map::mapped_type FindIn(const Map& map, const std::string& key) {
    const auto found = map.find(key);
    return found == map.end() ? nullptr : found->second;
}

}  // namespace

ORVID_CLASS(QvDataJson, "Morvane.QvDataJson");

void QvDataJson::Describe(Class<QvDataJson>& type) {
    type.StaticMethod("Clear", &Clear)
        .StaticMethod("SaveToFile", &SaveToFile)
        .StaticMethod("LoadFromString", &LoadFromString)
        .StaticMethod("IsZipExist", &IsZipExist)
        .StaticMethod("IsFileExist", &IsFileExist)
        .StaticMethod("IsFileDataMatch", &IsFileDataMatch)
        .StaticMethod("IsResExist", &IsResExist)
        .StaticMethod("IsBundleExist", &IsBundleExist)
        .StaticMethod("GetFileInfo", &GetFileInfo)
        .StaticMethod("LoadExtractString", &LoadExtractString)
        .StaticMethod("SetExtractFileInfo", &SetExtractFileInfo)
        .StaticMethod("IsFileExtractSize", &IsFileExtractSize)
        .StaticMethod("GetSubPathFileInfos", &GetSubPathFileInfos)
        .StaticMethod("IsLocalFileExist", &IsLocalFileExist)
        .StaticMethod("IsLocalResExist", &IsLocalResExist)
        .StaticMethod("IsLocalBundleExist", &IsLocalBundleExist)
        .StaticField("isLoad", &isLoad)
        .StaticField("jsonStr", &jsonStr)
        .StaticField("appVer", &appVer)
        .StaticField("resVer", &resVer)
        .StaticField("resKey", &resKey)
        .StaticField("resTime", &resTime)
        .StaticField("restart", &restart)
        .StaticField("fileCount", &fileCount)
        .StaticField("firstCount", &firstCount)
        .StaticField("dataTotalSize", &dataTotalSize)
        .StaticField("partId", &partId)
        .StaticField("partValue", &partValue)
        .StaticField("targetValue", &targetValue)
        .StaticField("updateType", &updateType)
        .StaticField("zips", &zips)
        .StaticField("zipMap", &zipMap)
        .StaticField("files", &files)
        .StaticField("fileMap", &fileMap)
        .StaticField("extracts", &extracts)
        .StaticField("localFileMap", &localFileMap)
        .StaticField("localFilePathMap", &localFilePathMap);
}

void QvDataJson::Clear() {
    isLoad = false;
    TakeContentOf(QvDataJsonInfo());
}

void QvDataJson::LoadFromString(const std::string& str) {
    jsonStr = str;
    const Ref<QvDataJsonInfo> info = QvDataJsonInfo::Parse(str);
    isLoad = false;
    TakeContentOf(*info);
    resKey = info->resKey;
    isLoad = true;
}

void QvDataJson::TakeContentOf(const QvDataJsonInfo& info) {
    appVer = info.appVer;
    resVer = info.resVer;
    resTime = info.resTime;
    restart = info.restart;
    fileCount = info.fileCount;
    firstCount = info.firstCount;
    dataTotalSize = info.dataTotalSize;
    partId = info.partId;
    partValue = info.partValue;
    targetValue = info.targetValue;
    updateType = info.updateType;
    zips = info.zips;
    files = info.files;
    extracts = info.extracts;

    zipMap.clear();
    fileMap.clear();
    for (const Ref<QvDataJsonZipInfo>& zip : zips) zipMap[zip->name] = zip;
    for (const FileInfo& file : files) fileMap[file->name] = file;
}

void QvDataJson::SaveToFile(const std::string& filepath) {
    const Ref<QvDataJsonInfo> info = New<QvDataJsonInfo>();
    info->appVer = appVer.value_or("");
    info->resVer = resVer.value_or("");
    info->resKey = resKey.value_or("");
    info->resTime = resTime.value_or("");
    info->restart = restart;
    info->fileCount = fileCount;
    info->firstCount = firstCount;
    info->dataTotalSize = dataTotalSize;
    info->partId = partId;
    info->partValue = partValue;
    info->targetValue = targetValue;
    info->updateType = updateType;
    info->zips = zips;
    info->files = files;
    info->extracts = extracts;
    QvFileUtil::FileWriteText(filepath, info->ToJson(), false);
}

bool QvDataJson::IsFileDataMatch(const std::string& dataName, const std::string& dataHash, const std::string& dataMd5) {
    const FileInfo file = GetFileInfo(dataName);
    return file && ((!dataHash.empty() && dataHash == file->hash) || (!dataMd5.empty() && dataMd5 == file->data));
}

bool QvDataJson::IsResExist(const std::string& resName) {
    return IsBundleExist(QvResourceUtil::FormatBundleNameByPath(resName, true));
}

bool QvDataJson::IsBundleExist(const std::string& bundleName) {
    return IsFileExist(QvDataFile::BundleName2DataName(bundleName));
}

QvDataJson::FileInfo QvDataJson::GetFileInfo(const std::string& dataName) {
    return FindIn(fileMap, dataName);
}

void QvDataJson::LoadExtractString(const std::string& localStr) {
    localFileMap.clear();
    localFilePathMap.clear();
    if (localStr.empty()) return;
    const Ref<QvDataJsonInfo> info = QvDataJsonInfo::Parse(localStr);
    for (const FileInfo& file : info->files) AddLocalFile(file);
}

void QvDataJson::AddLocalFile(const FileInfo& file) {
    localFileMap[file->name] = file;
    Array<FileInfo>& siblings = localFilePathMap[QvFileUtil::PathGetFirstDirSection(file->name)];
    if (!siblings) siblings = NewArray<FileInfo>();
    siblings->push_back(file);
}

QvDataJson::FileInfo QvDataJson::SetExtractFileInfo(const std::string& name, const std::string& hash, int size,
                                                    const std::string& data, const std::string& lang, int partId,
                                                    int partValue, int groupId) {
    FileInfo file = FindIn(localFileMap, name);
    if (!file) {
        file = New<QvDataJsonFileInfo>();
        file->name = name;
        AddLocalFile(file);
    }
    file->hash = hash;
    file->size = size;
    file->data = data;
    file->lang = lang;
    file->partId = partId;
    file->partValue = partValue;
    file->groupId = groupId;
    return file;
}

bool QvDataJson::IsFileExtractSize(const std::string& dataName, int size) {
    const FileInfo file = FindIn(localFileMap, dataName);
    return !file || file->size == size;
}

Array<QvDataJson::FileInfo> QvDataJson::GetSubPathFileInfos(const std::string& pathTitle) {
    return FindIn(localFilePathMap, pathTitle);
}

bool QvDataJson::IsLocalResExist(const std::string& resName) {
    return IsLocalBundleExist(QvResourceUtil::FormatBundleNameByPath(resName, true));
}

bool QvDataJson::IsLocalBundleExist(const std::string& bundleName) {
    return IsLocalFileExist(QvDataFile::BundleName2DataName(bundleName));
}

}  // namespace Morvane
