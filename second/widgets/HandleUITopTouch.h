// Watches touch 0 over the whole screen, whatever lies under it: reports its start and end, and while it is held past
// `holdTime` seconds, reports it every frame.
#pragma once

#include "platform/scene/Behaviour.h"
#include "second/Platform.h"
#include "second/shell/ViewWidgets.h"

namespace Zelkin::Utility {

class HandleUITopTouch final : public Behaviour, public LuaTopTouch {
public:
    using Function = Varnu::LuaFunction;

    static void Describe(Class<HandleUITopTouch>& type);

    void AddTouchBeganFunc(Function f) { touchBeganFunc = std::move(f); }
    void AddTouchHoldFunc(Function f) { touchHoldFunc = std::move(f); }
    void AddTouchEndedFunc(Function f) { touchEndedFunc = std::move(f); }
    void SetIgnoreTouch(bool value) { bIgnore = value; }

    void SetLuaFunctions(Function began, Function ended, Function hold) override;
    void SetIgnore(bool value) override { SetIgnoreTouch(value); }

    float holdTime = 2;
    bool bOnTouch = false;
    bool bIgnore = false;
    float holdLast = 0;
    Function touchBeganFunc, touchHoldFunc, touchEndedFunc;

private:
    void Update() override;
    void OnDestroy() override;
};

}  // namespace Zelkin::Utility
