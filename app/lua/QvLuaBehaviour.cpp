#include "app/lua/QvLuaBehaviour.h"

#include "core/QvLog.h"
#include "platform/types/Class.h"

namespace Morvane {

ORVID_CLASS(QvLuaBehaviour, "Morvane.QvLuaBehaviour");

void QvLuaBehaviour::Describe(Class<QvLuaBehaviour>& type) {
    type.Base<Behaviour>().StaticMethod("BindLua_LWnd", &BindLua_LWnd);
}

void QvLuaBehaviour::BindLua_LWnd(SceneObject* go, const LuaTable& luaTable) {
    if (!luaTable) return QvLog::LogError("BindLua_LWnd | luaTable == null");
    Require(go).AddComponent<QvLuaBehaviour>().mLuaWndTable = luaTable;
}

void QvLuaBehaviour::InvokeWndFunc(const std::string& funcName) {
    const LuaTable table = mLuaWndTable;
    if (!table) return QvLog::LogError("mLuaWndTable == null");
    if (!table.CallMethod(funcName)) QvLog::LogError("func == null ", funcName);
}

void QvLuaBehaviour::OnDestroy() {
    StopAllCoroutines();
    if (!mLuaWndTable) return;
    InvokeWndFunc("OrvidOnDestroy");
    std::exchange(mLuaWndTable, nullptr).Dispose();
}

}  // namespace Morvane
