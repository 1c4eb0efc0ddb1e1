#include "app/lua/QvLuaManager.h"

#include "app/lua/LuaBinder.h"
#include "app/shell/QvMain.h"
#include "app/shell/QvMgrCenter.h"
#include "core/AppConst.h"
#include "platform/base/Console.h"
#include "platform/base/Statics.h"
#include "platform/scene/Application.h"
#include "platform/types/Class.h"

namespace Morvane {
namespace {

// A script may have filled the shared array.
const OnReset reset([] { QvLuaManager::EmptyStringArray = NewArray<std::string>(); });

}  // namespace

ORVID_CLASS(QvLuaManager, "Morvane.QvLuaManager");

void QvLuaManager::Describe(Class<QvLuaManager>& type) {
    type.Base<QvBaseManager>()
        .Constructor<>()
        .StaticField("gInstance", &gInstance, Internal)
        .StaticProperty("Instance", [] { return gInstance; })
        .StaticProperty(
            "EmptyStringArray", [] { return EmptyStringArray; },
            [](Array<std::string> value) { EmptyStringArray = value; })
        .StaticField("mGameLuaTable", &mGameLuaTable)
        .StaticMethod("BindLua_LGameInterface", &BindLua_LGameInterface)
        .Method("DoStart", &QvLuaManager::DoStart)
        .Method("DoFile", &QvLuaManager::DoFile)
        .Method("LuaGC", &QvLuaManager::LuaGC)
        .Method("OnOrvidSceneLoaded", &QvLuaManager::OnOrvidSceneLoaded)
        .Method("SetKeepBundle", &QvLuaManager::SetKeepBundle)
        .Method("ClearAllBundle", &QvLuaManager::ClearAllBundle)
        .Method("ReloadLuaBundle", &QvLuaManager::ReloadLuaBundle)
        .Method("GetAllLuaPathInBundle", &QvLuaManager::GetAllLuaPathInBundle)
        .Method("GetLuaBundleCount", &QvLuaManager::GetLuaBundleCount);
}

void QvLuaManager::Initialize() {
    gInstance = this;
    mLuaLoader = New<QvLuaLoader>();
    mLuaState = New<Varnu::LuaState>();
    mLuaState->OpenAllLibraries();
    LuaBinder::Bind(*mLuaState);
    mLuaState->HostTasksOn(*QvMgrCenter::main());
}

bool QvLuaManager::DoStart() {
    const AnyRef held(this);  // "main.lua" can dispose the managers and make new ones.
    InitLuaPath();
    mLuaState->Start();
    mLuaLooper = QvMgrCenter::managerObject->AddComponent<Varnu::LuaLooper>();
    mLuaLooper->luaState = mLuaState;
    DoFile("main.lua");
    hasRunMain = true;
    return true;
}

void QvLuaManager::InitLuaPath() {
    if (!Application::IsEditor()) return;
    for (const std::string_view folder :
         {AppConst::CodePath_Lua, AppConst::CodePath_Lua_Varnu, AppConst::ResPath_Lua}) {
        Varnu::LuaFileReader::AddSearchPath(Application::DataPath() + std::string(folder));
    }
}

void QvLuaManager::OnDispose() {
    CallMethodForGame("ShutDown");
    BindLua_LGameInterface(nullptr);
    if (mLuaLooper) mLuaLooper->luaState = nullptr;
    Object::Destroy(std::exchange(mLuaLooper, nullptr).Get());
    if (mLuaState) std::exchange(mLuaState, nullptr)->Dispose();
    if (mLuaLoader) std::exchange(mLuaLoader, nullptr)->Dispose();
    gInstance = nullptr;
}

void QvLuaManager::LuaGC() {
    if (mLuaState) mLuaState->CollectGarbage();
}

Array<Value> QvLuaManager::CallFunction(const std::string& funcName, const Array<Value>& args) {
    if (const LuaFunction function = mLuaState->GetFunction(funcName)) return function.Call<Array<Value>>(args);
    Console::LogWarning(fmt::format("there is no Lua function {}", funcName));
    return nullptr;
}

void QvLuaManager::BindLua_LGameInterface(const LuaTable& luaTable) {
    if (mGameLuaTable != luaTable) mGameLuaTable.Dispose();
    mGameLuaTable = luaTable;
}

void QvLuaManager::SetKeepBundle(bool bKeep) {
    if (mLuaLoader) mLuaLoader->SetKeepBundle(bKeep);
}

void QvLuaManager::ClearAllBundle(bool bUnloadAllObjects) {
    if (mLuaLoader) mLuaLoader->ClearAllBundle(bUnloadAllObjects);
}

void QvLuaManager::ReloadLuaBundle(const std::string& bundleName, const QvLuaLoader::ReloadCallback& csFunc) {
    mLuaLoader ? mLuaLoader->ReloadLuaBundle(bundleName, csFunc) : csFunc(-1, bundleName);
}

Array<std::string> QvLuaManager::GetAllLuaPathInBundle(const std::string& bundleName) {
    return mLuaLoader ? NewArray(mLuaLoader->GetLuaPathInLuaBundle(bundleName)) : EmptyStringArray;
}

int QvLuaManager::GetLuaBundleCount() const {
    return mLuaLoader ? mLuaLoader->GetLuaBundleCount() : 0;
}

}  // namespace Morvane
