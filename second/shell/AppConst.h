// The second framework's fixed names and defaults, and the values that its settings file gives. The file is
// "etc/ZelkinSettings.json" below the streaming-assets folder; the host reads it when it wakes.
#pragma once

#include "second/Platform.h"

namespace Zelkin {

class AppConst {
public:
    static void Describe(Class<AppConst>& type);

    static constexpr const char* SettingsFile = "etc/ZelkinSettings.json";

    static inline bool DebugMode = false;
    static inline bool ExampleMode = false;
    static inline bool UpdateMode = false;
    static inline bool LuaByteMode = true;
    static inline bool LuaBundleMode = false;

    static constexpr int TimerInterval = 1;
    static constexpr const char* AppName = "Zelkin";
    static constexpr const char* LuaTempDir = "Lua/";
    static constexpr const char* AppPrefix = "Zelkin_";
    static constexpr const char* ExtName = ".orvid3d";
    static constexpr const char* AssetDir = "StreamingAssets";
    static constexpr int DefaultSocialSocketPort = 9998;

    // From the settings file.
    static inline std::string WebUrl;
    static inline std::string GameConfigUrl;
    static inline std::string SocialSocketAddress;
    static inline int SocialSocketPort = DefaultSocialSocketPort;
    // Of the content scrambler: 11 printable characters.
    static inline std::string ContentFactor;
    // Of the social server's cipher: 32 characters. Scripts never see it.
    static inline std::string SocialCipherKey;

    // The scripts set the game server's before they connect.
    static inline std::string UserId;
    static inline int SocketPort = 0;
    static inline std::string SocketAddress;

    // The engine's data path + "/Zelkin".
    static std::string FrameworkRoot();

    // Reads the settings file. A missing or faulty one logs an error and leaves the defaults.
    static void LoadSettings();
    // Takes the settings from the text of such a file; throws for a faulty one.
    static void ApplySettings(std::string_view json);
};

}  // namespace Zelkin
