// The scripts' toolbox: scene objects, clocks, packed keys, text formats, scrambled files and debug drawing.
#pragma once

#include "core/OptionalText.h"
#include "platform/base/Color.h"
#include "platform/scene/Transform.h"

namespace Orvid::UI {
class Image;
}

namespace Morvane {

class QvUtility {
public:
    static void Describe(Class<QvUtility>& type);

    static Array<std::string> StringListEmpty;
    // Regular expressions over UTF-16 units.
    static Array<std::string> EmojiPatterns;
    // The step modulus of keyword files. It must be the one that the tool that wrote them used.
    static inline int KeywordStepModulus = 7;

    // Scene objects.

    static SceneObject& NewGameObject(std::string name, Transform* parent = nullptr);
    // With the origin's name and local pose; a new empty object when there is no origin.
    static SceneObject& CloneGameObject(SceneObject* goOrigin, Transform* parent = nullptr);
    static void Destroy(Object* uo) { Object::Destroy(uo); }
    static void DestroyImmediate(SceneObject* go) { Object::DestroyImmediate(go); }
    static void DestroyAllChildImmediate(SceneObject& go);
    static void DestroyAllChild(SceneObject& go, bool bWithRoot);

    // Time and random numbers.

    static float GetRealtimeSinceStartup();
    static float LogTimeBegin() { return GetRealtimeSinceStartup(); }
    static void LogTimeEnd(float t1, std::string_view msg, std::string_view title);
    // The local date and time as 14 digits.
    static std::string RandomTime();
    // Since 1970: whole milliseconds, and seconds.
    static int64_t GetTime();
    static double GetTimeSeconds();
    // The integer form never gives max.
    static int Random(int min, int max);
    static float Random(float min, float max);
    static void InitRandom(int seed);
    // An unpredictable 32-bit integer, in decimal.
    static std::string GetCryptRandomString();

    // Two numbers in one key, the first in the upper half.

    static uint32_t MakeKey32(uint16_t v1, uint16_t v2) { return uint32_t{v1} << 16 | v2; }
    static uint16_t GetKey32First(uint32_t key) { return static_cast<uint16_t>(key >> 16); }
    static uint16_t GetKey32Next(uint32_t key) { return static_cast<uint16_t>(key); }
    static void GetKey32(uint32_t key, int& v1, int& v2);
    static uint64_t MakeKey64(uint32_t v1, uint32_t v2) { return uint64_t{v1} << 32 | v2; }
    static uint32_t GetKey64First(uint64_t key) { return static_cast<uint32_t>(key >> 32); }
    static uint32_t GetKey64Next(uint64_t key) { return static_cast<uint32_t>(key); }
    static void GetKey64(uint64_t key, uint32_t& v1, uint32_t& v2);

    // Texts.

    // 1536 gives "1k 512bytes ".
    static std::string FormatBytesToString(int64_t byteSize);
    // Replaces each match of EmojiPatterns, so twice for a character of two UTF-16 units.
    static OptionalText FilterEmoji(const OptionalText& srcStr, std::string_view filterStr);
    static std::string Base64Encode(std::string_view content);
    static std::string Base64EncodeBytes(const Bytes& conentbytes);
    // These three skip white space, and throw for anything else that is not Base64.
    static std::string Base64Decode(std::string_view content);
    static std::string Base64Decode(const Bytes& bytes);
    static Bytes Base64DecodeToBytes(std::string_view content);
    // The key is the low byte of each of its UTF-16 units. XORDecode changes the caller's array.
    static Bytes XOREncode(std::string_view content, std::string_view cryptKey);
    static std::string XORDecode(const Bytes& content, std::string_view cryptKey);
    // 64 lower-case hexadecimal digits.
    static std::string Sha256HMAC(const OptionalText& key, const OptionalText& content);
    // keyFormat has the placeholders {0}, {1} and {2} for ak, timestamp and expiration.
    static std::string GetSha256Sign(const OptionalText& keyFormat, std::string_view ak, const OptionalText& sk,
                                     const OptionalText& data, int expiration, int64_t timestamp);

    // Scrambled files, described in docs/formats.md. None of these throws, and only the writer logs.

    // Type 1 is XOR with the key; any other is Base64.
    static bool WriteFileWithEndocde(std::string_view filepath, const OptionalText& content, int encodeType,
                                     std::string_view cryptKey);
    static bool ReadFileWithEndocde(std::string_view filepath, int decodeType, std::string_view cryptKey,
                                    std::string& result);
    // Unscrambles the caller's array. After a failure the result holds what had been read by then.
    static bool DecodeCryptKeyword(const Bytes& bytesEncode, std::string_view cryptKey, bool bCheckMd5, bool bDecode,
                                   std::string& result);
    static bool ReadCryptKeyWordFile(std::string_view path, std::string_view cryptKey, bool bCheckMd5, bool bDecode,
                                     std::string& result);

    // The platform.

    // What lies inside the Android package must be read by web request.
    static bool IsInAndroidApkPath(std::string_view path);
    // So must all packaged data in a browser.
    static bool IsVirtualStreamassetPath();
    static bool IsUITextureFormatETC(const UI::Image* csImage);
    // False for the empty text.
    static bool CopyStrToSystemClipboard(const std::string& str);
    // In the editor only.
    static void ClearConsole();

    // Debug drawing, which shows in the editor only. Gizmos last for one frame.

    static void UDrawRay(Vector3 start, Vector3 dir, Color color, float duration);
    static void UDrawLine(Vector3 start, Vector3 end, Color color, float duration);
    static void UDrawRect(Vector3 v1, Vector3 v2, Vector3 v3, Vector3 v4, Color color, float duration);
    // These two lie in the horizontal plane at height 0.
    static void UDrawRectByPosHoldY(Vector3 vCenter, float rectRadius, Color color, float duration);
    static void UDrawGrid(float gridRadius, Vector3 vLeftTop, Vector3 vLeftBottom, Vector3 vRightTop,
                          Vector3 vRightBottom, Color color, float duration);
    static void GizmosDrawWireSphere(Vector3 center, float radius, Color color, float offsetY);
    static void GizmosDrawWireCube(Vector3 center, Vector3 size, Color color, float offsetY);
    static void GizmosDrawRect(Vector3 v1, Vector3 v2, Vector3 v3, Vector3 v4, Color color, float offsetY);
};

}  // namespace Morvane
