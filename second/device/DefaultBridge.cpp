#include "second/device/DefaultBridge.h"

#include <filesystem>

#include "platform/assets/PlayerSettings.h"
#include "platform/base/Error.h"
#include "platform/base/Files.h"
#include "platform/base/Text.h"
#include "platform/device/Reachability.h"
#include "platform/scene/Application.h"
#include "resource/ArchiveEntries.h"

namespace Zelkin {
std::string DefaultBridge::VoiceFolder() {
    return Application::PersistentDataPath() + "/" + VoiceFolderName;
}

void DefaultBridge::InitVoice(const std::string&, const std::string&) {
    mFolderPath = VoiceFolder();
    std::filesystem::create_directories(mFolderPath);
}

std::string DefaultBridge::InVoiceFolder(const std::string& fileName) const {
    // A voice file's name may come from another player's message, so it never leads out of the folder.
    if (!Morvane::StaysInsideFolder(fileName)) throw Error("\"{}\" is no voice file name", fileName);
    return (mFolderPath.empty() ? VoiceFolder() : mFolderPath) + "/" + fileName;
}

void DefaultBridge::GenerateDataPath(const std::string& fileName) {
    mDataPath = InVoiceFolder(fileName + VoiceExtension);
}

int DefaultBridge::ReachabilityCode() {
    switch (Reachability::Current()) {
        case NetworkReachability::ReachableViaCarrierDataNetwork: return 1;
        case NetworkReachability::ReachableViaLocalAreaNetwork: return 2;
        default: return 0;
    }
}

std::string DefaultBridge::GetGameName() {
    const Ref<PlayerSettings> settings = PlayerSettings::Load(Application::DataPath());
    return settings ? settings->productName : PlayerSettings().productName;
}

bool DefaultBridge::CheckVoiceFile(const std::string& fileName) const {
    return Morvane::StaysInsideFolder(fileName) && IsFile(InVoiceFolder(fileName));
}

std::string DefaultBridge::ReadVoiceFile() const {
    return ReadFile(ReplaceAll(mDataPath, ".wav", VoiceExtension));
}

void DefaultBridge::WriteBytesFile(const std::string& tData, const std::string& fileName) {
    mDataPath = InVoiceFolder(fileName);
    WriteFile(mDataPath, tData);
}

void DefaultBridge::DeleteVoiceFile() {
    mFolderPath = VoiceFolder();
    if (!std::filesystem::is_directory(mFolderPath)) return;
    for (const auto& entry : std::filesystem::directory_iterator(mFolderPath))
        std::filesystem::remove_all(entry.path());
}

}  // namespace Zelkin
