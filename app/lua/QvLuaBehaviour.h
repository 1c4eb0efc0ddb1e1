// Tells a script's window table of its object's life: "OrvidAwake", "OrvidStart" and "OrvidOnDestroy".
#pragma once

#include "app/lua/QvLuaInvokeUtil.h"
#include "platform/scene/Behaviour.h"

namespace Morvane {

class QvLuaBehaviour final : public Behaviour {
public:
    static void Describe(Class<QvLuaBehaviour>& type);

    // Always adds a new component. On an active object that wakes before it has the table, so "OrvidAwake" is missed;
    // scripts may make up for that, and would otherwise run it twice.
    static void BindLua_LWnd(SceneObject* go, const LuaTable& luaTable);
    void InvokeWndFunc(const std::string& funcName);

private:
    void Awake() override { InvokeWndFunc("OrvidAwake"); }
    void Start() override { InvokeWndFunc("OrvidStart"); }
    void OnDestroy() override;

    LuaTable mLuaWndTable;
};

}  // namespace Morvane
