#include "resource/QvDataFile.h"

#include "core/AppConst.h"
#include "core/AppVariant.h"
#include "core/QvLog.h"
#include "core/QvMd5.h"
#include "platform/assets/AssetLoader.h"
#include "platform/base/Files.h"
#include "platform/base/Text.h"
#include "resource/QvDataJson.h"
#include "resource/QvDataStreams.h"
#include "resource/QvResourceManager.h"

namespace Morvane {
namespace {

size_t CharacterCount(std::string_view name) {
    return ToUtf16(name).size();
}

}  // namespace

bool QvDataFile::IsStreamEncrypt(std::string_view bundleName) {
    return bundleName.find(mStreamEncryptFileKey) != std::string_view::npos;
}

bool QvDataFile::IsVidioFile(std::string_view bundleName) {
    return bundleName.find(mVidioFileKey) != std::string_view::npos;
}

std::string QvDataFile::BundleName2DataName(std::string_view bundleName) {
    const std::string digest = QvMd5::md5FromString(std::string(bundleName).append(DataDisguise::NameSalt));
    return (IsOffsetForm(bundleName) ? digest.substr(0, 1) : std::string(QuickFolder)) + "/" + digest;
}

uint8_t QvDataFile::BundleName2EncryptKey(std::string_view bundleName) {
    size_t sum = CharacterCount(bundleName);
    if (bundleName.size() > DataDisguise::KeyBytePositions.back()) {
        for (const size_t position : DataDisguise::KeyBytePositions) sum += static_cast<uint8_t>(bundleName[position]);
    }
    return static_cast<uint8_t>(sum);
}

size_t QvDataFile::GetEncryptOffset(std::string_view bundleName) {
    return OffsetEncryptHeadKey.size() + CharacterCount(bundleName) / DataDisguise::OffsetDivisor;
}

bool QvDataFile::IsBundleInLocal(std::string_view bundleName) {
    const std::string dataName = BundleName2DataName(bundleName);
    const QvResourceManager* manager = QvResourceManager::Instance();
    return (!manager || manager->IsDataExtract(dataName)) && IsFile(AppVariant::AppUpdateDataPath() + dataName);
}

std::string QvDataFile::GetDataLocalPath(std::string_view bundleName) {
    return AppVariant::AppUpdateDataPath() + BundleName2DataName(bundleName);
}

bool QvDataFile::IsBundleInApk(std::string_view bundleName) {
    return QvDataJson::IsFileExist(BundleName2DataName(bundleName));
}

std::string QvDataFile::GetDataApkPath(std::string_view bundleName) {
    return AppVariant::AppDataPath() + BundleName2DataName(bundleName);
}

std::string QvDataFile::GetDataExistsPath(std::string_view bundleName) {
    std::string localPath = GetDataLocalPath(bundleName);
    if (IsFile(localPath)) return localPath;
    return IsBundleInApk(bundleName) ? GetDataApkPath(bundleName) : "";
}

std::string QvDataFile::EncryptByOffset(std::string_view bundleName, std::string_view bundleBytes) {
    std::string data(OffsetEncryptHeadKey);
    data.resize(GetEncryptOffset(bundleName));
    return data.append(bundleBytes);
}

size_t QvDataFile::BuildDataFile(const std::string& bundlePath, const std::string& dataPath) {
    if (!IsFile(bundlePath)) {
        QvLog::LogWarning("file not found | ", bundlePath);
        return 0;
    }
    std::string bytes = ReadFile(bundlePath);
    if (bytes.empty()) {
        QvLog::LogWarning("file size = 0 | ", bundlePath);
        return 0;
    }

    const std::string_view bundleName = FileNameOf(bundlePath);
    if (IsStreamEncrypt(bundleName)) {
        QvDataFileStream::Write(dataPath, BundleName2EncryptKey(bundleName), bytes);
        return bytes.size();
    }
    if (IsOffsetForm(bundleName)) bytes = EncryptByOffset(bundleName, bytes);
    WriteFile(dataPath, bytes);
    return bytes.size();
}

size_t AbAssetUtil::GetAbOffset(std::string_view fileName) {
    size_t offset = _abHeaderLen;
    for (const size_t divisor : DataDisguise::AbOffsetDivisors) offset += CharacterCount(fileName) / divisor;
    return offset;
}

std::string AbAssetUtil::EncodeAbBytes(std::string_view abName, std::string_view srcBytes) {
    const std::string_view fileName = FileNameOf(abName);
    std::string data(_abHeaderBytes);
    for (const char16_t character : ToUtf16(ReplaceAll(fileName, AppConst::BundleExt, ""))) {
        data += static_cast<char>(character ^ DataDisguise::AbNameMask);
    }
    data.resize(GetAbOffset(fileName));
    return data.append(srcBytes);
}

}  // namespace Morvane
