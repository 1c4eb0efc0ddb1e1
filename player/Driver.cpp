#include "player/Driver.h"

#include "app/lua/LuaBinder.h"
#include "app/shell/assembly/Client.h"
#include "platform/assets/Resources.h"
#include "platform/base/Error.h"
#include "platform/base/Files.h"
#include "platform/base/Text.h"
#include "platform/device/InputFeed.h"
#include "platform/device/MotionDevice.h"
#include "platform/device/StandInHost.h"
#include "platform/render/Graphics.h"
#include "platform/scene/Application.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Transform.h"
#include "platform/script/LuaLooper.h"
#include "platform/types/Class.h"
#include "second/device/BridgeStandIn.h"
#include "second/shell/Main.h"

namespace Player {
namespace {

using namespace Orvid;
using Morvane::Client;
using Varnu::LuaState;

// Gives the body of the task, from the script and a function to call when that has returned.
constexpr std::string_view Runner = R"(
    function Driver.Frames(count)
        for _ = 1, count or 1 do Varnu.WaitFrame() end
    end
    local script, onReturn = ...
    return function() script(); onReturn() end)";

// Set by the constructor and cleared by the destructor, since the frame step below is static and
// also runs while no driver exists.
Player::Driver* current = nullptr;

// After the frame's tasks, where "main.lua" has run, and before its layout: so the script's first step runs inside a
// frame as every later one does, and what it makes there is laid out by the time its first Driver.Frames(1) returns.
const FrameStep startInFrame(
    Phase::Tweens,
    [] {
        if (current) current->StartWhenReady();
    },
    -100);

// The value of Orvid.TouchPhase, its number, or its name in any case.
TouchPhase PhaseOf(const Value& phase) {
    // Names are tried first. A number's text matches none of them and falls through to the plain
    // conversion.
    for (const ClassInfo::EnumValue& known : ClassOf<TouchPhase>().enumValues) {
        if (EqualsIgnoreCase(known.name, phase.ToText())) return static_cast<TouchPhase>(known.value);
    }
    return phase.As<TouchPhase>();
}

// An object, one of its components, or its name or path.
SceneObject& ObjectOf(const Value& target) {
    // The component test comes first, so that a component stands for its owner. Then anything but
    // a string must convert to an object handle, and a string is looked up.
    if (const auto* component = dynamic_cast<Component*>(target.GetEntity())) return component->Owner();
    if (!target.Is<std::string>()) return *target.As<Handle<SceneObject>>();
    SceneObject* found = SceneObject::Find(target.ToText());
    if (!found) throw Error("there is no object \"{}\"", target.ToText());
    return *found;
}

void Touch(int id, const Value& phase, float x, float y) {
    InputFeed::Touch(id, PhaseOf(phase), {x, y});
}

void Mouse(float x, float y, bool isDown) {
    // The pointer moves first, so that the press or release happens at the new position.
    InputFeed::MouseMove({x, y});
    InputFeed::MouseButton(MouseButton::Left, isDown);
}

void Key(const std::string& name, bool isDown) {
    InputFeed::Key(KeyNamed(name), isDown);
}

void Send(const Value& target, const std::string& method, const Value& text) {
    if (!ObjectOf(target).SendMessage(method, text)) throw Error("the message {} has no receiver", method);
}

Handle<SceneObject> Instantiate(const std::string& json, const Value& parent) {
    // A null parent leaves the object without one. It is read completely before BringToLife, so a
    // template that fails to parse brings nothing to life.
    Transform* under = parent.IsNull() ? nullptr : &ObjectOf(parent).GetTransform();
    SceneObject& object = ReadTemplate({json, "Driver.Instantiate", Resources::Resolve});
    object.BringToLife(under);
    return object;
}

// As minimising and restoring the window do.
void Pause(bool isPaused) {
    Application::NotifyPause(isPaused);
}

// The gyroscope's attitude, in Euler angles.
void Tilt(float x, float y, float z) {
    auto* motion = dynamic_cast<StandInMotionDevice*>(&MotionDevice::Current());
    if (!motion) throw Error("the motion device is a real one");
    motion->attitude = Quaternion::Euler({x, y, z});
}

StandInHost& StandIn() {
    auto* host = dynamic_cast<StandInHost*>(NativeHost::Current().get());
    if (!host) throw Error("there is no stand-in host under this identity");
    return *host;
}

// A whole number goes as an int where it fits, any other number as a float.
HostValue HostValueOf(const Value& value) {
    if (value.IsNull()) return {};
    if (value.Is<bool>()) return value.As<bool>();
    if (value.Is<std::string>()) return value.As<std::string>();
    if (value.Is<int64_t>()) {
        // The ranges are tested on the 64-bit value before narrowing: 5 goes as an int, 3000000000
        // stays an int64_t, and 2.5 reaches the float below.
        const int64_t whole = value.As<int64_t>();
        if (whole >= INT_MIN && whole <= INT_MAX) return static_cast<int>(whole);
        return whole;
    }
    return value.As<float>();
}

void HostAnswer(const std::string& method, const Value& answer) {
    StandIn().Answer(method, HostValueOf(answer));
}

std::string HostFolder() {
    return Zelkin::BridgeStandIn::Folder();
}

// For a scene without the client: a state with the same interface, hosted on the looper.
Ref<LuaState> NewOwnState(Varnu::LuaLooper& host) {
    // The looper holds the state, and the interface is bound before Start, so that it is there
    // once the state runs.
    host.luaState = New<LuaState>();
    host.luaState->OpenAllLibraries();
    Morvane::LuaBinder::Bind(*host.luaState);
    host.luaState->HostTasksOn(host);
    host.luaState->Start();
    return host.luaState;
}

// A scene of the second framework has its own host, whose state the script shares.
Ref<LuaState> SecondFrameworkState() {
    const Zelkin::Main* host = Zelkin::Main::Instance();
    // Null here makes Driver::Start fall back to a state of its own.
    return host ? host->State() : nullptr;
}

}  // namespace

// When the client is present, it alone decides. Otherwise a second-framework host that exists
// without being inited counts as stopped, and a scene with neither does not.
bool HasStartupStopped() {
    if (Client::IsPresent()) return Client::HasStartupStopped();
    const Zelkin::Main* host = Zelkin::Main::Instance();
    return host && !host->inited;
}

void SaveScreenshot(const std::filesystem::path& path) {
    WriteFile(path, Graphics::CaptureScreen().EncodePng(false));
}

Driver::Driver(std::string scriptPath) : scriptPath(std::move(scriptPath)) {
    current = this;
}

Driver::~Driver() {
    current = nullptr;
}

void Driver::StartWhenReady() {
    // Runs every frame until it has started or failed. With a client present it waits for that
    // client's Lua state, as the script must share it.
    if (task || hasFailed || (Client::IsPresent() && !Client::StartedLuaState()) || HasStartupStopped()) return;
    // A failed start is remembered, so it is not tried again in later frames, and Step reports it.
    hasFailed = !Guarded([this] { Start(); });
}

Driver::Outcome Driver::Step() {
    if (hasFailed) return Outcome::Failed;
    if (!task) {
        // No task yet is normal while the application starts up; once start-up has stopped, none
        // will come, so waiting would not end.
        if (!HasStartupStopped()) return Outcome::Running;
        Console::LogError("start-up has stopped, so the driven script cannot run");
        return Outcome::Failed;
    }
    if (!task->IsDone()) return Outcome::Running;
    // The runner calls onReturn only after script() has come back. A task that is done without it
    // was therefore ended by an error.
    return hasReturned ? Outcome::Returned : Outcome::Failed;
}

void Driver::Start() {
    auto& host = SceneObject::Create("Driver").AddComponent<Varnu::LuaLooper>();
    // The task lives on this object's looper, so loading another scene must not destroy it.
    host.Owner().DontDestroyOnLoad();
    Ref<LuaState> lua = Client::IsPresent() ? Client::StartedLuaState() : SecondFrameworkState();
    if (!lua) lua = NewOwnState(host);
    // Comes before the runner is called, because that chunk adds Frames to the Driver table.
    PublishFunctions(*lua);

    // In Lua a chunk name starting with "@" denotes a file, so error messages show the script's
    // path; one starting with "=" is shown as it stands.
    const Varnu::LuaFunction script = lua->Compile(ReadFile(scriptPath), "@" + scriptPath);
    const Callback<void()> onReturn = [this] { hasReturned = true; };
    // Call runs the outer chunk at once, which defines Frames and returns the inner function; that
    // function becomes the body of the task.
    task =
        host.StartCoroutine(lua->NewTask(lua->Compile(Runner, "=Driver").Call<Varnu::LuaFunction>(script, onReturn)));
}

void Driver::PublishFunctions(LuaState& lua) {
    // Deduces the signature from the function pointer, so that a plain function needs no callback
    // type spelled out. The three below capture the state or the driver, so they name theirs.
    const auto publish = [&]<class R, class... A>(const char* name, R (*function)(A...)) {
        lua.Publish(std::string("Driver.") + name, Callback<R(A...)>(function));
    };
    publish("Touch", Touch);
    publish("Mouse", Mouse);
    publish("Key", Key);
    publish("Type", InputFeed::Text);
    publish("Send", Send);
    publish("Instantiate", Instantiate);
    publish("Pause", Pause);
    publish("Tilt", Tilt);
    publish("HostAnswer", HostAnswer);
    publish("HostFolder", HostFolder);
    lua.Publish("Driver.HostCalls", Callback<Varnu::LuaTable()>([&lua] { return HostCalls(lua); }));
    // A relative path lands under startFolder; an absolute one replaces it, as the path operator
    // does.
    lua.Publish("Driver.Screenshot",
                Callback<void(std::string)>([this](const std::string& path) { SaveScreenshot(startFolder / path); }));
    lua.Publish("Driver.TakeLog", Callback<Varnu::LuaTable()>([this, &lua] { return TakeLog(lua); }));
}

Varnu::LuaTable Driver::HostCalls(LuaState& lua) {
    const Varnu::LuaTable calls = lua.NewTable();
    for (int count = 0; const HostCall& call : StandIn().TakeCalls()) {
        const Varnu::LuaTable table = lua.NewTable();
        table.Set("class", call.className);
        table.Set("method", call.method);
        for (int index = 0; const HostValue& argument : call.arguments) {
            // Counted even for an empty argument, which is not stored, so the others keep their
            // positions: ("a", empty, 3) gives entries 1 and 3. A script should therefore not rely
            // on the table's length.
            ++index;
            std::visit(
                [&](const auto& value) {
                    if constexpr (!std::is_same_v<std::decay_t<decltype(value)>, std::monostate>)
                        table.Set(index, value);
                },
                argument);
        }
        calls.Set(++count, table);
    }
    return calls;
}

Varnu::LuaTable Driver::TakeLog(LuaState& lua) {
    const Varnu::LuaTable entries = lua.NewTable();
    for (int count = 0; const LogEntry& entry : log.Take()) {
        const Varnu::LuaTable table = lua.NewTable();
        table.Set("level", NameOf(entry.level));
        table.Set("text", entry.text);
        // The count is raised before use, as Lua sequences begin at 1.
        entries.Set(++count, table);
    }
    return entries;
}

}  // namespace Player
