// Calls every member that scripts can see with what a script's mistake might give it, from the main thread, from a
// coroutine and from a task. Each call may return or raise a script error; the test fails by crashing, by hanging, or
// through a sanitizer.
#include <functional>
#include <map>
#include <set>

#include "core/xml/XmlNode.h"
#include "platform/assets/AssetBundle.h"
#include "platform/assets/SceneManager.h"
#include "platform/assets/ZipArchive.h"
#include "platform/base/Color.h"
#include "platform/base/Files.h"
#include "platform/base/Geometry.h"
#include "platform/render/Picture.h"
#include "platform/render/Shader.h"
#include "platform/render/Sprite.h"
#include "platform/scene/Scene.h"
#include "platform/script/LuaLooper.h"
#include "platform/web/WebRequest.h"
#include "resource/QvResource.h"
#include "second/assets/AssetBundles.h"
#include "second/assets/AssetRequest.h"
#include "tests/support/ClientTest.h"
#include "tests/support/Loopback.h"
#include "tests/support/Tone.h"
#include "ui/text/InputValidator.h"

namespace Testing {
namespace {

using namespace Orvid;
using Varnu::LuaFunction;
using Values = std::vector<Value>;

// Walks the classes that ClassInfo lists and calls their scripted members through Lua with one bad
// argument at a time, while the other arguments stay plausible. For each class, MisuseClass starts
// a new Lua state, gets an object in whichever way NewEntity finds, and sends constructors,
// methods and variables through the script functions that StartAfresh defines. CleanUp follows
// each member and checks that no callback ran on the wrong stack. The handles to those script
// functions belong to the current state, so StartAfresh has to come before any misuse. The number
// below splits the classes among that many runs of one test.
constexpr int ShardCount = 16;

// The main framework's file helpers, and members that reach the network or quit. The second framework's file writers
// stay in: they act only at the paths they are given, here relative ones inside the test's folder.
const std::set<std::string> LeftOut = {
    "Morvane.QvFileUtil",
    "Morvane.QvMain.QuitGame",
    "Morvane.QvNetworkManager.DoConnect",
    "Morvane.QvNetworkManager.TcpConnect",
    "Morvane.QvSocket.Connect",
    "Orvid.Application.Quit",
};

// A small bundle with a picture and a scene, written into the test's folder (the current one) and opened afresh for
// each object that needs it.
Ref<AssetBundle> SmallBundle() {
    // Relies on the fixture's constructor having made the test's folder the current one. The
    // bundle is written only on the first call in a folder; later calls open the same file again.
    const std::filesystem::path path = std::filesystem::current_path() / "misuse.bundle";
    if (!IsFile(path)) {
        WriteFile(path, BuildZip({{"Misuse/icon.png", Picture(2, 2, {255, 0, 0, 255}).EncodePng()},
                                  {"Misuse/Misuse.scene", R"({"name": "Misused"})"}},
                                 Compression::Deflate));
    }
    return AssetBundle::LoadFromFile(path.string());
}

// Refuses every character.
struct RefusingValidator final : Morvane::InputValidator {
    char16_t Validate(std::u16string&, int&, char16_t) override { return 0; }
};

Shader& DefaultShader() {
    return Require(Shader::Find(Shader::DefaultName));
}

// What only a load gives, made here as the loader makes it or from a small bundle, and what only a file or the network
// gives, made from a little text or against a loopback port that nothing listens on.
const std::map<std::string, std::function<Ref<Entity>()>> MadeByLoads = {
    {"Orvid.AssetBundle", [] { return SmallBundle(); }},
    {"Orvid.AssetBundleRequest", [] { return SmallBundle()->LoadAssetAsync("icon", ClassOf<Texture2D>()); }},
    {"Orvid.Sprite", [] { return SmallBundle()->LoadAsset<Sprite>("icon"); }},
    {"Orvid.SceneLoadRequest",
     [] {
         // Opened for its scene, which the next line asks for by name.
         SmallBundle();
         return SceneManager::LoadSceneAsync("Misuse", LoadSceneMode::Additive);
     }},
    {"Orvid.Shader", [] { return Ref<Shader>(DefaultShader()); }},
    {"Orvid.AudioClip", [] { return ToneClip(0.25f); }},
    {"Orvid.WebRequest", [] { return WebRequest::Get(Listener().Url() + "/misused"); }},
    {"Morvane.InputValidator", [] { return New<RefusingValidator>(); }},
    {"Morvane.QvResource", [] { return New<Morvane::QvResource>("ui/misused.jet", "misuse"); }},
    {"Morvane.XmlDocument", [] { return Morvane::XmlDocument::FromText(R"(<a b="1"><c>text</c><!-- d --></a>)"); }},
    {"Morvane.XmlNode",
     [] { return Morvane::XmlDocument::FromText(R"(<a b="1"><c>text</c></a>)")->SelectNodes("a/c").front(); }},
    {"Pelgra.AssetBundleAssetRequest", [] { return New<Pelgra::AssetBundleAssetRequest>("a", ClassOf<Object>()); }},
    {"Pelgra.AsyncAssetBundleAssetRequest",
     [] { return New<Pelgra::AsyncAssetBundleAssetRequest>("a", ClassOf<Object>()); }},
    {"Pelgra.SceneAssetRequest", [] { return New<Pelgra::SceneAssetRequest>("a", false); }},
    {"Pelgra.SceneAssetRequestAsync", [] { return New<Pelgra::SceneAssetRequestAsync>("a", false); }},
    {"Pelgra.AsyncAssetBundleLoadRequest", [] { return New<Pelgra::AsyncAssetBundleLoadRequest>("a"); }},
};

// Takes either a class name or a class and member joined by a dot, since LeftOut holds both:
// "Morvane.QvFileUtil" drops a whole class, "Orvid.Application.Quit" a single member. The two
// prefixes drop whole groups of classes.
bool IsLeftOut(const std::string& name) {
    return LeftOut.contains(name) || name.starts_with("Testing.") || name.starts_with("Bound.");
}

// Serves both the parameterized test and the plain ones. GetParam may be called only in the
// former, as the plain tests carry no parameter.
class Misuse : public ClientTest, public testing::WithParamInterface<int> {
protected:
    Misuse() {
        settings.drawsFrames = true;
        settings.step = 0.1;
        // Some members take a text as a path.
        std::filesystem::current_path(folder.Path());
    }
    // Runs before the members and bases are destroyed, so the process has already left the test's
    // folder by then.
    ~Misuse() override { std::filesystem::current_path(startFolder); }

    // In a state of its own, since the client's is among what can be misused.
    void StartAfresh() {
        // The order matters: the new state must be in use before the script is run in it, and the
        // script must have defined its globals before the handles below are fetched. Calling this
        // again replaces the handles along with the state.
        Start();
        UseLua(*New<Varnu::LuaState>());
        // Marked to outlive scene changes because CleanUp unloads the active scene after each
        // member, while "everywhere" goes on starting tasks for the next one.
        SceneObject& taskHost = SceneObject::Create("TaskHost");
        taskHost.DontDestroyOnLoad();
        Lua().HostTasksOn(taskHost.AddComponent<Varnu::LuaLooper>());
        // "everywhere" sets the count back to 0 at its end because a body that yields has not yet
        // come back to lower it, and later callbacks on the main thread would then be counted as
        // stray. "raiseTextless" throws a table whose __tostring throws again, so code that
        // formats a caught error meets a second one. "trap" does the same for indexing, comparing,
        // calling and arithmetic. "anyHostile" has no nil in it, since ipairs would stop there.
        RunLua(R"(
            Varnu.FindType('Orvid.Screen').SetResolution(32, 32, false)
            -- A call made from a coroutine calls back on that coroutine: a callback that finds itself on the main
            -- thread meanwhile ran on a stack that was not the running one.
            local callsFromCoroutines = 0
            strayCallbacks = 0
            function noteCallback()
                if callsFromCoroutines > 0 and coroutine.running() == nil then strayCallbacks = strayCallbacks + 1 end
            end
            local function fromCoroutine(body, ...)
                callsFromCoroutines = callsFromCoroutines + 1
                pcall(body, ...)
                callsFromCoroutines = callsFromCoroutines - 1
            end
            -- Each call is made on the main thread, in a coroutine, and in a task.
            function everywhere(body, ...)
                pcall(body, ...)
                coroutine.resume(coroutine.create(fromCoroutine), body, ...)
                pcall(Varnu.StartTask, fromCoroutine, body, ...)
                callsFromCoroutines = 0
            end
            local textless = { __tostring = function() error(setmetatable({}, { __tostring = error })) end }
            function raiseTextless() noteCallback(); error(setmetatable({}, textless)) end
            trap = { __tostring = raiseTextless }
            for _, event in ipairs { "__index", "__newindex", "__len", "__eq", "__lt", "__le", "__concat", "__call",
                                     "__unm", "__add" } do trap[event] = raiseTextless end
            trap = setmetatable({}, trap)
            local anyHostile = { trap, raiseTextless, -1, 0 / 0, 1e300, "a", {}, true }
            -- The members of a live list, map, event or callback, each with every hostile value.
            local viewMembers = { "Insert", "RemoveAt", "Clear", "IndexOf", "ToString", "Add", "Contains", "Remove",
                                  "ToTable", "ContainsKey", "TryGetValue", "Keys", "Count", "AddListener",
                                  "RemoveListener", "Invoke", "RemoveAllListeners" }
            function misuseView(target, name)
                everywhere(function()
                    local view = target[name]
                    for _, value in ipairs(anyHostile) do
                        for _, member in ipairs(viewMembers) do
                            pcall(function() return view[member](view, value, value) end)
                            pcall(function() return view[member](view, 0, value) end)
                        end
                        pcall(function() view[value] = value end)
                        pcall(function() view[0] = value end)
                        pcall(function() return view[value], #view, tostring(view), view(value) end)
                        pcall(function() return view + value end)
                        pcall(function() return view - value end)
                    end
                end)
            end
            -- The binding's own functions, which no class describes.
            function misuseBinding()
                local functions = { print, require, loadfile, dofile, tostring, Varnu.IsNull, Varnu.FindType,
                                    Varnu.NewTask, Varnu.StartTask, Varnu.StopTask, Varnu.WaitFor,
                                    Varnu.WaitSeconds, Varnu.WaitRealSeconds }
                for _, value in ipairs(anyHostile) do
                    for _, called in ipairs(functions) do everywhere(called, value, value) end
                end
            end)");
        // A nil name calls the class itself, which is how constructors are reached. The same
        // argument objects go into all three calls, so the second and third meet whatever state
        // the first left behind.
        call = RunLua<LuaFunction>(R"(return function(class, name, ...)
            everywhere(function(...) return (name and class[name] or class)(...) end, ...) end)");
        // Each write is followed by a read turned into text, so that a value which was accepted is
        // also fetched and formatted.
        assign = RunLua<LuaFunction>(R"(return function(target, name, value)
            everywhere(function() target[name] = value end); everywhere(function() return tostring(target[name]) end) end)");
        // The transform is fetched before the object is destroyed, which leaves the script holding
        // references to both an object and a component that are gone.
        RunLua("dead = Varnu.FindType('Orvid.SceneObject')(); deadPart = dead.transform; dead.DestroyImmediate(dead)");
        // Replaces the argument at a position counted from 1. The arguments are copied anew for
        // each of the two remains, and select("#", ...) gives unpack their full number, because
        // the length of a table with nils in it could come out shorter and drop the last ones.
        // These calls are made on the main thread only.
        callWithDead = RunLua<LuaFunction>(R"(return function(class, name, position, ...)
            for _, remains in ipairs { dead, deadPart } do
                local arguments = { ... }
                arguments[position] = remains
                pcall(name and class[name] or class, unpack(arguments, 1, select("#", ...)))
            end end)");
        // The callback given as a plausible value. It does nothing but report whether it ran on
        // the wrong stack.
        quiet = RunLua<LuaFunction>("return function() noteCallback() end");
        raising = RunLua<LuaFunction>("return function() noteCallback(); error('raised') end");
        raisingTextless = RunLua<LuaFunction>("return raiseTextless");
        trap = RunLua<Varnu::LuaTable>("return trap");
    }

    // A state for each class keeps what one class did to Lua's globals away from the next.
    void MisuseClass(const ClassInfo& info) {
        StartAfresh();
        // The null name makes the script call the class itself.
        for (const Function& constructor : info.constructors) MisuseFunction(info, constructor, Value());
        // Inherited members are called on an object of info, not of the class that declares them.
        // The check in the loop asks whether Behaviour is an owner's kind, so the walk stops at
        // Behaviour or at anything Behaviour derives from, but goes on through classes between it
        // and info. The class itself is always tried, even when it is one of those.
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

    // The classes whose members need an object that none of the ways above makes.
    std::set<std::string> Unmade() {
        // Needed although nothing is misused here: making objects takes plausible values, and
        // those include the quiet callback and tables of the current Lua state.
        StartAfresh();
        std::set<std::string> unmade;
        for (const ClassInfo* info : ClassInfo::All()) {
            // Classes with static members only are passed over, since no object is needed to call
            // them.
            if (info->IsEnum() || IsLeftOut(info->name) || !HasInstanceMembers(*info)) continue;
            if (InstanceOf(*info).IsNull()) unmade.insert(info->name);
            CleanUp();
        }
        return unmade;
    }

private:
    static bool IsWanted(const ClassInfo& owner, const std::string& member, Use use) {
        // Asks about the declaring class, so a member of a left-out base stays out for derived
        // classes too.
        return (use & Scripted) && !IsLeftOut(owner.name) && !IsLeftOut(owner.name + "." + member);
    }

    // Begins with a call in which everything is plausible, then spoils one argument at a time. For
    // a static method with one integer parameter that makes 1 + 8 calls through "everywhere", each
    // tried in three places, and 2 with dead objects: 29 attempts in all.
    void MisuseFunction(const ClassInfo& info, const Function& function, const Value& name) {
        Announce(info, function.name);
        Variadic arguments;
        if (function.hasSelf) arguments.push_back(InstanceOf(info));
        // 1 when the object itself is the first argument, otherwise 0. It shifts an argument's
        // index to that of its parameter.
        const size_t first = arguments.size();
        for (const Parameter& parameter : function.signature->parameters)
            arguments.push_back(Plausible(*parameter.type));
        call.Call(&info, name, arguments);
        for (size_t i = 0; i < arguments.size(); ++i) {
            // Kept so that the argument can be put back: the next position must be tried with only
            // itself being wrong.
            const Value plausible = arguments[i];
            // The object a method is called on is replaced by nil alone here; the dead ones come
            // after the loop.
            for (const Value& bad :
                 i < first ? Values{Value()} : Hostile(*function.signature->parameters[i - first].type)) {
                arguments[i] = bad;
                call.Call(&info, name, arguments);
                // Lets the client run on, so that work the call left for later meets the bad value
                // as well.
                Frames();
            }
            arguments[i] = plausible;
            // Lua counts positions from 1, hence i + 1. The object itself is included at position
            // 1.
            callWithDead.Call(&info, name, i + 1, arguments);
        }
        CleanUp();
    }

    void MisuseVariable(const ClassInfo& info, const Variable& variable) {
        Announce(info, variable.name);
        // A static variable is reached through the class, any other through an object.
        const Value target = variable.isStatic ? Value(&info) : InstanceOf(info);
        const bool isWritable = variable.CanWrite() && !(variable.use & ReadOnly);
        // A variable that cannot be written still gets one attempt with nil, which tries the
        // refusal and also the read that "assign" makes afterwards.
        for (const Value& bad : isWritable ? Hostile(variable.WriteType()) : Values{Value()}) {
            assign.Call(target, variable.name, bad);
            Frames();
        }
        // These kinds reach the script as live objects with members of their own, which no class
        // in the list describes, so they are tried separately.
        if (IsView(*variable.type)) {
            Lua().GetFunction("misuseView").Call(target, variable.name);
            Frames();
        }
        CleanUp();
    }

    // Looks through all the bases, without the stop at Behaviour that MisuseClass has.
    static bool HasInstanceMembers(const ClassInfo& info) {
        for (const ClassInfo* owner = &info; owner; owner = owner->base) {
            for (const Function& method : owner->methods)
                if (method.hasSelf && IsWanted(*owner, method.name, method.use)) return true;
            for (const Variable& variable : owner->variables)
                if (!variable.isStatic && IsWanted(*owner, variable.name, variable.use)) return true;
        }
        return false;
    }

    static bool IsView(const Type& type) {
        // Looks through one wrapping only, so an optional list counts as a list.
        const Kind kind = type.kind == Kind::Optional || type.kind == Kind::Shared ? type.element->kind : type.kind;
        return kind == Kind::List || kind == Kind::Map || kind == Kind::Event || kind == Kind::Callback;
    }

    // A crash leaves no report of its own, so the last line of the output names the member.
    void Announce(const ClassInfo& info, const std::string& member) {
        // Also kept for CleanUp, which names this member if a stray callback was counted.
        misused = info.name + "." + member;
        fmt::print(stderr, "{}\n", misused);
    }

    void CleanUp() {
        // Read and reset in one step, so that a stray callback is charged to the member just tried
        // and not to the following ones.
        EXPECT_EQ(RunLua<int>("local count = strayCallbacks; strayCallbacks = 0; return count"), 0) << misused;
        // Takes everything placed under the stage with it. NewEntity loads a new stage when it
        // next needs one.
        Object::DestroyImmediate(stage.Get());
        Scene::Active().Unload();
        // Script errors are an allowed result, so the log is emptied instead of checked.
        for (const LogLevel level : {LogLevel::Info, LogLevel::Warning, LogLevel::Error}) TakeLog(level);
    }

    // Null where none can be had.
    Value InstanceOf(const ClassInfo& info) {
        // Value types are no entities: they are built in place, and one without a construct
        // function gives null.
        if (info.valueType) return info.valueType->construct ? Value::OfType(*info.valueType) : Value();
        Value instance;
        // When the making throws, instance simply stays null.
        ErrorOf([&] { instance = Value(NewEntity(info)); });
        return instance;
    }

    // Tries the ways in a fixed order: a loaded scene object, a component added to a new object, a
    // constructor, the class's create function, the table of loads, and last a static member that
    // returns one. Scene objects and components go under the stage, so that CleanUp can remove
    // them together.
    Ref<Entity> NewEntity(const ClassInfo& info) {
        // The canvas gives UI components a parent they can be drawn in.
        if (!stage) stage = Load(R"({ "components": [ { "type": "Orvid.UI.Canvas" } ] })");
        // True for SceneObject and for the classes it derives from, since a scene object serves
        // wherever one of those is wanted.
        if (ClassOf<SceneObject>().IsA(info))
            return Load(R"({ "components": [ { "type": "Orvid.UI.Image" } ] })", &stage->GetTransform());
        const ClassInfo& concrete = ConcreteClassOf(info);
        if (concrete.IsA(ClassOf<Component>()))
            return SceneObject::Create("Subject", &stage->GetTransform()).AddComponent(concrete);
        if (!concrete.constructors.empty()) return CallPlausibly(concrete.constructors.front()).GetEntity();
        if (concrete.create) return concrete.Create();
        // Reached only when ConcreteClassOf found nothing that can be made, so info and concrete
        // are the same class here.
        if (const auto made = MadeByLoads.find(info.name); made != MadeByLoads.end()) return made->second();
        return MadeByFactory(info);
    }

    // Calls straight from C++ with no object, which fits constructors and static members only. An
    // error it throws ends in the ErrorOf of its callers.
    Value CallPlausibly(const Function& function) {
        Values values;
        std::vector<Argument> arguments;
        for (const Parameter& parameter : function.signature->parameters)
            arguments.push_back(values.emplace_back(Plausible(*parameter.type)).Content());
        return function.Call(nullptr, arguments);
    }

    // What scripts can only be given, such as a load's request: from the first static member that gives one.
    Ref<Entity> MadeByFactory(const ClassInfo& info) {
        // Guards against going round in circles: if a factory for one class needs an argument that
        // leads back to that class, the inner request gets null instead of recursing without end.
        if (!making.insert(&info).second) return {};
        Ref<Entity> made;
        for (const ClassInfo* owner : ClassInfo::All()) {
            for (const Function& method : owner->methods) {
                // Once something is made, the remaining methods are passed over. A factory that
                // throws or gives null leaves made empty, and the next one is tried.
                if (made || method.hasSelf || !IsWanted(*owner, method.name, method.use) || !Gives(method, info))
                    continue;
                ErrorOf([&] { made = CallPlausibly(method).GetEntity(); });
            }
        }
        making.erase(&info);
        return made;
    }

    // The result may be of a class derived from info, but not of a base: a method that returns a
    // plain Object does not count as giving an asset bundle.
    static bool Gives(const Function& function, const ClassInfo& info) {
        const Type* result = function.signature->result;
        if (result && result->kind == Kind::Optional) result = result->element;
        if (!result || (result->kind != Kind::Handle && result->kind != Kind::Ref && result->kind != Kind::Pointer))
            return false;
        return result->GetClass().IsA(info);
    }

    // Prefers info itself, then Transform where that fits, as it does for Component, then the
    // first class in the list that can be made. When there is none, info comes back unchanged and
    // the caller must try other ways.
    static const ClassInfo& ConcreteClassOf(const ClassInfo& info) {
        const auto canBeMade = [&](const ClassInfo* other) {
            return other->IsA(info) && (other->create || !other->constructors.empty()) && !IsLeftOut(other->name);
        };
        if (canBeMade(&info)) return info;
        if (ClassOf<Transform>().IsA(info)) return ClassOf<Transform>();
        const auto found = std::ranges::find_if(ClassInfo::All(), canBeMade);
        return found == ClassInfo::All().end() ? info : **found;
    }

    // Bytes travel as text.
    static bool IsBytes(const Type& type) {
        // Up to two wrappings are taken off, such as an optional around a shared list. The element
        // is compared by the address of its type description. Plausible and Hostile ask this
        // before their switch, which would otherwise treat the bytes as a list and give a table.
        const Type* list = type.kind == Kind::Optional || type.kind == Kind::Shared ? type.element : &type;
        if (list->kind == Kind::Optional || list->kind == Kind::Shared) list = list->element;
        return list->kind == Kind::List && list->element == &typeOf<uint8_t>;
    }

    // The depth ends nested lists: a list of integers becomes {2, 2}, while a list first met at
    // depth 2 is left empty.
    Value Plausible(const Type& type, int depth = 0) {
        if (IsBytes(type)) return Value(NewBytes(std::string("\x08\x96\x01", 3) + "ab"));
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
        // Null when the class cannot be made; the call then goes ahead with nil in this place.
        const Value instance = InstanceOf(type.GetClass());
        making.erase(&type.GetClass());
        return instance;
    }

    // Every set ends with the trap, and the List case relies on it: back() of the element's set is
    // the trap, giving a table with two of them. A new kind must keep that order.
    Values Hostile(const Type& type) {
        constexpr double NaN = std::numeric_limits<double>::quiet_NaN();
        if (IsBytes(type))
            return {Value(), Value(""), Value(std::string("\xFF\0\xFF\xFF\xFF\x7F", 6)), TableOf({}), Value(trap)};
        switch (type.kind) {
            case Kind::Bool: return {Value(false), Value("a"), Value(trap)};
            case Kind::Integer:
            case Kind::Enum:
                // The 32-bit limits go over the edge as soon as 1 is added or taken away, as in
                // turning Lua's positions into indices. 1e18 is a whole number that no 32-bit
                // integer holds.
                return {Value(),          Value(NaN),       Value(0),    Value(-1),
                        Value(INT32_MAX), Value(INT32_MIN), Value(1e18), Value(trap)};
            case Kind::Float:
            case Kind::Double:
                // 1e30 fits a float, but its square, 1e60, does not, so lengths and areas overflow
                // to infinity.
                return {Value(), Value(0), Value(-1), Value(1e30), Value(-Infinity), Value(NaN), Value(trap)};
            case Kind::Text:
            case Kind::Text16:
                // The length is given because the text has a zero byte second: without the 6, the
                // string would end after one byte.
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
            // Includes another object of the right class, so that a method also meets a valid
            // argument other than the first one.
            default: return {Value(), Value("a"), TableOf({}), Plausible(type), Value(trap)};
        }
    }

    // Twice the element, which also makes the first two axes of a vector.
    Value TableOf(const Value& element) {
        // A null element leaves the table empty, which is what TableOf({}) is used for.
        const Varnu::LuaTable table = Lua().NewTable();
        for (const int position : {1, 2}) table.Set(position, element);
        return Value(table);
    }

    // Set before the constructor's body changes the current folder, so it still holds the old one
    // for the destructor.
    const std::filesystem::path startFolder = std::filesystem::current_path();
    LuaFunction call, callWithDead, assign, quiet, raising, raisingTextless;
    Varnu::LuaTable trap;
    // A misused member may destroy the stage itself, so NewEntity checks it before each use.
    Handle<SceneObject> stage;
    // The classes being made at the moment, shared by MadeByFactory and Plausible to stop
    // recursion.
    std::set<const ClassInfo*> making;
    std::string misused;
};

TEST_P(Misuse, NoMemberCrashes) {
    const std::vector<const ClassInfo*>& classes = ClassInfo::All();
    // Run 3 takes classes 3, 19, 35 and so on, so each class falls to exactly one run, and
    // neighbours in the list are spread over different ones.
    for (size_t i = GetParam(); i < classes.size(); i += ShardCount) {
        if (!classes[i]->IsEnum() && !IsLeftOut(classes[i]->name)) MisuseClass(*classes[i]);
    }
    Close();
    // Errors are expected after so much misuse, so they are taken without being checked.
    TakeErrors();
}

TEST_F(Misuse, TheBindingsOwnFunctionsSurviveHostileValuesEverywhere) {
    StartAfresh();
    RunLua("misuseBinding()");
    // Lets the tasks and waits that the calls began go on before the stray callbacks are counted.
    Frames(3);
    EXPECT_EQ(RunLua<int>("return strayCallbacks"), 0);
    Close();
    TakeErrors();
}

// A class that is not made has its instance members tried only with nil: each new one must be made somehow.
TEST_F(Misuse, EveryClassIsMisusedOnAnObject) {
    const std::set<std::string> unmade = Unmade();
    // A class named here needs an entry in MadeByLoads, or a static member that returns it and can
    // be called with plausible values.
    EXPECT_THAT(unmade, IsEmpty());
    Close();
    TakeErrors();
}

// Range leaves out its upper end, giving 0 to 15: one start for each step of the loop above.
INSTANTIATE_TEST_SUITE_P(EveryClass, Misuse, testing::Range(0, ShardCount));

}  // namespace
}  // namespace Testing
