// Reads scripts for the Lua state: from script bundles, which it keeps open, or in the editor from loose files.
#pragma once

#include <map>

#include "core/Platform.h"
#include "platform/script/LuaFileReader.h"

namespace Morvane {

// An open bundle of scripts. The resource system, which lies above, supplies it; it closes when destroyed.
class ScriptBundle : public Entity {
public:
    // By the resource mode; empty when it cannot be opened. Defined in the assembly.
    static Ref<ScriptBundle> Open(const std::string& bundleName);

    // The bytes of a text asset, which is not kept loaded.
    virtual std::optional<std::string> Read(const std::string& assetName) = 0;
    virtual std::vector<std::string> AssetPaths() = 0;
    virtual void DestroyBundle(bool bUnloadAllObjects) = 0;
};

class QvLuaLoader final : public Varnu::LuaFileReader {
public:
    // 1 when the bundle was opened anew, 0 when there was nothing to open, -1 for a failure.
    using ReloadCallback = Callback<void(int result, std::string bundleName)>;

    // Of a module path, with or without ".lua".
    static std::string GetLuaBundleName(std::string fileName);
    static std::string GetLuaBundleResName(std::string_view fileName);
    // "assets/res/lua/a/b.lua.bytes" gives "a.b"; a path outside the scripts' folder gives the empty text.
    static std::string FormatAssetPathToCodePath(std::string_view assetPath);

    // It installs itself as the file reader.
    QvLuaLoader() { Install(); }
    void Dispose();

    std::optional<std::string> ReadFile(const std::string& fileName) override;
    std::vector<std::string> GetLuaPathInLuaBundle(const std::string& bundleName);

    // Bundles that are cached already stay until their next use.
    void SetKeepBundle(bool bKeep) { mIsKeepBundle = bKeep; }
    void ClearAllBundle(bool bUnloadAllObjects);
    void ReloadLuaBundle(const std::string& bundleName, const ReloadCallback& csFunc);
    int GetLuaBundleCount() const { return static_cast<int>(mLuaBundleLoaded.size()); }

private:
    // Does nothing but log when the bundle cannot be opened.
    void WithBundle(const std::string& bundleName, const std::function<void(ScriptBundle&)>& use);
    int Reload(const std::string& bundleName);
    // False when it was not cached.
    bool DestroyCached(const std::string& bundleName);

    bool mIsKeepBundle = true;
    std::map<std::string, Ref<ScriptBundle>> mLuaBundleLoaded;
};

}  // namespace Morvane
