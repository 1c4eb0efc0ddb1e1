// The C functions from which Prelude.lua makes containers, events and the Varnu module.
#include "platform/base/Console.h"
#include "platform/base/Error.h"
#include "platform/scene/Task.h"
#include "platform/script/LuaFileReader.h"
#include "platform/script/Vm.h"

namespace Varnu {
namespace {

using Orvid::Error;
using Orvid::Temporary;
using Orvid::typeOf;

// typeOf<T> tells Vm::Read how to fill the value, so T needs a default state to be read into.
template <class T>
T ArgumentAt(Vm& vm, lua_State* lua, int index) {
    T value{};
    vm.Read(lua, index, typeOf<T>, &value);
    return value;
}

template <class T>
int Give(Vm& vm, lua_State* lua, const T& value) {
    vm.Push(lua, {&typeOf<T>, &value});
    return 1;
}

// The first argument, when it holds one of two kinds.
struct Subject {
    // A box without a type, such as an entity's, is refused before its kind is looked at. A caller
    // that accepts one kind passes it twice, through the constructor below.
    Subject(lua_State* lua, Kind kind, Kind otherKind) {
        const Box* box = Box::At(lua, 1);
        if (!box || !box->type || (box->type->kind != kind && box->type->kind != otherKind)) {
            throw Error("self cannot be {} (call with ':')", Vm::Describe(lua, 1));
        }
        type = box->type;
        data = box->CheckedData();
    }
    Subject(lua_State* lua, Kind kind) : Subject(lua, kind, kind) {}

    // Reaches the operations of a list or a map, so a native can write
    // container->count(container.data). Events, callbacks and enums use type and data directly.
    const Orvid::ContainerOps* operator->() const { return type->container; }

    const Type* type;
    void* data;
};

Subject ContainerAt(lua_State* lua) {
    return {lua, Kind::List, Kind::Map};
}

// A list's checked index or a map's key, from the second argument.
struct Position : Temporary {
    // A list's type has no key, and that decides between the two readings. Insert passes 1 for
    // beyondEnd: with 3 elements, Get checks the index against 3 but Insert checks it against 4,
    // so the place after the last element can be named.
    Position(Vm& vm, lua_State* lua, const Subject& container, size_t beyondEnd = 0)
        : Temporary(container.type->key ? *container.type->key : typeOf<size_t>) {
        if (container.type->key) {
            vm.Read(lua, 2, *container.type->key, Data());
            return;
        }
        const size_t count = container->count(container.data) + beyondEnd;
        *static_cast<size_t*>(Data()) = Orvid::CheckIndex(ArgumentAt<int64_t>(vm, lua, 2), count);
    }
};

struct Element : Temporary {
    // The index is that of the script's argument: 3 in Set and Insert, where the position comes
    // second, and 2 in IndexOf.
    Element(Vm& vm, lua_State* lua, const Subject& container, int index) : Temporary(*container.type->element) {
        vm.Read(lua, index, *container.type->element, Data());
    }
};

int Count(Vm& vm, lua_State* lua) {
    const Subject container = ContainerAt(lua);
    return Give(vm, lua, container->count(container.data));
}

// Gives the element, and whether there is one.
int Get(Vm& vm, lua_State* lua) {
    const Subject container = ContainerAt(lua);
    const void* element = container->find(container.data, Position(vm, lua, container).Data());
    // A missing element is pushed with a null type, and the flag after it lets the caller tell
    // this from an element that is itself null. The 1 counts this push, so Get gives two results.
    vm.Push(lua, {element ? container.type->element : nullptr, element});
    return 1 + Give(vm, lua, element != nullptr);
}

int Set(Vm& vm, lua_State* lua) {
    const Subject container = ContainerAt(lua);
    // Read before anything is located: if the value cannot be read, the error comes before a map
    // has gained an entry for the key.
    const Element element(vm, lua, container, 3);
    // A map's key may be new, so insert makes its place. A list only finds the place of a checked
    // index and does not grow here.
    const auto locate = container.type->key ? container->insert : container->find;
    container.type->element->assign(locate(container.data, Position(vm, lua, container).Data()), element.Data());
    return 0;
}

int Insert(Vm& vm, lua_State* lua) {
    const Subject list(lua, Kind::List);
    const Element element(vm, lua, list, 3);
    // The new place is made first and then assigned, so the element read above has to be ready by
    // now.
    list.type->element->assign(list->insert(list.data, Position(vm, lua, list, 1).Data()), element.Data());
    return 0;
}

int Erase(Vm& vm, lua_State* lua) {
    const Subject container = ContainerAt(lua);
    container->erase(container.data, Position(vm, lua, container).Data());
    return 0;
}

int Clear(Vm&, lua_State* lua) {
    const Subject container = ContainerAt(lua);
    container->clear(container.data);
    return 0;
}

int IndexOf(Vm& vm, lua_State* lua) {
    const Subject list(lua, Kind::List);
    const Element wanted(vm, lua, list, 2);
    // The index itself serves as the key, and find gives null once it passes the last element,
    // which ends the loop. Looking for 7 in 5, 7, 7 gives 1, the first match counted from 0; no
    // match gives -1.
    for (size_t i = 0; const void* element = list->find(list.data, &i); ++i) {
        if (AreEqual(*list.type->element, element, wanted.Data())) return Give(vm, lua, i);
    }
    return Give(vm, lua, -1);
}

int Keys(Vm& vm, lua_State* lua) {
    const Subject map(lua, Kind::Map);
    std::vector<Orvid::Value> keys;
    // Gathered first and pushed after the walk, so nothing goes onto the Lua stack while the map
    // is being traversed.
    map->forEachEntry(map.data, [&](const void* key, void*) { keys.emplace_back(Argument{map.type->key, key}); });
    return Give(vm, lua, keys);
}

int BytesToString(Vm& vm, lua_State* lua) {
    return Give(vm, lua, ArgumentAt<std::string>(vm, lua, 1));
}

Orvid::AnyEvent& EventAt(lua_State* lua) {
    return *static_cast<Orvid::AnyEvent*>(Subject(lua, Kind::Event).data);
}

int AddListener(Vm& vm, lua_State* lua) {
    EventAt(lua).AddCallable(ArgumentAt<LuaFunction>(vm, lua, 2));
    return 0;
}

int RemoveListener(Vm& vm, lua_State* lua) {
    // This LuaFunction is read anew and is not the object that AddListener passed, so finding the
    // listener depends on two readings of one script function matching.
    EventAt(lua).Remove(ArgumentAt<LuaFunction>(vm, lua, 2));
    return 0;
}

int ClearListeners(Vm&, lua_State* lua) {
    EventAt(lua).Clear();
    return 0;
}

// Events and callbacks share this path: the type's signature describes the call, and its arguments
// start at index 2, after self.
int Invoke(Vm& vm, lua_State* lua) {
    const Subject called(lua, Kind::Event, Kind::Callback);
    return vm.Invoke(lua, {.signature = called.type->signature}, called.data, nullptr, 2);
}

int ToInt(Vm& vm, lua_State* lua) {
    const Subject value(lua, Kind::Enum);
    return Give(vm, lua, LoadInteger(*value.type, value.data));
}

// (enumeration, integer)
int IntToEnum(Vm& vm, lua_State* lua) {
    const Type& type = *vm.ClassAt(lua, 1)->valueType;
    const Temporary value(type);
    vm.Read(lua, 2, type, value.Data());
    vm.Push(lua, value);
    return 1;
}

// Boxes with a type are tried first, then boxes of entities. What is left, be it a box whose
// entity is gone or no box at all, reads as "null".
int ToText(Vm& vm, lua_State* lua) {
    const Box* box = Box::At(lua, 1);
    if (box && box->type) return Give(vm, lua, Orvid::ToText({box->type, box->CheckedData()}));
    return Give(vm, lua, box && box->GetEntity() ? box->GetEntity()->ToString() : "null");
}

int AreSame(Vm& vm, lua_State* lua) {
    const Box *a = Box::At(lua, 1), *b = Box::At(lua, 2);
    if (!a || !b || a->type != b->type) return Give(vm, lua, false);
    // The first test keeps two boxes whose entities are both gone from counting as the same,
    // though both would give null.
    if (!a->type) return Give(vm, lua, a->GetEntity() && a->GetEntity() == b->GetEntity());
    return Give(vm, lua, AreEqual(*a->type, a->data, b->data));
}

// True for nil, for a missing argument and for a box without a type whose entity is gone. A box
// with a type is not null, whatever it holds.
int IsNull(Vm& vm, lua_State* lua) {
    const Box* box = Box::At(lua, 1);
    return Give(vm, lua, lua_isnoneornil(lua, 1) || (box && !box->type && !box->GetEntity()));
}

int Finalise(Vm&, lua_State* lua) {
    if (Box* box = Box::At(lua, 1)) {
        // Cleared before the keeper is let go, so whatever that release runs already finds the box
        // without its seal.
        box->seal = 0;
        box->keeper = {};
    }
    return 0;
}

int FindType(Vm& vm, lua_State* lua) {
    return Give(vm, lua, ClassInfo::Find(ArgumentAt<std::string>(vm, lua, 1)));
}

int Log(Vm& vm, lua_State* lua) {
    Orvid::Console::Log(ArgumentAt<std::string>(vm, lua, 1));
    return 0;
}

int LogError(Vm& vm, lua_State* lua) {
    Orvid::Console::LogError(ArgumentAt<std::string>(vm, lua, 1));
    return 0;
}

intptr_t StackPosition() {
    return reinterpret_cast<intptr_t>(__builtin_frame_address(0));
}

// Statics are initialised on the main thread, near the beginning of its stack.
const intptr_t stackBase = StackPosition();

int CheckStack(Vm&, lua_State*) {
    constexpr intptr_t MaxUse = 1 << 20;
    // The stack grows towards lower addresses, so the difference is the bytes in use since
    // stackBase, here up to 1 MiB. It means something only on the thread whose stack stackBase was
    // taken from.
    if (stackBase - StackPosition() > MaxUse) throw Error("C stack overflow");
    return 0;
}

int ReadScript(Vm& vm, lua_State* lua) {
    // The Vm's own reader goes before the current one. The Ref holds it until the file has been
    // read.
    const Orvid::Ref<LuaFileReader> reader = vm.fileReader ? vm.fileReader : LuaFileReader::Current();
    return Give(vm, lua, reader->ReadFile(ArgumentAt<std::string>(vm, lua, 1)));
}

// `step` runs the script up to its next wait and gives that, or nothing at its end.
Orvid::Task RunSteps(LuaFunction step) {
    while (step) {
        // Held in the coroutine's frame, so the awaited value outlives the suspension below. The
        // next step runs only after that wait is over.
        const auto awaited = step.Call<Orvid::Value>();
        if (awaited.IsNull()) break;
        if (const auto task = awaited.TryAs<Orvid::Task>()) {
            co_await *task;
        } else if (const auto operation = awaited.TryAs<Orvid::Ref<Orvid::AsyncOperation>>()) {
            co_await *operation;
        } else {
            co_await awaited.As<Orvid::Wait>();
        }
    }
}

int NewTask(Vm& vm, lua_State* lua) {
    return Give(vm, lua, RunSteps(ArgumentAt<LuaFunction>(vm, lua, 1)));
}

// SetNatives uses the name as the key in the table, the label goes to Boundary, and the body
// returns how many results it left on the stack.
struct Native {
    const char* name;
    const char* label;
    int (*body)(Vm&, lua_State*);
};

// Each closure keeps a pointer to its entry, so the table must last as long as any Lua state that
// uses it.
constexpr Native Natives[] = {
    {"count", "container", Count},
    {"get", "container", Get},
    {"set", "container", Set},
    {"insert", "list", Insert},
    {"erase", "container", Erase},
    {"clear", "container", Clear},
    {"indexOf", "list", IndexOf},
    {"keys", "map", Keys},
    {"bytesToString", "bytes", BytesToString},
    {"addListener", "event", AddListener},
    {"removeListener", "event", RemoveListener},
    {"clearListeners", "event", ClearListeners},
    {"invoke", "callback", Invoke},
    {"toInt", "ToInt", ToInt},
    {"intToEnum", "IntToEnum", IntToEnum},
    {"toText", "tostring", ToText},
    {"areSame", "==", AreSame},
    {"isNull", "Varnu.IsNull", IsNull},
    {"finalise", "", Finalise},
    {"findType", "Varnu.FindType", FindType},
    {"log", "print", Log},
    {"logError", "", LogError},
    {"checkStack", "", CheckStack},
    {"readScript", "require", ReadScript},
    {"newTask", "Varnu.NewTask", NewTask},
};

// One C function stands behind every native. Its upvalues, the Vm and then the table entry, must
// keep the order in which SetNatives pushes them.
int CallNative(lua_State* lua) {
    Vm& vm = *static_cast<Vm*>(lua_touserdata(lua, lua_upvalueindex(1)));
    const auto& native = *static_cast<const Native*>(lua_touserdata(lua, lua_upvalueindex(2)));
    return Boundary(lua, native.label, [&] {
        // Lives inside the lambda, so it ends before Boundary regains control, also when the body
        // throws.
        const Vm::Caller running(vm, lua);
        return native.body(vm, lua);
    });
}

}  // namespace

// Expects the table to fill on top of the stack and leaves it there. The closures hold the Vm as a
// bare pointer, so the Vm must outlive them.
void SetNatives(Vm& vm, lua_State* lua) {
    for (const Native& native : Natives) {
        lua_pushlightuserdata(lua, &vm);
        lua_pushlightuserdata(lua, const_cast<Native*>(&native));
        lua_pushcclosure(lua, CallNative, 2);
        lua_setfield(lua, -2, native.name);
    }
}

}  // namespace Varnu
