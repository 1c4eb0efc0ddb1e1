#include "app/shell/QvGameManager.h"

#include "app/device/NativeHelper.h"
#include "app/lua/QvLuaManager.h"
#include "platform/device/Input.h"
#include "platform/scene/Application.h"
#include "platform/text/Settings.h"
#include "platform/tween/Tweens.h"
#include "platform/types/Class.h"

namespace Morvane {
namespace {

template <class Fallback>
void ChangeFallbacks(std::vector<Ref<Fallback>>& fallbacks, int changeType, Object* object) {
    constexpr int Empty = 0, Append = 1;
    if (changeType == Empty) fallbacks.clear();
    if (auto* fallback = dynamic_cast<Fallback*>(object); fallback && changeType == Append)
        fallbacks.emplace_back(fallback);
}

}  // namespace

ORVID_CLASS(QvGameManager, "Morvane.QvGameManager");

void QvGameManager::Describe(Class<QvGameManager>& type) {
    type.Base<QvBaseManager>()
        .Constructor<>()
        .Field("GameSettings", &QvGameManager::_gameSettings, Scripted | ReadOnly)
        .Field("GameResolution", &QvGameManager::_gameResolution, Scripted | ReadOnly)
        .Method("GetGameEnvVar", &QvGameManager::GetGameEnvVar)
        .Method("SetGameEnvVar", &QvGameManager::SetGameEnvVar)
        .Method("ClearGameEnv", &QvGameManager::ClearGameEnv)
        .Method("ChangeVexaFallbackSprite", &QvGameManager::ChangeVexaFallbackSprite)
        .Method("ChangeVexaFallbackFont", &QvGameManager::ChangeVexaFallbackFont)
        .Method("RegVexaSpriteAssetRequest", &QvGameManager::RegVexaSpriteAssetRequest)
        .Method("UnregVexaSpriteAssetRequest", &QvGameManager::UnregVexaSpriteAssetRequest)
        .Method("FindVexaSpriteAsset", &QvGameManager::FindVexaSpriteAsset);
}

void QvGameManager::OnUpdate(float) {
    if (_isInitOk && Input::GetKeyDown(KeyCode::Escape)) OnBackPressed();
}

void QvGameManager::OnDispose() {
    Application::lowMemory.RemoveOwnedBy(*this);
    Tween::Tweens::KillAll();
}

void QvGameManager::OnBackPressed() {
    NativeHelper::OnBackPressed();
    QvLuaManager::SendGameEvent("OnBackPressed");
}

void QvGameManager::OnAppLowMemory() {
    QvLuaManager::SendGameEvent("OnAppLowMemory");
}

std::optional<std::string> QvGameManager::GetGameEnvVar(const std::string& envKey) const {
    const auto found = _gameEnvVars.find(envKey);
    return found == _gameEnvVars.end() ? std::nullopt : found->second;
}

void QvGameManager::SetGameEnvVar(const std::string& envKey, std::optional<std::string> envVal) {
    _gameEnvVars[envKey] = std::move(envVal);
}

void QvGameManager::ChangeVexaFallbackSprite(int changeType, Object* obj) {
    ChangeFallbacks(Vexo::SpriteAsset::Default().fallbackSpriteAssets, changeType, obj);
}

void QvGameManager::ChangeVexaFallbackFont(int changeType, Object* obj) {
    ChangeFallbacks(Vexo::Settings::Current().fallbackFonts, changeType, obj);
}

void QvGameManager::RegVexaSpriteAssetRequest() {
    Vexo::SpriteAsset::onRequest = [self = Ref<QvGameManager>(this)](int hashCode, const std::string& name) {
        return self->FindVexaSpriteAsset(hashCode, name);
    };
}

void QvGameManager::UnregVexaSpriteAssetRequest() {
    Vexo::SpriteAsset::onRequest = nullptr;
}

Ref<Vexo::SpriteAsset> QvGameManager::FindVexaSpriteAsset(int, std::string_view name) const {
    for (const Ref<Vexo::SpriteAsset>& asset : Vexo::SpriteAsset::Default().fallbackSpriteAssets) {
        if (asset && asset->Name() == name) return asset;
    }
    return nullptr;
}

}  // namespace Morvane
