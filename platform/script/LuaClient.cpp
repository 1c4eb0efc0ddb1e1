#include "platform/script/LuaClient.h"

#include "platform/base/ScopeExit.h"
#include "platform/base/Statics.h"
#include "platform/types/Class.h"

namespace Varnu {
namespace {

// Set once by the program, so no reset clears it.
LuaClient::Registration registration = nullptr;

struct Clients {
    Orvid::Handle<LuaClient> instance;
};

Clients& TheClients() {
    return Orvid::Global<Clients>();
}

}  // namespace

ORVID_CLASS(LuaClient, "Varnu.LuaClient");

void LuaClient::Describe(Orvid::Class<LuaClient>& type) {
    type.Base<Behaviour>();
}

void LuaClient::SetRegistration(Registration fill) {
    registration = fill;
}

LuaClient* LuaClient::Instance() {
    return TheClients().instance.Get();
}

void LuaClient::Awake() {
    TheClients().instance = this;
    Init();
    Orvid::SceneManager::sceneLoaded.Add(
        *this, [this](Orvid::Scene& scene, Orvid::LoadSceneMode mode) { OnSceneLoaded(scene, mode); });
}

void LuaClient::Init() {
    InitLoader();
    luaState = Orvid::New<LuaState>();
    if (loader) luaState->SetFileReader(loader);
    OpenLibs();
    Bind();
    LoadLuaFiles();
}

void LuaClient::OpenLibs() {
    for (const char* library : {"pb", "struct", "lpeg", "socket.core"}) luaState->OpenLibrary(library);
}

void LuaClient::Bind() {
    if (registration) registration(*luaState);
    luaState->HostTasksOn(*this);
}

void LuaClient::OnLoadFinished() {
    luaState->Start();
    looper = Owner().AddComponent<LuaLooper>();
    looper->luaState = luaState;
    StartMain();
}

void LuaClient::StartMain() {
    levelLoaded = luaState->GetFunction("OnLevelWasLoaded");
    CallMain();
}

void LuaClient::CallMain() {
    if (const LuaFunction main = luaState->GetFunction("Main")) main.Call();
}

void LuaClient::OnSceneLoaded(Orvid::Scene&, Orvid::LoadSceneMode) {}

void LuaClient::Destroy() {
    if (!luaState || isQuitting) return;
    // A script that destroys this client as it quits must not free it before the state is closed.
    const Orvid::Ref<LuaClient> keep(this);
    Orvid::SceneManager::sceneLoaded.RemoveOwnedBy(*this);
    // The state stays open while the scripts quit, so that they can still be called; a script that fails as it quits
    // still has its state closed, and one that destroys this client meanwhile closes nothing twice.
    isQuitting = true;
    const Orvid::ScopeExit close([this] {
        const Orvid::Ref<LuaState> state = std::exchange(luaState, nullptr);
        levelLoaded.Dispose();
        if (looper) looper->luaState = nullptr;
        Orvid::Object::Destroy(std::exchange(looper, nullptr).Get());
        state->Dispose();
        if (TheClients().instance.Get() == this) TheClients().instance = nullptr;
        isQuitting = false;
    });
    if (const LuaFunction quit = luaState->GetFunction("OnApplicationQuit")) quit.Call();
}

}  // namespace Varnu
