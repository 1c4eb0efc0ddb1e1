#include "resource/QvAssetBundle.h"

#include "core/AppVariant.h"
#include "core/QvLog.h"
#include "platform/base/Files.h"
#include "platform/scene/Application.h"
#include "platform/web/WebRequest.h"
#include "resource/QvDataFile.h"
#include "resource/QvResourceUtil.h"

namespace Morvane {

Ref<QvAssetBundle> QvAssetBundle::DoLoadBundle(const std::string& bundleName) {
    Ref<QvAssetBundle> bundle = New<QvAssetBundle>();
    if (bundle->LoadBundle(bundleName)) return bundle;
    bundle->DestroyBundle(false);
    return nullptr;
}

Ref<QvAssetBundle> QvAssetBundle::DoLoadBundleAsync(const std::string& bundleName) {
    Ref<QvAssetBundle> bundle = New<QvAssetBundle>();
    bundle->LoadBundleAsync(bundleName);
    return bundle;
}

bool QvAssetBundle::LoadBundle(const std::string& bundleName) {
    if (mAssetBundle) return true;
    if (const std::optional<Source> source = FindSource(bundleName)) {
        mAssetBundle = source->stream ? AssetBundle::LoadFromStream(source->stream, source->path)
                                      : AssetBundle::LoadFromFile(source->path, source->offset);
    }
    return IsBundleValid();
}

bool QvAssetBundle::LoadBundleAsync(const std::string& bundleName) {
    if (mAssetBundle) return true;
    if (const std::optional<Source> source = FindSource(bundleName)) {
        mAssetBundleRequest = source->stream ? AssetBundle::LoadFromStreamAsync(source->stream, source->path)
                                             : AssetBundle::LoadFromFileAsync(source->path, source->offset);
    }
    return true;
}

std::optional<QvAssetBundle::Source> QvAssetBundle::FindSource(const std::string& bundleName) {
    QvResourceUtil::SaveBundleRequestList(bundleName, false);
    if (QvResourceUtil::IsResMode(QvResMode::Data)) return FindDataSource(bundleName);
    if (!QvResourceUtil::UsesBundlesRoot() || bundleName.empty()) return std::nullopt;

    const std::string path = AppVariant::LocalBundlesRoot() + bundleName;
    if (IsFile(path)) return Source{path};
    QvLog::LogError("bundle lost in bundlesRoot | ", path);
    return std::nullopt;
}

std::optional<QvAssetBundle::Source> QvAssetBundle::FindDataSource(const std::string& bundleName) {
    const bool isInPackage = !QvDataFile::IsBundleInLocal(bundleName);
    if (isInPackage && !QvDataFile::IsBundleInApk(bundleName)) return std::nullopt;

    Source source{isInPackage ? QvDataFile::GetDataApkPath(bundleName) : QvDataFile::GetDataLocalPath(bundleName)};
    if (QvDataFile::IsOffsetForm(bundleName)) source.offset = QvDataFile::GetEncryptOffset(bundleName);
    if (QvDataFile::IsStreamEncrypt(bundleName)) {
        Guarded([&] {
            source.stream = OpenXorStream(source.path, QvDataFile::BundleName2EncryptKey(bundleName), isInPackage);
        });
        if (!source.stream) return std::nullopt;
    }
    return source;
}

std::shared_ptr<ByteStream> QvAssetBundle::OpenXorStream(const std::string& path, uint8_t key, bool isInPackage) {
    if (!isInPackage || Application::Platform() != RuntimePlatform::Android) {
        return mFileStream = std::make_shared<QvDataFileStream>(path, key);
    }
    const Ref<WebRequest> request = WebRequest::Get(path);
    request->SendAndWait();
    if (!request->IsSuccess()) return nullptr;
    return mMemoryStream = std::make_shared<QvDataMemoryStream>(std::string(ViewOf(*request->Data())), key);
}

void QvAssetBundle::CheckValidBundle(const AssetBundleOpenRequest* request) const {
    if (request && mIsDestroyBundle && request->Bundle()) request->Bundle()->Unload(true);
}

Task QvAssetBundle::OnAssetBundleRequestDone() {
    const Ref<AssetBundleOpenRequest> request = std::move(mAssetBundleRequest);
    if (!mAssetBundle && request) mAssetBundle = request->Bundle();
    co_return;
}

void QvAssetBundle::DestroyBundle(bool bUnloadAllObjects) {
    mFileStream.reset();
    mMemoryStream.reset();
    if (const Ref<AssetBundle> bundle = std::move(mAssetBundle)) bundle->Unload(bUnloadAllObjects);
    mIsDestroyBundle = true;

    // The task that waited for the request may have been stopped, and would then leave the bundle open.
    const Ref<AssetBundleOpenRequest> request = std::move(mAssetBundleRequest);
    if (!request) return;
    if (request->IsDone()) return CheckValidBundle(request.Get());
    request->completed.Add([self = Ref<QvAssetBundle>(this)](AsyncOperation& done) {
        self->CheckValidBundle(static_cast<AssetBundleOpenRequest*>(&done));
    });
}

}  // namespace Morvane
