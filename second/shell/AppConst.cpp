/*
 * Publishes the framework's constants and settings to the type system and fills the settings from
 * JSON. LoadSettings reads the text and turns a failure into a log line; ApplySettings parses it
 * into a temporary FrameworkSettings, checks that, and only then copies it into the static fields.
 * Those statics are shared by the whole program and no lock guards them here.
 */
#include "second/shell/AppConst.h"

#include "platform/assets/ZipArchive.h"
#include "platform/base/Console.h"
#include "platform/scene/Application.h"
#include "platform/scene/SceneFile.h"
#include "platform/types/Class.h"

namespace Zelkin {
namespace {

constexpr size_t ContentFactorLength = 11;
constexpr size_t SocialCipherKeyLength = 32;

// What the settings file holds.
struct FrameworkSettings final : Entity {
    static void Describe(Class<FrameworkSettings>& type) {
        type.Field("WebUrl", &FrameworkSettings::webUrl, Stored)
            .Field("GameConfigUrl", &FrameworkSettings::gameConfigUrl, Stored)
            .Field("SocialSocketAddress", &FrameworkSettings::socialSocketAddress, Stored)
            .Field("SocialSocketPort", &FrameworkSettings::socialSocketPort, Stored)
            .Field("ContentFactor", &FrameworkSettings::contentFactor, Stored)
            .Field("SocialCipherKey", &FrameworkSettings::socialCipherKey, Stored);
    }

    std::string webUrl, gameConfigUrl, socialSocketAddress, contentFactor, socialCipherKey;
    // Starts at the default, so a settings object that is never given a port still passes the
    // range check and leaves 9998 in place.
    int socialSocketPort = AppConst::DefaultSocialSocketPort;
};

bool IsPrintable(std::string_view text) {
    // Accepts 0x20 to 0x7E, so a space passes while a tab, DEL or any byte of a UTF-8 multi-byte
    // character fails, whether char is signed or not.
    return std::ranges::all_of(text, [](char c) { return c >= 0x20 && c < 0x7F; });
}

}  // namespace

ORVID_CLASS(FrameworkSettings, "Zelkin.FrameworkSettings");
ORVID_CLASS(AppConst, "Zelkin.AppConst");

void AppConst::Describe(Class<AppConst>& type) {
    type.StaticField("DebugMode", &DebugMode)
        .StaticField("ExampleMode", &ExampleMode)
        .StaticField("UpdateMode", &UpdateMode)
        .StaticField("LuaByteMode", &LuaByteMode)
        .StaticField("LuaBundleMode", &LuaBundleMode)
        .StaticField("WebUrl", &WebUrl, ReadOnly | Scripted)
        .StaticField("GameConfigUrl", &GameConfigUrl, ReadOnly | Scripted)
        .StaticField("SocialSocketAddress", &SocialSocketAddress)
        .StaticField("SocialSocketPort", &SocialSocketPort)
        .StaticField("ContentFactor", &ContentFactor, Internal)
        .StaticField("SocialCipherKey", &SocialCipherKey, Internal)
        .StaticField("UserId", &UserId)
        .StaticField("SocketPort", &SocketPort)
        .StaticField("SocketAddress", &SocketAddress)
        .StaticProperty("FrameworkRoot", &FrameworkRoot)
        .Constant("TimerInterval", TimerInterval)
        .Constant("AppName", AppName)
        .Constant("LuaTempDir", LuaTempDir)
        .Constant("AppPrefix", AppPrefix)
        .Constant("ExtName", ExtName)
        .Constant("AssetDir", AssetDir);
}

std::string AppConst::FrameworkRoot() {
    return Application::DataPath() + "/" + AppName;
}

void AppConst::LoadSettings() {
    const std::string path = Application::StreamingAssetsPath() + "/" + SettingsFile;
    // Reading and applying share one try block, so an absent file and a refused value end the same
    // way: one logged error, and the statics as they were.
    try {
        ApplySettings(ReadLocation(path));
    } catch (const std::exception& error) {
        Console::LogError(
            fmt::format("the settings of the second framework cannot be read from {}: {}", path, error.what()));
    }
}

void AppConst::ApplySettings(std::string_view json) {
    FrameworkSettings settings;
    // A key that Describe does not list is refused, so a new setting needs a field there, a check
    // if it has limits, and an assignment below.
    FillFromJson(settings, {json, SettingsFile}, UnknownKeys::Refuse);
    // Empty means not configured and is let through; otherwise the length is checked before the
    // characters.
    if (!settings.contentFactor.empty() &&
        (settings.contentFactor.size() != ContentFactorLength || !IsPrintable(settings.contentFactor))) {
        throw Error("ContentFactor must be {} printable characters", ContentFactorLength);
    }
    if (!settings.socialCipherKey.empty() && settings.socialCipherKey.size() != SocialCipherKeyLength)
        throw Error("SocialCipherKey must be {} characters", SocialCipherKeyLength);
    // Both ends are allowed: 0 and 65535 pass, -1 and 65536 throw.
    if (settings.socialSocketPort < 0 || settings.socialSocketPort > 65535)
        throw Error("SocialSocketPort {} is no port", settings.socialSocketPort);
    // Nothing above this point touches a static, so a text that throws cannot leave half of its
    // values behind.
    WebUrl = settings.webUrl;
    GameConfigUrl = settings.gameConfigUrl;
    SocialSocketAddress = settings.socialSocketAddress;
    SocialSocketPort = settings.socialSocketPort;
    ContentFactor = settings.contentFactor;
    SocialCipherKey = settings.socialCipherKey;
}

}  // namespace Zelkin
