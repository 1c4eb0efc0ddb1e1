// Where bundles lie, and reading whole files.
#include "resource/QvResourceUtil.h"
#include "core/QvFileUtil.h"
#include "core/QvLog.h"
#include "core/QvUtility.h"
#include "platform/base/Files.h"
#include "platform/base/Text.h"
#include "platform/web/WebRequest.h"
#include "resource/QvDataFile.h"
#include "resource/QvResourceManager.h"

namespace Morvane {
namespace {

// Tells whether a bundle lies in a local folder or in the application package, and reads whole
// files from either place. The location checks build on IsBundleInLocal, and the dependency
// queries on the manager's manifest. Reads go through LoadBytesFile, which picks a blocking web
// request for package paths and plain file access for the rest; a failed read is logged and gives
// null.
Bytes LoadFromPackage(const std::string& filePath) {
    std::string cause;
    try {
        const Ref<WebRequest> request = WebRequest::Get(filePath);
        request->SendAndWait();
        if (request->IsSuccess()) return request->Data();
        cause = request->ErrorText();
    } catch (const Error& malformed) {
        // A thrown Error ends like a failed request, with one log line and null, so callers have a
        // single failure to handle.
        cause = malformed.what();
    }
    QvLog::LogError("load bytes file failed | ", filePath, " | error=", cause);
    return nullptr;
}

}  // namespace

bool QvResourceUtil::IsBundleInLocal(const std::string& bundleName) {
    // An empty name counts as present, so callers do not report it as lost.
    if (bundleName.empty()) return true;
    // With a bundles root in use, only that folder decides. Otherwise only the Data mode can find
    // a bundle, and other modes answer false.
    if (UsesBundlesRoot()) return IsFile(AppVariant::LocalBundlesRoot() + bundleName);
    return IsResMode(QvResMode::Data) && QvDataFile::IsBundleInLocal(bundleName);
}

bool QvResourceUtil::IsBundleAnyWhere(const std::string& bundleName) {
    return IsBundleInLocal(bundleName) || (IsResMode(QvResMode::Data) && QvDataFile::IsBundleInApk(bundleName));
}

// Always false in the Editor mode, whatever files exist.
bool QvResourceUtil::IsResourceAnyWhere(const std::string& bundlePath) {
    return !IsResMode(QvResMode::Editor) && IsBundleAnyWhere(FormatBundleNameByPath(bundlePath, true));
}

OptionalText QvResourceUtil::FindLostBundle(const std::string& bundleName) {
    const AssetBundleManifest::Names dependencies = QvResourceManager::AllDependencies(bundleName);
    for (const std::string& dependency : *dependencies) {
        // Stops at the first missing dependency in the manifest's order. The bundle itself is not
        // checked, so no value means only that its dependencies are all present.
        if (!IsBundleAnyWhere(dependency)) return dependency;
    }
    return std::nullopt;
}

void QvResourceUtil::OnLostBundleLocation(const std::string& bundleName) {
    if (bundleName.empty()) return;
    if (IsBundleInLocal(bundleName)) {
        QvLog::LogWarning(UsesBundlesRoot() ? "bundle in local root | " : "bundle in local | ", bundleName);
    } else if (IsBundleAnyWhere(bundleName)) {
        QvLog::LogWarning("bundle in apk | ", bundleName);
    } else {
        QvLog::LogError("can't find bundle anywhere! | ", bundleName);
    }
}

Array<std::string> QvResourceUtil::GetBundleDependList(const std::string& bundleName) {
    return QvResourceManager::RES_MANIFEST ? NewArray(*QvResourceManager::AllDependencies(bundleName))
                                           : EmptyStringArray;
}

// Adds up the lists without removing duplicates: if one bundle needs x and y and another needs y,
// the count is 3. A null list counts as 0.
int QvResourceUtil::GetBundleAllDependCount(const Array<std::string>& bundleNameList) {
    if (!bundleNameList) return 0;
    size_t count = 0;
    for (const std::string& item : *bundleNameList)
        count += QvResourceManager::AllDependencies(FormatBundleNameByPath(item, true))->size();
    return static_cast<int>(count);
}

// The missing value is the "no" of this question; a path inside the package comes back already
// converted.
OptionalText QvResourceUtil::IsAndroidApkFile(const std::string& filePath) {
    return QvUtility::IsInAndroidApkPath(filePath) ? OptionalText(ConvertToAndroidAAssetPath(filePath)) : std::nullopt;
}

std::string QvResourceUtil::ConvertToAndroidAAssetPath(const std::string& strApkJarPath) {
    const size_t folder = strApkJarPath.find("/assets/");
    // Cuts at the first "/assets/" and drops its leading slash, so "base.apk!/assets/res/a"
    // becomes "assets/res/a". A path without that folder is returned as it is.
    return folder == std::string::npos ? strApkJarPath : strApkJarPath.substr(folder + 1);
}

Bytes QvResourceUtil::LoadBytesFile(const std::string& filePath) {
    if (QvUtility::IsInAndroidApkPath(filePath)) return LoadFromPackage(filePath);
    Bytes bytes = QvFileUtil::FileReadBytes(filePath);
    if (!bytes) QvLog::LogError("file lost in app |", filePath);
    return bytes;
}

OptionalText QvResourceUtil::LoadTextFile(const std::string& filePath) {
    const Bytes bytes = LoadBytesFile(filePath);
    return bytes ? OptionalText(ToValidUtf8(ViewOf(*bytes))) : std::nullopt;
}

bool QvResourceUtil::CopyFromAppToLocal(const std::string& appFilePath, const std::string& localFilePath) {
    // The whole file is held in memory between reading and writing. False can also mean that the
    // write failed, in which case the message below is not logged.
    if (const Bytes bytes = LoadBytesFile(appFilePath)) return QvFileUtil::FileWriteBytes(localFilePath, bytes);
    Console::LogError("no file |" + appFilePath);
    return false;
}

}  // namespace Morvane
