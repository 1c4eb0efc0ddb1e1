#include "app/shell/GameSettings.h"

#include "platform/types/Class.h"

namespace Morvane {

ORVID_CLASS(GameSettingVar, "Morvane.GameSettingVar");
ORVID_CLASS(GameSettings, "Morvane.GameSettings");

void GameSettingVar::Describe(Class<GameSettingVar>& type) {
    type.Constructor<>()
        .Field("varName", &GameSettingVar::varName, Stored | Scripted)
        .Field("varVal", &GameSettingVar::varVal, Stored | Scripted);
}

void GameSettings::Describe(Class<GameSettings>& type) {
    type.Constructor<>()
        .Field("resMode", &GameSettings::resMode, Stored | Scripted)
        .Field("debugMode", &GameSettings::debugMode, Stored | Scripted)
        .Field("logEnable", &GameSettings::logEnable, Stored | Scripted)
        .Field("updateMode", &GameSettings::updateMode, Stored | Scripted)
        .Field("networkMode", &GameSettings::networkMode, Stored | Scripted)
        .Field("luaByteMode", &GameSettings::luaByteMode, Stored | Scripted)
        .Field("showFps", &GameSettings::showFps, Stored | Scripted)
        .Field("gameFrameRate", &GameSettings::gameFrameRate, Stored | Scripted)
        .Field("gameSettingVars", &GameSettings::gameSettingVars, Stored | Scripted);
}

}  // namespace Morvane
