// Raises a state's beats in every frame. An error in one listener is logged, and the next listener runs.
#pragma once

#include "platform/scene/Behaviour.h"
#include "platform/script/LuaState.h"

namespace Varnu {

class LuaLooper final : public Orvid::Behaviour {
public:
    static void Describe(Orvid::Class<LuaLooper>& type);

    // No beats while it is empty.
    Orvid::Ref<LuaState> luaState;

private:
    void FixedUpdate() override;
    void Update() override;
    void LateUpdate() override;
};

}  // namespace Varnu
