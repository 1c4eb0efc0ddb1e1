// Folders, the platform, logging, the preference store, the XML key store and plain files.
#include "second/shell/Util.h"
#include "core/DateTime.h"
#include "core/xml/XmlNode.h"
#include "platform/assets/SceneManager.h"
#include "platform/assets/TextAsset.h"
#include "platform/base/Console.h"
#include "platform/base/Files.h"
#include "platform/base/Text.h"
#include "platform/device/Preferences.h"
#include "platform/device/Reachability.h"
#include "platform/scene/Application.h"
#include "second/assets/AssetManager.h"
#include "second/shell/AppConst.h"
#include "second/shell/DeviceBridge.h"

namespace Zelkin {
namespace {

namespace fs = std::filesystem;
using Morvane::XmlDocument;
using Morvane::XmlNode;

constexpr const char* XmlRoot = "data";

std::string FolderName() {
    return ToLower(AppConst::AppName);
}

std::string XmlPath(const std::string& fileName) {
    return Application::PersistentDataPath() + "/" + fileName;
}

// The element of the key below the root, or null. Names are compared, so that no key is read as a path.
Ref<XmlNode> FindKey(const XmlNode& root, const std::string& key) {
    for (const Ref<XmlNode>& child : root.ChildNodes()) {
        if (child->IsElement() && child->Name() == key) return child;
    }
    return nullptr;
}

Ref<XmlNode> RootOf(const XmlDocument& document, const std::string& path) {
    for (const Ref<XmlNode>& child : document.ChildNodes()) {
        if (child->IsElement() && child->Name() == XmlRoot) return child;
    }
    throw Error("{} has no root \"{}\"", path, XmlRoot);
}

std::string WithTime(const std::string& text) {
    return Morvane::DateTime::Now().Format("hh:mm:ss") + "\t" + text;
}

bool HasAnyFile(const fs::path& folder) {
    std::error_code error;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder, error)) {
        if (entry.is_regular_file(error)) return true;
    }
    return false;
}

}  // namespace

std::string Util::DataPath() {
    if (Application::IsMobilePlatform()) return Application::PersistentDataPath() + "/" + FolderName() + "/";
    if (AppConst::DebugMode) return Application::DataPath() + "/StreamingAssets/";
    if (Application::Platform() == RuntimePlatform::MacEditor) {
        return fs::path(Application::DataPath()).parent_path().string() + "/" + FolderName() + "/";
    }
    return "c:/" + FolderName() + "/";
}

std::string Util::GetRelativePath() {
    if (Application::IsEditor()) {
        return "file://" + ReplaceAll(Application::CurrentDirectory(), "\\", "/") + "/Assets/StreamingAssets/";
    }
    if (Application::IsMobilePlatform()) return "file:///" + DataPath();
    return "file://" + Application::StreamingAssetsPath() + "/";
}

std::string Util::AppContentPath() {
    switch (Application::Platform()) {
        case RuntimePlatform::IPhone: return Application::DataPath() + "/Raw/";
        case RuntimePlatform::Android: return "jar:file://" + Application::DataPath() + "!/assets/";
        default: return Application::DataPath() + "/StreamingAssets/";
    }
}

std::optional<std::string> Util::ReadFromFile(const std::string& path) {
    const std::optional<std::string> actual = Pelgra::AssetPath::ActualPath(path);
    if (!actual) return std::nullopt;
    const Ref<TextAsset> text = Pelgra::AssetManager::LoadAsset<TextAsset>(*actual);
    return text ? std::optional<std::string>(text->Text()) : std::nullopt;
}

std::string Util::GetFileText(const std::string& path) {
    return ReadFile(path);
}

bool Util::NetAvailable() {
    return Reachability::Current() != NetworkReachability::NotReachable;
}

bool Util::IsWifi() {
    return Reachability::Current() == NetworkReachability::ReachableViaLocalAreaNetwork;
}

int Util::getDevieceType() {
    switch (Application::Platform()) {
        case RuntimePlatform::WindowsPlayer: return 2;
        case RuntimePlatform::Android: return 3;
        case RuntimePlatform::IPhone: return 4;
        default: return 1;
    }
}

int Util::CheckRuntimeFile() {
    if (!Application::IsEditor()) return 0;
    return HasAnyFile(AppConst::FrameworkRoot() + "/Varnu/Source/Generate/") ? 0 : -2;
}

void Util::LogWarning(const std::string& str) {
    Console::LogWarning(WithTime(str));
}

void Util::LogError(const std::string& str) {
    Console::LogError(WithTime(str));
}

int Util::GetIntByKey(const std::string& key) {
    return Preferences::GetInt(key);
}

std::string Util::GetStringByKey(const std::string& key) {
    return Preferences::GetString(key);
}

bool Util::HasKey(const std::string& key) {
    return Preferences::HasKey(key);
}

void Util::SetIntByKey(const std::string& key, int value) {
    Preferences::DeleteKey(key);
    Preferences::SetInt(key, value);
    Preferences::Save();
}

void Util::SetStringByKey(const std::string& key, const std::string& value) {
    Preferences::DeleteKey(key);
    Preferences::SetString(key, value);
    Preferences::Save();
}

void Util::RemoveDataByKey(const std::string& key) {
    Preferences::DeleteKey(key);
}

void Util::ClearPlayerData() {
    Preferences::DeleteAll();
}

void Util::CreateXmlFile(const std::string& fileName) {
    const std::string path = XmlPath(fileName);
    if (IsFile(path)) return;
    WriteFile(path, XmlDocument::FromText("<data/>")->ToFileBytes(false));
}

void Util::UpdateXml(const std::string& fileName, const std::string& key, const std::string& value) {
    const std::string path = XmlPath(fileName);
    if (!IsFile(path)) return Console::LogError("xml file is not exist !!! " + path);
    const Ref<XmlDocument> document = XmlDocument::FromFileBytes(ReadFile(path));
    const Ref<XmlNode> root = RootOf(*document, path);
    Ref<XmlNode> element = FindKey(*root, key);
    if (!element) element = root->AppendElement(key);
    element->SetInnerText(value);
    WriteFile(path, document->ToFileBytes(false));
}

std::string Util::GetXmlValue(const std::string& fileName, const std::string& key) {
    const std::string path = XmlPath(fileName);
    if (!IsFile(path)) {
        Console::LogError("xml file is not exist !!! " + path);
        return "";
    }
    const Ref<XmlDocument> document = XmlDocument::FromFileBytes(ReadFile(path));
    const Ref<XmlNode> element = FindKey(*RootOf(*document, path), key);
    return element ? element->InnerText() : "";
}

void Util::CopyTextContent(const std::string& text) {
    DeviceBridge* bridge = DeviceBridge::Find();
    if (!bridge) throw Error("there is no device bridge on \"{}\"", DeviceBridge::ObjectName);
    bridge->CopyText(text);
}

void Util::ReplaceScene(const std::string& sceneName, int addType) {
    if (addType == 2) {
        SceneManager::LoadSceneAsync(sceneName, LoadSceneMode::Additive);
    } else if (addType == 1) {
        SceneManager::LoadSceneAsync(sceneName, LoadSceneMode::Single);
    } else {
        SceneManager::UnloadSceneAsync(sceneName);
    }
}

bool Util::CheckForCrateFile(const std::string& path) {
    if (fs::exists(path)) return true;
    WriteFile(path, "");
    return false;
}

void Util::CheckForCreateDir(const std::string& path) {
    fs::create_directories(path);
}

Bytes Util::ReadBytesFile(const std::string& path) {
    return NewBytes(ReadFile(path));
}

void Util::WriteBytesFile(const Bytes& bytes, const std::string& path) {
    WriteFile(path, bytes ? ViewOf(*bytes) : std::string_view());
}

void Util::DeleteFileOrDirectory(const std::string& path) {
    if (!fs::is_directory(path)) return;
    for (const fs::directory_entry& entry : fs::directory_iterator(path)) fs::remove_all(entry.path());
}

}  // namespace Zelkin
