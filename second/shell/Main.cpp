/*
 * Starts the Lua side, forwards calls to global script functions by name, and shuts it all down
 * again. StartMain does the bulk of the start: it adds the network component, runs Main.lua and
 * fetches two functions that are kept for touches and button clicks. Named calls look their
 * function up each time and differ in what a missing one means: CallRequired throws, while
 * CallFunction and CallOnce log a warning and return. Destroy lets go of the kept functions before
 * it hands over to the base client's own shutdown.
 */
#include "second/shell/Main.h"

#include "platform/base/Console.h"
#include "platform/device/Input.h"
#include "platform/device/Screen.h"
#include "platform/types/Class.h"
#include "second/shell/AppConst.h"
#include "second/shell/LuaLoader.h"
#include "second/shell/NetworkLink.h"
#include "second/shell/Util.h"

namespace Zelkin {
ORVID_CLASS(Main, "Zelkin.Main");

void Main::Describe(Class<Main>& type) {
    type.Base<Varnu::LuaClient>()
        .StaticField("instance", &instance, Internal)  // So that a reset forgets it.
        .StaticProperty("Instance", [] { return instance; })
        .Field("inited", &Main::inited)
        .Method("CallFunction", &Main::CallFunction)
        .Method("StartLogo", &Main::StartLogo)
        .Method("ShowLoginViewAfterMovie", &Main::ShowLoginViewAfterMovie)
        .Method("CallLuaMain", &Main::CallLuaMain)
        .Method("ShowTouchClickEffect", &Main::ShowTouchClickEffect)
        .Method("GetButtonClickFunc", &Main::GetButtonClickFunc)
        .Method("LuaGC", &Main::LuaGC);
}

void Main::Awake() {
    // Set before the base class wakes, so that code running during its start-up can already reach
    // this object through Instance().
    instance = this;
    Owner().DontDestroyOnLoad();
    Screen::SetSleepTimeout(Screen::NeverSleep);
    AppConst::LoadSettings();
    LuaClient::Awake();
}

void Main::InitLoader() {
    loader = New<LuaLoader>();
}

void Main::OpenLibs() {
    LuaClient::OpenLibs();
    for (const char* library : {"cjson", "cjson.safe"}) luaState->OpenLibrary(library);
}

void Main::LoadLuaFiles() {
    OnLoadFinished();
}

void Main::StartMain() {
    // The component is on the object before Main.lua runs, but its OnInit waits until
    // InitNecessary has returned. An exception on the way leaves inited false.
    NetworkLink::AddTo(Owner());
    luaState->DoFile("Main.lua");
    CallRequired("InitNecessary");
    if (NetworkLink* network = NetworkLink::Of(Owner())) network->OnInit();
    mTouchEffectFunc = luaState->GetFunction("ShowClickEffect");
    mButtonClickFunc = luaState->GetFunction("PlayButtonClickAudio");
    inited = true;
}

void Main::Update() {
    if (Input::TouchCount() == 0) return;
    const Touch touch = Input::GetTouch(0);
    // Only the first touch counts, and its effect plays when the finger lifts.
    if (touch.phase == TouchPhase::Ended) ShowTouchClickEffect(touch.position);
}

void Main::Destroy() {
    Util::ClearMemory();
    if (NetworkLink* network = NetworkLink::Of(Owner())) network->Unload();
    // The exchange empties the member first, so it never holds a disposed function.
    std::exchange(mTouchEffectFunc, nullptr).Dispose();
    std::exchange(mButtonClickFunc, nullptr).Dispose();
    LuaClient::Destroy();
}

LuaFunction Main::FindFunction(const std::string& funcName) {
    if (!luaState) return nullptr;
    LuaFunction function = luaState->GetFunction(funcName);
    if (!function) Console::LogWarning(fmt::format("there is no Lua function {}", funcName));
    return function;
}

void Main::CallFunction(const std::string& funcName, const Array<Value>& args) {
    const LuaFunction function = FindFunction(funcName);
    if (!function) return;
    Variadic arguments;
    // A null array means a call without arguments.
    if (args) arguments.assign(args->begin(), args->end());
    function.Call(arguments);
}

void Main::CallRequired(const std::string& funcName) {
    const LuaFunction function = luaState ? luaState->GetFunction(funcName) : nullptr;
    // A missing state ends here too, with the same message.
    if (!function) throw Error("there is no Lua function {}, which the scripts must define", funcName);
    function.Call();
    function.Dispose();
}

void Main::CallOnce(const std::string& funcName) {
    if (const LuaFunction function = FindFunction(funcName)) {
        function.Call();
        function.Dispose();
    }
}

void Main::StartLogo() {
    CallRequired("StartLogo");
}

void Main::ShowLoginViewAfterMovie() {
    CallRequired("ShowLoginViewAfterMovie");
}

void Main::CallLuaMain() {
    CallOnce("Main");
}

void Main::ShowTouchClickEffect(Vector2 position) {
    // Looks again when start-up found nothing, so a function that is defined later still gets
    // picked up. A miss stays silent here, where FindFunction would log a warning for each touch.
    if (!mTouchEffectFunc && luaState) mTouchEffectFunc = luaState->GetFunction("ShowClickEffect");
    if (mTouchEffectFunc) mTouchEffectFunc.Call(position);
}

LuaFunction Main::GetButtonClickFunc() {
    if (!mButtonClickFunc && luaState) mButtonClickFunc = luaState->GetFunction("PlayButtonClickAudio");
    return mButtonClickFunc;
}

void Main::LuaGC() {
    if (luaState) luaState->CollectGarbage();
}

}  // namespace Zelkin
