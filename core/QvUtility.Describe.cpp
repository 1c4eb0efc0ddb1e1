// What scripts see of QvUtility, and its variables.
#include "core/QvUtility.h"
#include "platform/base/Statics.h"
#include "platform/types/Class.h"
#include "platform/ui/Image.h"

namespace Morvane {
namespace {

using StringList = Array<std::string>;

// Surrogates, private use, unassigned code points, dingbats.
StringList DefaultEmojiPatterns() {
    return NewArray<std::string>({R"(\p{Cs})", R"(\p{Co})", R"(\p{Cn})", R"([\u2702-\u27B0])"});
}

// A script may have replaced the arrays, or changed their elements.
const OnReset reset([] {
    QvUtility::StringListEmpty = NewArray<std::string>();
    QvUtility::EmojiPatterns = DefaultEmojiPatterns();
});

}  // namespace

StringList QvUtility::StringListEmpty = NewArray<std::string>();
StringList QvUtility::EmojiPatterns = DefaultEmojiPatterns();

ORVID_CLASS(QvUtility, "Morvane.QvUtility");

void QvUtility::Describe(Class<QvUtility>& type) {
    type.Constructor<>()
        .StaticProperty(
            "StringListEmpty", [] { return StringListEmpty; },
            [](StringList value) { StringListEmpty = std::move(value); })
        .StaticProperty(
            "EmojiPatterns", [] { return EmojiPatterns; }, [](StringList value) { EmojiPatterns = std::move(value); })
        .StaticField("KeywordStepModulus", &KeywordStepModulus)
        .StaticMethod("NewGameObject", &NewGameObject)
        .StaticMethod("CloneGameObject", &CloneGameObject)
        .StaticMethod("Destroy", &Destroy)
        .StaticMethod("DestroyImmediate", &DestroyImmediate)
        .StaticMethod("DestroyAllChildImmediate", &DestroyAllChildImmediate)
        .StaticMethod("DestroyAllChild", &DestroyAllChild)
        .StaticMethod("GetRealtimeSinceStartup", &GetRealtimeSinceStartup)
        .StaticMethod("LogTimeBegin", &LogTimeBegin)
        .StaticMethod("LogTimeEnd", &LogTimeEnd)
        .StaticMethod("RandomTime", &RandomTime)
        .StaticMethod("GetTime", &GetTime)
        .StaticMethod("GetTimeSeconds", &GetTimeSeconds)
        .StaticMethod("Random", Overload<int, int>(&Random))
        .StaticMethod("Random", Overload<float, float>(&Random))
        .StaticMethod("InitRandom", &InitRandom)
        .StaticMethod("GetCryptRandomString", &GetCryptRandomString)
        .StaticMethod("MakeKey32", &MakeKey32)
        .StaticMethod("GetKey32First", &GetKey32First)
        .StaticMethod("GetKey32Next", &GetKey32Next)
        .StaticMethod("GetKey32", &GetKey32)
        .StaticMethod("MakeKey64", &MakeKey64)
        .StaticMethod("GetKey64First", &GetKey64First)
        .StaticMethod("GetKey64Next", &GetKey64Next)
        .StaticMethod("GetKey64", &GetKey64)
        .StaticMethod("FormatBytesToString", &FormatBytesToString)
        .StaticMethod("FilterEmoji", &FilterEmoji)
        .StaticMethod("Base64Encode", &Base64Encode)
        .StaticMethod("Base64EncodeBytes", &Base64EncodeBytes)
        .StaticMethod("Base64Decode", Overload<std::string_view>(&Base64Decode))
        .StaticMethod("Base64Decode", Overload<const Bytes&>(&Base64Decode))
        .StaticMethod("Base64DecodeToBytes", &Base64DecodeToBytes)
        .StaticMethod("XOREncode", &XOREncode)
        .StaticMethod("XORDecode", &XORDecode)
        .StaticMethod("Sha256HMAC", &Sha256HMAC)
        .StaticMethod("GetSha256Sign", &GetSha256Sign)
        .StaticMethod("WriteFileWithEndocde", &WriteFileWithEndocde)
        .StaticMethod("ReadFileWithEndocde", &ReadFileWithEndocde)
        .StaticMethod("DecodeCryptKeyword", &DecodeCryptKeyword)
        .StaticMethod("ReadCryptKeyWordFile", &ReadCryptKeyWordFile)
        .StaticMethod("IsInAndroidApkPath", &IsInAndroidApkPath)
        .StaticMethod("IsVirtualStreamassetPath", &IsVirtualStreamassetPath)
        .StaticMethod("IsUITextureFormatETC", &IsUITextureFormatETC)
        .StaticMethod("CopyStrToSystemClipboard", &CopyStrToSystemClipboard)
        .StaticMethod("ClearConsole", &ClearConsole)
        .StaticMethod("UDrawRay", &UDrawRay)
        .StaticMethod("UDrawLine", &UDrawLine)
        .StaticMethod("UDrawRect", &UDrawRect)
        .StaticMethod("UDrawRectByPosHoldY", &UDrawRectByPosHoldY)
        .StaticMethod("UDrawGrid", &UDrawGrid)
        .StaticMethod("GizmosDrawWireSphere", &GizmosDrawWireSphere)
        .StaticMethod("GizmosDrawWireCube", &GizmosDrawWireCube)
        .StaticMethod("GizmosDrawRect", &GizmosDrawRect);

    // Aids of the authoring tools. Scripts that call them run here too, to no effect.
    const auto ignore = [](const Variadic&) {};
    type.StaticMethod("GizmosDrawLabel", ignore)
        .StaticMethod("GizmosDrawGrid", ignore)
        .StaticMethod("HierarchySelect", ignore)
        .StaticMethod("Editor_GetSelectFiles", [](const Variadic&) { return StringListEmpty; });
}

}  // namespace Morvane
