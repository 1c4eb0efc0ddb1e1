#include "second/assets/GameManager.h"

#include <openssl/evp.h>

#include "core/Hex.h"
#include "platform/assets/ZipArchive.h"
#include "platform/base/Console.h"
#include "platform/base/Files.h"
#include "platform/base/Text.h"
#include "platform/device/Screen.h"
#include "platform/scene/Application.h"
#include "platform/types/Class.h"
#include "resource/ArchiveEntries.h"
#include "resource/QvResourceManager.h"

namespace Zelkin {
namespace {

std::string Sha256Of(std::string_view bytes) {
    std::array<unsigned char, EVP_MAX_MD_SIZE> digest{};
    unsigned int length = 0;
    if (!EVP_Digest(bytes.data(), bytes.size(), digest.data(), &length, EVP_sha256(), nullptr))
        throw Error("the digest cannot be made");
    return Morvane::ToHex(std::string_view(reinterpret_cast<const char*>(digest.data()), length));
}

}  // namespace

ORVID_CLASS(GameManager, "Zelkin.GameManager");

void GameManager::Describe(Class<GameManager>& type) {
    type.Base<Behaviour>()
        .Field("unZipPath", &GameManager::unZipPath)
        .Field("unZipPgs", &GameManager::unZipPgs)
        .Field("bUpdated", &GameManager::bUpdated)
        .Field("updateWWW", &GameManager::updateWWW)
        .Method("SetProgressCallFunc", &GameManager::SetProgressCallFunc)
        .Method("SetUpdateFinishCallFunc", &GameManager::SetUpdateFinishCallFunc)
        .Method("SetUpdateErrorCallFunc", &GameManager::SetUpdateErrorCallFunc)
        .Method("StartHotUpdate", &GameManager::StartHotUpdate, Defaults(std::string()))
        .Method("ReplaceSceneAsync", &GameManager::ReplaceSceneAsync);
}

void GameManager::Awake() {
    Owner().DontDestroyOnLoad();
    Screen::SetSleepTimeout(Screen::NeverSleep);
    unZipPath = Application::PersistentDataPath() + "/UpdateData";
}

void GameManager::StartHotUpdate(const std::string& url, const std::string& sha256) {
    if (updating) StopCoroutine(updating);
    updateWWW = nullptr;
    bUpdated = false;
    unZipPgs = 0;
    std::filesystem::create_directories(unZipPath);
    CallFunc(mProgressFunc, "progress", 0.0f);
    updating = StartCoroutine(DownloadZipBatch(url, sha256));
}

void GameManager::ReplaceSceneAsync(const std::string&, Varnu::LuaFunction callFunc) {
    mSceneLoadFunc = std::move(callFunc);
}

void GameManager::Update() {
    if (updateWWW && !updateWWW->IsDone()) {
        CallFunc(mProgressFunc, "progress", updateWWW->Progress());
    } else if (unZipPgs > 0 && !bUpdated) {
        CallFunc(mProgressFunc, "progress", std::min(unZipPgs, 1.0f));
    }
}

Task GameManager::DownloadZipBatch(std::string url, std::string sha256) {
    updateWWW = WebRequest::Get(url);
    co_await updateWWW->Send();
    CallFunc(mProgressFunc, "progress", 1.0f);
    co_await Wait::EndOfFrame();
    CallFunc(mProgressFunc, "progress", 0.0f);
    if (!updateWWW->IsDone()) co_return;
    if (!CheckDownload(url, sha256)) co_return Fail();

    std::unique_ptr<ZipArchive> archive;
    const std::string bytes(ViewOf(*updateWWW->Data()));
    try {
        archive = std::make_unique<ZipArchive>(ByteStream::OfBytes(bytes), url);
    } catch (const std::exception& error) {
        Console::LogError(std::string(" unzip failed ") + error.what());
        co_return Fail();
    }
    const double expected = 2.0 * static_cast<double>(bytes.size());
    uint64_t written = 0;
    bool isWhole = true;
    co_await Wait::EndOfFrame();

    for (const std::string& folder : archive->FolderNames()) {
        if (Morvane::StaysInsideFolder(folder)) std::filesystem::create_directories(unZipPath + "/" + folder);
    }
    for (const std::string& name : archive->Names()) {
        const std::optional<uint64_t> size = UnzipEntry(*archive, name);
        isWhole = isWhole && size.has_value();
        written += size.value_or(0);
        unZipPgs = static_cast<float>(static_cast<double>(written) / expected);
        co_await Wait::EndOfFrame();
    }
    if (!isWhole) co_return Fail();
    bUpdated = true;
    CallFunc(mUpdateEndFunc, "completion");
}

bool GameManager::CheckDownload(const std::string& url, const std::string& sha256) {
    if (!updateWWW->IsSuccess()) {
        Console::LogError(updateWWW->ErrorText());
        Console::LogError("update failed, please check the url !!!" + url);
        return false;
    }
    if (!sha256.empty() && !EqualsIgnoreCase(Sha256Of(ViewOf(*updateWWW->Data())), sha256)) {
        Console::LogError("update failed, the archive does not match its digest: " + url);
        return false;
    }
    return true;
}

// An entry that would lead out of the update folder is left out.
std::optional<uint64_t> GameManager::UnzipEntry(const ZipArchive& archive, const std::string& name) {
    if (!Morvane::StaysInsideFolder(name)) {
        Console::LogWarning(" unzip skipped " + name);
        return 0;
    }
    const std::string target = unZipPath + "/" + name;
    try {
        // The same room is kept free on the disk as for the client's own extractions.
        Morvane::ExtractionLimits limits{
            .keepFree = static_cast<uint64_t>(std::max<int64_t>(Morvane::QvResourceManager::ExtractKeepFreeBytes, 0))};
        Morvane::ExtractEntry(archive, name, target, true, limits);
        return std::filesystem::file_size(target);
    } catch (const std::exception& error) {
        Console::LogError(std::string(" unzip failed ") + error.what());
        return std::nullopt;
    }
}

// No progress follows a failure.
void GameManager::Fail() {
    unZipPgs = 0;
    bUpdated = false;
    CallFunc(mUpdateErrFunc, "failure");
}

void GameManager::CallFunc(const Varnu::LuaFunction& func, const char* what, std::optional<float> progress) {
    if (!func) throw Error("the {} function of the hot update is not set", what);
    if (progress) {
        func.Call(*progress);
    } else {
        func.Call();
    }
}

}  // namespace Zelkin
