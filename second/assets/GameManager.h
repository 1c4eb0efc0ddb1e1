// Brings the framework's scripts and bundles up to date from one zip archive: downloads it whole, unpacks it into the
// update folder one file per frame, and tells three Lua functions of the progress, the completion or the failure.
//
// Each file is checked against its checksum and written beside its target before it replaces it, so a failed entry
// leaves the earlier file, or none, where the loaders look. Entries that were whole stay installed.
#pragma once

#include "platform/scene/Behaviour.h"
#include "platform/script/LuaReference.h"
#include "platform/web/WebRequest.h"
#include "second/Platform.h"

namespace Orvid {
class ZipArchive;
}

namespace Zelkin {

class GameManager final : public Behaviour {
public:
    static void Describe(Class<GameManager>& type);

    // All three must be set before StartHotUpdate.
    void SetProgressCallFunc(Varnu::LuaFunction ingFunc) { mProgressFunc = std::move(ingFunc); }
    void SetUpdateFinishCallFunc(Varnu::LuaFunction endFunc) { mUpdateEndFunc = std::move(endFunc); }
    void SetUpdateErrorCallFunc(Varnu::LuaFunction errFunc) { mUpdateErrFunc = std::move(errFunc); }
    // With a digest (SHA-256, in hexadecimal), an archive that does not match it is refused before anything is
    // unpacked. An update in progress is given up.
    void StartHotUpdate(const std::string& url, const std::string& sha256 = {});
    // Only keeps the function.
    void ReplaceSceneAsync(const std::string& sceneName, Varnu::LuaFunction callFunc);

    Ref<WebRequest> updateWWW;
    std::string unZipPath;
    float unZipPgs = 0;
    bool bUpdated = false;

private:
    void Awake() override;
    void Update() override;
    Task DownloadZipBatch(std::string url, std::string sha256);
    // False when the download failed or does not match the digest.
    bool CheckDownload(const std::string& url, const std::string& sha256);
    // The bytes written, or none when the entry could not be written.
    std::optional<uint64_t> UnzipEntry(const ZipArchive& archive, const std::string& name);
    void Fail();
    static void CallFunc(const Varnu::LuaFunction& func, const char* what, std::optional<float> progress = {});

    Varnu::LuaFunction mProgressFunc, mUpdateEndFunc, mUpdateErrFunc, mSceneLoadFunc;
    Task updating;
};

}  // namespace Zelkin
