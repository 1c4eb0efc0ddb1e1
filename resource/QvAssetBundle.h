// Opens one bundle from where the resource mode says it lies, and closes it again. Whoever holds it destroys it.
#pragma once

#include "platform/assets/AssetBundle.h"
#include "platform/scene/Task.h"
#include "resource/QvDataStreams.h"

namespace Morvane {

class QvAssetBundle final : public Entity {
public:
    // Null when the bundle cannot be opened.
    static Ref<QvAssetBundle> DoLoadBundle(const std::string& bundleName);
    // Never null: a bundle that cannot be found leaves it without a request. Wait for the request, pass that to
    // CheckValidBundle, and run OnAssetBundleRequestDone.
    static Ref<QvAssetBundle> DoLoadBundleAsync(const std::string& bundleName);

    bool LoadBundle(const std::string& bundleName);
    // Always true.
    bool LoadBundleAsync(const std::string& bundleName);
    // Unloads what the request opened if this object was destroyed meanwhile.
    void CheckValidBundle(const AssetBundleOpenRequest* request) const;
    Task OnAssetBundleRequestDone();
    // Also while it is being opened.
    void DestroyBundle(bool bUnloadAllObjects);

    AssetBundle* GetAssetBundle() const { return mAssetBundle.Get(); }
    bool IsBundleValid() const { return static_cast<bool>(mAssetBundle); }
    const Ref<AssetBundleOpenRequest>& GetAssetBundleRequest() const { return mAssetBundleRequest; }

private:
    // A bundle is read from the stream if there is one, and else from the file at the offset.
    struct Source {
        std::string path;
        size_t offset = 0;
        std::shared_ptr<ByteStream> stream;
    };

    std::optional<Source> FindSource(const std::string& bundleName);
    std::optional<Source> FindDataSource(const std::string& bundleName);
    std::shared_ptr<ByteStream> OpenXorStream(const std::string& path, uint8_t key, bool isInPackage);

    bool mIsDestroyBundle = false;
    std::shared_ptr<QvDataMemoryStream> mMemoryStream;
    std::shared_ptr<QvDataFileStream> mFileStream;
    Ref<AssetBundle> mAssetBundle;
    Ref<AssetBundleOpenRequest> mAssetBundleRequest;
};

}  // namespace Morvane
