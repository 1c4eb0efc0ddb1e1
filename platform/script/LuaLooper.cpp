/*
 * Passes the fixed, normal and late update callbacks on to the matching events of the Lua state it
 * holds.
 */
#include "platform/script/LuaLooper.h"

#include "platform/scene/Time.h"
#include "platform/types/Class.h"

namespace Varnu {

using Orvid::Time;

ORVID_CLASS(LuaLooper, "Varnu.LuaLooper");

void LuaLooper::Describe(Orvid::Class<LuaLooper>& type) {
    type.Base<Behaviour>();
}

void LuaLooper::FixedUpdate() {
    // The step's length goes out twice, since listeners expect a scaled and an unscaled time.
    if (luaState) luaState->fixedUpdateBeat.RaiseGuarded(Time::FixedDeltaTime(), Time::FixedDeltaTime());
}

void LuaLooper::Update() {
    if (luaState) luaState->updateBeat.RaiseGuarded(Time::DeltaTime(), Time::UnscaledDeltaTime());
}

void LuaLooper::LateUpdate() {
    if (luaState) luaState->lateUpdateBeat.RaiseGuarded(Time::DeltaTime(), Time::UnscaledDeltaTime());
}

}  // namespace Varnu
