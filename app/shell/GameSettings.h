// The content of "GameSettings.json".
#pragma once

#include "core/Platform.h"

namespace Morvane {

struct GameSettingVar final : Entity {
    static void Describe(Class<GameSettingVar>& type);

    std::optional<std::string> varName;
    std::optional<std::string> varVal;
};

struct GameSettings final : Entity {
    static void Describe(Class<GameSettings>& type);

    // Start-up copies these four into AppConst.
    int resMode = 0;
    bool debugMode = false;
    bool logEnable = false;
    int gameFrameRate = 0;

    // Only scripts read these.
    bool updateMode = false;
    bool networkMode = false;
    bool luaByteMode = false;
    bool showFps = false;
    std::vector<Ref<GameSettingVar>> gameSettingVars;
};

}  // namespace Morvane
