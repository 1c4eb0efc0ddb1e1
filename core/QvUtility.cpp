// Scene objects, clocks, random numbers, packed keys and the platform.
#include "core/QvUtility.h"

#include <unistd.h>

#include "core/AppConst.h"
#include "core/DateTime.h"
#include "core/QvLog.h"
#include "core/QvRandom.h"
#include "platform/device/Clipboard.h"
#include "platform/scene/Application.h"
#include "platform/scene/Time.h"
#include "platform/ui/Image.h"

namespace Morvane {
namespace {

// The editor's console is the terminal that it was started from. A log that goes to a file stays as it is.
void ClearTerminal() {
    if (isatty(STDOUT_FILENO)) fmt::print("\x1b[H\x1b[2J\n");
}

}  // namespace

SceneObject& QvUtility::NewGameObject(std::string name, Transform* parent) {
    return SceneObject::Create(std::move(name), parent);
}

SceneObject& QvUtility::CloneGameObject(SceneObject* goOrigin, Transform* parent) {
    if (!goOrigin) return NewGameObject("New Object", parent);
    SceneObject& copy = *Object::Instantiate(*goOrigin, parent);
    copy.SetName(goOrigin->Name());
    const Transform& from = goOrigin->GetTransform();
    Transform& to = copy.GetTransform();
    to.SetLocalPosition(from.LocalPosition());
    to.SetLocalRotation(from.LocalRotation());
    to.SetLocalScale(from.LocalScale());
    return copy;
}

void QvUtility::DestroyAllChildImmediate(SceneObject& go) {
    const std::vector<SceneObject*> children(go.Children().begin(), go.Children().end());
    for (SceneObject* child : children) Object::DestroyImmediate(child);
}

void QvUtility::DestroyAllChild(SceneObject& go, bool bWithRoot) {
    for (SceneObject* child : go.Children()) Object::Destroy(child);
    if (bWithRoot) Object::Destroy(&go);
}

float QvUtility::GetRealtimeSinceStartup() {
    return static_cast<float>(Time::RealtimeSinceStartup());
}

void QvUtility::LogTimeEnd(float t1, std::string_view msg, std::string_view title) {
    QvLog::LogWarning(msg, " | ", title, " | ", GetRealtimeSinceStartup() - t1);
}

std::string QvUtility::RandomTime() {
    return DateTime::Now().Format("yyyyMMddHHmmss");
}

int64_t QvUtility::GetTime() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(Time::WallClock().time_since_epoch()).count();
}

double QvUtility::GetTimeSeconds() {
    return std::chrono::duration<double>(Time::WallClock().time_since_epoch()).count();
}

int QvUtility::Random(int min, int max) {
    return QvRandom::Random(min, max);
}

float QvUtility::Random(float min, float max) {
    return QvRandom::Random(min, max);
}

void QvUtility::InitRandom(int seed) {
    Orvid::Random::InitState(seed);
}

void QvUtility::GetKey32(uint32_t key, int& v1, int& v2) {
    v1 = GetKey32First(key);
    v2 = GetKey32Next(key);
}

void QvUtility::GetKey64(uint64_t key, uint32_t& v1, uint32_t& v2) {
    v1 = GetKey64First(key);
    v2 = GetKey64Next(key);
}

bool QvUtility::IsInAndroidApkPath(std::string_view path) {
    return path.starts_with(AppConst::AndroidApkKeyHead);
}

bool QvUtility::IsVirtualStreamassetPath() {
    return Application::Platform() == RuntimePlatform::WebGL;
}

bool QvUtility::IsUITextureFormatETC(const UI::Image* csImage) {
    const Sprite* sprite = csImage ? csImage->GetSprite() : nullptr;
    const Texture2D* texture = sprite ? sprite->GetTexture() : nullptr;
    return texture && texture->Format() == TextureFormat::ETC_RGB4;
}

bool QvUtility::CopyStrToSystemClipboard(const std::string& str) {
    if (str.empty()) return false;
    Clipboard::SetText(str);
    return true;
}

void QvUtility::ClearConsole() {
    if (Application::IsEditor()) ClearTerminal();
}

}  // namespace Morvane
