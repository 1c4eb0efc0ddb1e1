// Start-up: the two manifests, and the check that keeps an update folder from overriding a newer package.
#include "resource/QvResourceManager.h"
#include "core/AppConst.h"
#include "core/AppVariant.h"
#include "core/QvFileUtil.h"
#include "core/QvLog.h"
#include "platform/base/Text.h"
#include "platform/scene/Application.h"
#include "platform/web/WebRequest.h"
#include "resource/QvDataFile.h"
#include "resource/QvResourceUtil.h"

namespace Morvane {
namespace {

// The record has the form `1.2.0-35`, application version before resource version. A package with
// 1.3.0 is newer than that whatever its resource version is. A record with fewer than two parts
// also counts as older, so the updates go.
bool IsPackageNewerThanUpdates() {
    const std::string record = QvFileUtil::FileReadText(AppVariant::AppUpdateDataPath() + AppConst::DataSetupFullName);
    const std::vector<std::string> recorded = Split(Trim(record), '-');
    return recorded.size() < 2 || QvResourceManager::CompareVersion(QvDataJson::appVer.value_or(""), recorded[0]) > 0 ||
           QvResourceManager::CompareVersion(QvDataJson::resVer.value_or(""), recorded[1]) > 0;
}

}  // namespace

void QvResourceManager::InitRes(const Callback<void()>& okCb) {
    if (QvResourceUtil::IsResMode(QvResMode::Editor)) return okCb();
    StartCoroutine(CoLoadSetupInfo(okCb));
}

// `okCb` runs only when all steps succeed. A missing manifest or a failed request ends the task
// without calling it.
Task QvResourceManager::CoLoadSetupInfo(Callback<void()> okCb) {
    if (!LoadResManifest()) co_return;
    if (QvResourceUtil::IsResMode(QvResMode::Data)) {
        const std::string path = AppVariant::AppDataPath() + AppConst::DataJsonFullName;
        // Files inside an Android package cannot be opened by path like plain files, so the text
        // comes through a request.
        if (Application::Platform() == RuntimePlatform::Android) {
            const Ref<WebRequest> request = WebRequest::Get(path);
            co_await request->Send();
            if (!request->IsSuccess()) co_return QvLog::LogError("load data json failed | ", path);
            QvDataJson::LoadFromString(request->Text());
        } else {
            if (!QvFileUtil::FileExists(path)) throw Error("there is no file \"{}\"", path);
            QvDataJson::LoadFromString(QvFileUtil::FileReadText(path));
        }
        if (IsPackageNewerThanUpdates()) {
            // Has to be asked before the folder is emptied, as the answer depends on what is in
            // it.
            const bool hadOwnManifest = QvDataFile::IsBundleInLocal(AppConst::ResDirResName);
            QvFileUtil::DirectoryDelete(AppVariant::AppUpdateDataPath(), false);
            // The dependencies that were read describe the bundles that have just gone.
            if (hadOwnManifest && !LoadResManifest()) co_return;
        }
    }
    okCb();
    co_await Wait::NextFrame();
}

bool QvResourceManager::LoadResManifest() {
    const Ref<QvAssetBundle> bundle = QvAssetBundle::DoLoadBundle(AppConst::ResDirResName);
    const Ref<AssetBundleManifest> manifest =
        bundle ? bundle->GetAssetBundle()->LoadAsset<AssetBundleManifest>(ManifestAssetName) : nullptr;
    // False keeps the manifest that was just loaded alive while its bundle is closed.
    if (bundle) bundle->DestroyBundle(false);
    // A failure leaves the previous manifest in place, since RES_MANIFEST is set only after this
    // check.
    if (!manifest) {
        QvLog::LogError("lost bundle | ", AppConst::ResDirResName);
        return false;
    }
    RES_MANIFEST = manifest;
    return true;
}

void QvResourceManager::ForgetManifest() {
    // The member is null before the object is destroyed, so nobody can reach a dead manifest
    // through it.
    Object::DestroyImmediate(std::exchange(RES_MANIFEST, nullptr).Get());
}

AssetBundleManifest::Names QvResourceManager::AllDependencies(const std::string& bundleName) {
    // One shared empty list, so callers can ask for its size without a check for null.
    static const AssetBundleManifest::Names none = std::make_shared<const std::vector<std::string>>();
    return RES_MANIFEST ? RES_MANIFEST->AllDependenciesOf(bundleName) : none;
}

QvResourceManager::Numbers QvResourceManager::AllDependencyNumbers(const std::string& bundleName) {
    static const Numbers none = std::make_shared<const std::vector<int>>();
    if (!RES_MANIFEST) return none;
    // The table belongs to one manifest. After LoadResManifest has set another, the next call
    // notices the difference and builds it again.
    if (!mDependencyNumbers || mDependencyNumbers->GetManifest().Remains() != RES_MANIFEST.Remains())
        mDependencyNumbers.emplace(RES_MANIFEST);
    return mDependencyNumbers->Of(QvResource::NumberOfName(bundleName));
}

// Only the sign matters to callers. Parts are compared as numbers, so `1.10` is above `1.9`.
// Different lengths decide before any part is read: `1.2` against `1.2.0` gives 2 - 3 = -1. An
// empty second version is below everything, even another empty one.
int QvResourceManager::CompareVersion(std::string_view ver1, std::string_view ver2) {
    if (ver2.empty()) return 1;
    const std::vector<std::string> parts1 = Split(ver1, '.'), parts2 = Split(ver2, '.');
    if (parts1.size() != parts2.size()) return static_cast<int>(std::ssize(parts1) - std::ssize(parts2));
    for (size_t i = 0; i < parts1.size(); ++i) {
        // A part that is no number counts as 0.
        const int64_t part1 = ParseInteger(parts1[i]).value_or(0), part2 = ParseInteger(parts2[i]).value_or(0);
        if (part1 != part2) return part1 > part2 ? 1 : -1;
    }
    return 0;
}

}  // namespace Morvane
