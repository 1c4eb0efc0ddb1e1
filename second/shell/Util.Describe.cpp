// What scripts see of Util.
#include "second/shell/Util.h"
#include "platform/types/Class.h"

namespace Zelkin {

ORVID_CLASS(Util, "Zelkin.Util");

void Util::Describe(Class<Util>& type) {
    type.StaticMethod("Int", &Int)
        .StaticMethod("Long", &Long)
        .StaticMethod("Float", &Float)
        .StaticMethod("Random", Overload<int, int>(&Random))
        .StaticMethod("Random", Overload<float, float>(&Random))
        .StaticMethod("Uid", &Uid)
        .StaticMethod("GetTime", &GetTime)
        .StaticMethod("Child", Overload<SceneObject*, const std::string&>(&Child))
        .StaticMethod("Child", Overload<Transform*, const std::string&>(&Child))
        .StaticMethod("Peer", Overload<SceneObject*, const std::string&>(&Peer))
        .StaticMethod("Peer", Overload<Transform*, const std::string&>(&Peer))
        .StaticMethod("Get", &Get)
        .StaticMethod("Add", Overload<SceneObject*, const ClassInfo*>(&Add))
        .StaticMethod("Add", Overload<Transform*, const ClassInfo*>(&Add))
        .StaticMethod("ClearChild", &ClearChild)
        .StaticMethod("md5", &md5)
        .StaticMethod("md5file", &md5file)
        .StaticProperty("DataPath", &DataPath)
        .StaticMethod("GetRelativePath", &GetRelativePath)
        .StaticProperty("AppContentPath", &AppContentPath)
        .StaticMethod("GetFileText", &GetFileText)
        .StaticMethod("ReadFromFile", &ReadFromFile)
        .StaticProperty("NetAvailable", &NetAvailable)
        .StaticProperty("IsWifi", &IsWifi)
        .StaticMethod("getDevieceType", &getDevieceType)
        .StaticMethod("CheckRuntimeFile", &CheckRuntimeFile)
        .StaticMethod("CheckEnvironment", &CheckEnvironment)
        .StaticMethod("Log", &Log)
        .StaticMethod("LogWarning", &LogWarning)
        .StaticMethod("LogError", &LogError)
        .StaticMethod("GetIntByKey", &GetIntByKey)
        .StaticMethod("GetStringByKey", &GetStringByKey)
        .StaticMethod("HasKey", &HasKey)
        .StaticMethod("SetIntByKey", &SetIntByKey)
        .StaticMethod("SetStringByKey", &SetStringByKey)
        .StaticMethod("RemoveDataByKey", &RemoveDataByKey)
        .StaticMethod("ClearPlayerData", &ClearPlayerData)
        .StaticMethod("CreateXmlFile", &CreateXmlFile)
        .StaticMethod("UpdateXml", &UpdateXml)
        .StaticMethod("GetXmlValue", &GetXmlValue)
        .StaticMethod("CopyTextContent", &CopyTextContent)
        .StaticMethod("ReplaceScene", &ReplaceScene)
        .StaticMethod("CheckForCrateFile", &CheckForCrateFile)
        .StaticMethod("CheckForCreateDir", &CheckForCreateDir)
        .StaticMethod("ReadBytesFile", &ReadBytesFile)
        .StaticMethod("WriteBytesFile", &WriteBytesFile)
        .StaticMethod("DeleteFileOrDirectory", &DeleteFileOrDirectory)
        .StaticMethod("CallMethod", &CallMethod, Defaults(Array<Value>()))
        .StaticMethod("ClearMemory", &ClearMemory);
}

}  // namespace Zelkin
