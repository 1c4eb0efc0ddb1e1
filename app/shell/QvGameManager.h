// Runs the start-up sequence: settings, managers, splash, resources, scripts. A step that fails ends it for good.
// Afterwards it reports the back key and low memory, and keeps the scripts' environment variables and text fallbacks.
#pragma once

#include <map>

#include "app/shell/GameSettings.h"
#include "app/shell/QvBaseManager.h"
#include "platform/device/Screen.h"
#include "platform/scene/Object.h"

namespace Vexo {
class SpriteAsset;
}

namespace Morvane {

class QvGameManager final : public QvBaseManager {
public:
    static void Describe(Class<QvGameManager>& type);

    void Initialize() override;
    void OnUpdate(float deltaTime) override;
    void OnDispose() override;

    // The resources have reported ready.
    bool IsInitOk() const { return _isInitOk; }

    std::optional<std::string> GetGameEnvVar(const std::string& envKey) const;
    void SetGameEnvVar(const std::string& envKey, std::optional<std::string> envVal);
    void ClearGameEnv() { _gameEnvVars.clear(); }

    // changeType 1 appends obj if it is of the right kind, 0 empties the list, and any other does nothing.
    void ChangeVexaFallbackSprite(int changeType, Object* obj);
    void ChangeVexaFallbackFont(int changeType, Object* obj);
    // Lets texts name the sprite assets of the fallback list.
    void RegVexaSpriteAssetRequest();
    void UnregVexaSpriteAssetRequest();
    Ref<Vexo::SpriteAsset> FindVexaSpriteAsset(int hashCode, std::string_view name) const;

private:
    // The steps of start-up, in their order; they are defined in the assembly.
    void InitGameSettings();
    Task RequestGameSettings(std::string path);
    void ParseGameSetrings(std::string_view text);
    void OnInitGameSettingsOk();
    void DoGameInitialize();
    void UIInitialize();
    void ResInitialize();
    void OnResInitOK();
    void OnInitializeOK();

    void OnBackPressed();
    void OnAppLowMemory();

    Ref<GameSettings> _gameSettings;
    std::map<std::string, std::optional<std::string>> _gameEnvVars;
    Resolution _gameResolution;
    bool _isInitOk = false;
};

}  // namespace Morvane
