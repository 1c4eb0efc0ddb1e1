// The second framework's static toolbox, which its scripts reach by type name: conversions, scene-object look-ups,
// digests, folders, the preference store, an XML key store and plain files.
#pragma once

#include "platform/scene/Transform.h"
#include "second/Platform.h"

namespace Zelkin {

class Util {
public:
    static void Describe(Class<Util>& type);

    // Conversions. Numbers and numeric texts go to the nearest integer, halves to the even one; anything else, and a
    // number out of range, is an error. Nothing gives 0.
    static int Int(const Value& o);
    static int64_t Long(const Value& o);
    // Its float value to 2 decimals, halves to the even digit.
    static float Float(const Value& o);

    // [min, max) for integers, [min, max] for floats.
    static int Random(int min, int max);
    static float Random(float min, float max);
    // The text after the last "_".
    static std::string Uid(const std::string& uid);
    // Milliseconds since 1970.
    static int64_t GetTime();

    // Scene objects. A path is "/"-separated child names below the object.

    static SceneObject* Child(SceneObject* go, const std::string& subnode);
    static SceneObject* Child(Transform* go, const std::string& subnode);
    // Below the object's parent.
    static SceneObject* Peer(SceneObject* go, const std::string& subnode);
    static SceneObject* Peer(Transform* go, const std::string& subnode);
    // The component of that type on the object at the path below a scene object, a transform or a component.
    static Component* Get(const Value& target, const std::string& subnode, const ClassInfo* type);
    // Destroys the object's components of that type, and adds a new one.
    static Component* Add(SceneObject* go, const ClassInfo* type);
    static Component* Add(Transform* go, const ClassInfo* type);
    // Last child first.
    static void ClearChild(Transform* go);

    // 32 lower-case hexadecimal digits.
    static std::string md5(std::string_view source);
    static std::string md5file(const std::string& file);

    // Folders and the platform.

    static std::string DataPath();
    static std::string GetRelativePath();
    static std::string AppContentPath();
    static std::string GetFileText(const std::string& path);
    // The text asset below the art root, through the asset manager; none when it cannot be loaded.
    static std::optional<std::string> ReadFromFile(const std::string& path);
    static bool NetAvailable();
    static bool IsWifi();
    // 2 on the Windows player, 3 on Android, 4 on iOS, 1 elsewhere.
    static int getDevieceType();
    static int CheckRuntimeFile();
    static int CheckEnvironment() { return 1; }

    // Log writes nothing; the others put the local time before the text.
    static void Log(const std::string&) {}
    static void LogWarning(const std::string& str);
    static void LogError(const std::string& str);

    // The preference store. Setting flushes it to disk; removing does not.

    static int GetIntByKey(const std::string& key);
    static std::string GetStringByKey(const std::string& key);
    static bool HasKey(const std::string& key);
    static void SetIntByKey(const std::string& key, int value);
    static void SetStringByKey(const std::string& key, const std::string& value);
    static void RemoveDataByKey(const std::string& key);
    static void ClearPlayerData();

    // The XML key store: files below the per-user folder, whose root "data" has an element for each key.

    static void CreateXmlFile(const std::string& fileName);
    static void UpdateXml(const std::string& fileName, const std::string& key, const std::string& value);
    static std::string GetXmlValue(const std::string& fileName, const std::string& key);

    // Through the device bridge; an error when there is none.
    static void CopyTextContent(const std::string& text);

    // addType 2 adds the scene to the open ones, 1 loads it alone, any other unloads it in the background.
    static void ReplaceScene(const std::string& sceneName, int addType);

    // Plain files.

    // Gives whether the file was there; makes an empty one when it was not.
    static bool CheckForCrateFile(const std::string& path);
    static void CheckForCreateDir(const std::string& path);
    static Bytes ReadBytesFile(const std::string& path);
    static void WriteBytesFile(const Bytes& bytes, const std::string& path);
    // Empties a folder and keeps it; a file path does nothing.
    static void DeleteFileOrDirectory(const std::string& path);

    // The host's services.

    // Main::CallFunction on the host with the name module + "." + function.
    static void CallMethod(const std::string& module, const std::string& function, const Array<Value>& args = {});
    // A full collection of the host's Lua state, then of the assets nobody holds.
    static void ClearMemory();
};

}  // namespace Zelkin
