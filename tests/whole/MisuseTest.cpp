// Calls every member that scripts can see with what a script's mistake might give it, from the main thread, from a
// coroutine and from a task. Each call may return or raise a script error; the test fails by crashing, by hanging, or
// through a sanitizer.
#include <set>

#include "platform/base/Color.h"
#include "platform/base/Geometry.h"
#include "platform/scene/Scene.h"
#include "platform/script/LuaLooper.h"
#include "tests/support/ClientTest.h"

namespace Testing {
namespace {

using namespace Orvid;
using Varnu::LuaFunction;
using Values = std::vector<Value>;

constexpr int ShardCount = 16;

// Classes and members that write or delete files, reach the network or quit, and a pool that makes as many objects as
// it is asked for.
const std::set<std::string> LeftOut = {
    "Morvane.QvFileUtil",
    "Zelkin.AssetsEncrypt",
    "Zelkin.GameObjectPool",
    "Zelkin.RefactoringContent",
    "Zelkin.Util.CheckForCrateFile",
    "Zelkin.Util.CheckForCreateDir",
    "Zelkin.Util.DeleteFileOrDirectory",
    "Zelkin.Util.WriteBytesFile",
    "Morvane.QvMain.QuitGame",
    "Morvane.QvNetworkManager.DoConnect",
    "Morvane.QvNetworkManager.TcpConnect",
    "Morvane.QvSocket.Connect",
    "Orvid.Application.Quit",
};

bool IsLeftOut(const std::string& name) {
    return LeftOut.contains(name) || name.starts_with("Testing.") || name.starts_with("Bound.");
}

class Misuse : public ClientTest, public testing::WithParamInterface<int> {
protected:
    Misuse() {
        settings.drawsFrames = true;
        settings.step = 0.1;
        // Some members take a text as a path.
        std::filesystem::current_path(folder.Path());
    }
    ~Misuse() override { std::filesystem::current_path(startFolder); }

    // In a state of its own, since the client's is among what can be misused.
    void StartAfresh() {
        Start();
        UseLua(*New<Varnu::LuaState>());
        SceneObject& taskHost = SceneObject::Create("TaskHost");
        taskHost.DontDestroyOnLoad();
        Lua().HostTasksOn(taskHost.AddComponent<Varnu::LuaLooper>());
        RunLua(R"(
            Varnu.FindType('Orvid.Screen').SetResolution(32, 32, false)
            -- Each call is made on the main thread, in a coroutine, and in a task.
            function everywhere(body, ...)
                pcall(body, ...)
                coroutine.resume(coroutine.create(function(...) pcall(body, ...) end), ...)
                pcall(Varnu.StartTask, function(...) pcall(body, ...) end, ...)
            end
            local textless = { __tostring = function() error(setmetatable({}, { __tostring = error })) end }
            function raiseTextless() error(setmetatable({}, textless)) end
            trap = { __tostring = raiseTextless }
            for _, event in ipairs { "__index", "__newindex", "__len", "__eq", "__lt", "__le", "__concat", "__call",
                                     "__unm", "__add" } do trap[event] = raiseTextless end
            trap = setmetatable({}, trap))");
        call = RunLua<LuaFunction>(R"(return function(class, name, ...)
            everywhere(function(...) return (name and class[name] or class)(...) end, ...) end)");
        assign = RunLua<LuaFunction>(R"(return function(target, name, value)
            everywhere(function() target[name] = value end); everywhere(function() return tostring(target[name]) end) end)");
        RunLua("dead = Varnu.FindType('Orvid.SceneObject')(); deadPart = dead.transform; dead.DestroyImmediate(dead)");
        callWithDead = RunLua<LuaFunction>(R"(return function(class, name, position, ...)
            for _, remains in ipairs { dead, deadPart } do
                local arguments = { ... }
                arguments[position] = remains
                pcall(name and class[name] or class, unpack(arguments, 1, select("#", ...)))
            end end)");
        quiet = RunLua<LuaFunction>("return function() end");
        raising = RunLua<LuaFunction>("return function() error('raised') end");
        raisingTextless = RunLua<LuaFunction>("return raiseTextless");
        trap = RunLua<Varnu::LuaTable>("return trap");
    }

    void MisuseClass(const ClassInfo& info) {
        StartAfresh();
        for (const Function& constructor : info.constructors) MisuseFunction(info, constructor, Value());
        for (const ClassInfo* owner = &info; owner; owner = owner->base) {
            // What it inherits from the client's or the UI's classes may call its overrides; the rest is tried once.
            if (owner != &info && ClassOf<Behaviour>().IsA(*owner)) break;
            for (const Function& method : owner->methods) {
                if (IsWanted(*owner, method.name, method.use)) MisuseFunction(info, method, Value(method.name));
            }
            for (const Variable& variable : owner->variables) {
                if (IsWanted(*owner, variable.name, variable.use)) MisuseVariable(info, variable);
            }
        }
    }

private:
    static bool IsWanted(const ClassInfo& owner, const std::string& member, Use use) {
        return (use & Scripted) && !IsLeftOut(owner.name) && !IsLeftOut(owner.name + "." + member);
    }

    void MisuseFunction(const ClassInfo& info, const Function& function, const Value& name) {
        Announce(info, function.name);
        Variadic arguments;
        if (function.hasSelf) arguments.push_back(InstanceOf(info));
        const size_t first = arguments.size();
        for (const Parameter& parameter : function.signature->parameters)
            arguments.push_back(Plausible(*parameter.type));
        call.Call(&info, name, arguments);
        for (size_t i = 0; i < arguments.size(); ++i) {
            const Value plausible = arguments[i];
            for (const Value& bad :
                 i < first ? Values{Value()} : Hostile(*function.signature->parameters[i - first].type)) {
                arguments[i] = bad;
                call.Call(&info, name, arguments);
                Frames();
            }
            arguments[i] = plausible;
            callWithDead.Call(&info, name, i + 1, arguments);
        }
        CleanUp();
    }

    void MisuseVariable(const ClassInfo& info, const Variable& variable) {
        Announce(info, variable.name);
        const Value target = variable.isStatic ? Value(&info) : InstanceOf(info);
        const bool isWritable = variable.CanWrite() && !(variable.use & ReadOnly);
        for (const Value& bad : isWritable ? Hostile(variable.WriteType()) : Values{Value()}) {
            assign.Call(target, variable.name, bad);
            Frames();
        }
        CleanUp();
    }

    // A crash leaves no report of its own, so the last line of the output names the member.
    static void Announce(const ClassInfo& info, const std::string& member) {
        fmt::print(stderr, "{}.{}\n", info.name, member);
    }

    void CleanUp() {
        Object::DestroyImmediate(stage.Get());
        Scene::Active().Unload();
        for (const LogLevel level : {LogLevel::Info, LogLevel::Warning, LogLevel::Error}) TakeLog(level);
    }

    // Null where none can be had.
    Value InstanceOf(const ClassInfo& info) {
        if (info.valueType) return info.valueType->construct ? Value::OfType(*info.valueType) : Value();
        Value instance;
        ErrorOf([&] { instance = Value(NewEntity(info)); });
        return instance;
    }

    Ref<Entity> NewEntity(const ClassInfo& info) {
        if (!stage) stage = Load(R"({ "components": [ { "type": "Orvid.UI.Canvas" } ] })");
        if (ClassOf<SceneObject>().IsA(info))
            return Load(R"({ "components": [ { "type": "Orvid.UI.Image" } ] })", &stage->GetTransform());
        const ClassInfo& concrete = ConcreteClassOf(info);
        if (concrete.IsA(ClassOf<Component>()))
            return SceneObject::Create("Subject", &stage->GetTransform()).AddComponent(concrete);
        if (concrete.constructors.empty()) return concrete.Create();

        const Function& constructor = concrete.constructors.front();
        Values values;
        std::vector<Argument> arguments;
        for (const Parameter& parameter : constructor.signature->parameters)
            arguments.push_back(values.emplace_back(Plausible(*parameter.type)).Content());
        return constructor.Call(nullptr, arguments).GetEntity();
    }

    static const ClassInfo& ConcreteClassOf(const ClassInfo& info) {
        const auto canBeMade = [&](const ClassInfo* other) {
            return other->IsA(info) && (other->create || !other->constructors.empty()) && !IsLeftOut(other->name);
        };
        if (canBeMade(&info)) return info;
        if (ClassOf<Transform>().IsA(info)) return ClassOf<Transform>();
        const auto found = std::ranges::find_if(ClassInfo::All(), canBeMade);
        return found == ClassInfo::All().end() ? info : **found;
    }

    Value Plausible(const Type& type, int depth = 0) {
        switch (type.kind) {
            case Kind::Bool: return Value(true);
            case Kind::Integer:
            case Kind::Float:
            case Kind::Double:
            case Kind::Any:
            case Kind::Variadic: return Value(2);
            case Kind::Text:
            case Kind::Text16: return Value("a");
            case Kind::Enum: return Value(type.GetClass().enumValues.back().value);
            case Kind::Optional:
            case Kind::Shared: return Plausible(*type.element, depth);
            case Kind::List: return TableOf(depth < 2 ? Plausible(*type.element, depth + 1) : Value());
            case Kind::Map:
            case Kind::ScriptTable: return TableOf({});
            case Kind::Callback:
            case Kind::Event:
            case Kind::ScriptFunction: return Value(quiet);
            case Kind::Class: return Value(&ClassOf<Transform>());
            default: break;
        }
        // A class may take one of its own kind to be constructed.
        if (!making.insert(&type.GetClass()).second) return {};
        const Value instance = InstanceOf(type.GetClass());
        making.erase(&type.GetClass());
        return instance;
    }

    Values Hostile(const Type& type) {
        constexpr double NaN = std::numeric_limits<double>::quiet_NaN();
        switch (type.kind) {
            case Kind::Bool: return {Value(false), Value("a"), Value(trap)};
            case Kind::Integer:
            case Kind::Enum:
                return {Value(), Value(NaN), Value(0), Value(-1), Value(INT32_MAX), Value(INT32_MIN), Value(1e18)};
            case Kind::Float:
            case Kind::Double: return {Value(), Value(0), Value(-1), Value(1e30), Value(-Infinity), Value(NaN)};
            case Kind::Text:
            case Kind::Text16:
                return {Value(), Value(true), Value(""), Value(std::string("\xFF\0<{%\\", 6)), Value(trap)};
            case Kind::Optional:
            case Kind::Shared: return Hostile(*type.element);
            case Kind::Callback:
            case Kind::Event:
            case Kind::ScriptFunction: return {Value(), Value(1), Value(raising), Value(raisingTextless), Value(trap)};
            case Kind::List: return {Value(), TableOf({}), TableOf(Hostile(*type.element).back()), Value(trap)};
            case Kind::Struct:
                return {Value(),    TableOf({}), TableOf(Value(-1)), TableOf(Value(1e30)), TableOf(Value(NaN)),
                        Value(trap)};
            default: return {Value(), Value("a"), TableOf({}), Plausible(type), Value(trap)};
        }
    }

    // Twice the element, which also makes the first two axes of a vector.
    Value TableOf(const Value& element) {
        const Varnu::LuaTable table = Lua().NewTable();
        for (const int position : {1, 2}) table.Set(position, element);
        return Value(table);
    }

    const std::filesystem::path startFolder = std::filesystem::current_path();
    LuaFunction call, callWithDead, assign, quiet, raising, raisingTextless;
    Varnu::LuaTable trap;
    Handle<SceneObject> stage;
    std::set<const ClassInfo*> making;
};

TEST_P(Misuse, NoMemberCrashes) {
    const std::vector<const ClassInfo*>& classes = ClassInfo::All();
    for (size_t i = GetParam(); i < classes.size(); i += ShardCount) {
        if (!classes[i]->IsEnum() && !IsLeftOut(classes[i]->name)) MisuseClass(*classes[i]);
    }
    Close();
    TakeErrors();
}

INSTANTIATE_TEST_SUITE_P(EveryClass, Misuse, testing::Range(0, ShardCount));

}  // namespace
}  // namespace Testing
