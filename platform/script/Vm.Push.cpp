// C++ values on their way into Lua.
#include <cstring>

#include "platform/base/Error.h"
#include "platform/base/Text.h"
#include "platform/script/Vm.h"

namespace Varnu {
namespace {

// Up to here a Lua number holds every integer.
constexpr int64_t LargestExact = int64_t{1} << 53;

// Expects the userdata on top of the stack and leaves it there.
void SetMetatable(lua_State* lua, int slot) {
    lua_rawgeti(lua, LUA_REGISTRYINDEX, slot);
    lua_setmetatable(lua, -2);
}

const char* MetatableOf(const Type& container) {
    return container.kind == Kind::List ? "listMetatable" : "mapMetatable";
}

}  // namespace

// Puts one value on the stack, except for Variadic, which puts one for each element and none when
// it is empty. A value without a type becomes nil.
void Vm::Push(lua_State* lua, Argument value) {
    if (!value.type) return lua_pushnil(lua);
    const Type& type = *value.type;
    void* data = const_cast<void*>(value.data);
    switch (type.kind) {
        case Kind::Bool: return lua_pushboolean(lua, *static_cast<bool*>(data));
        case Kind::Integer: return PushInteger(lua, type, data);
        case Kind::Float: return lua_pushnumber(lua, *static_cast<float*>(data));
        case Kind::Double: return lua_pushnumber(lua, *static_cast<double*>(data));
        case Kind::Text: return PushText(lua, *static_cast<std::string*>(data));
        case Kind::Text16: return PushText(lua, Orvid::ToUtf8(*static_cast<std::u16string*>(data)));
        case Kind::Enum: return PushEnum(lua, type.GetClass(), LoadInteger(type, data));
        case Kind::Struct: return PushStruct(lua, value);
        case Kind::Handle:
        case Kind::Ref:
        // A handle whose entity is gone loads as null, and the script gets nil.
        case Kind::Pointer: return PushEntity(lua, LoadEntity(type, data));
        case Kind::List:
        case Kind::Map: PushCopy(lua, value, MetatableOf(type)); return;
        case Kind::Event: PushCopy(lua, value, "eventMetatable"); return;
        case Kind::Callback:
        case Kind::ScriptFunction:
        case Kind::ScriptTable: return PushCallable(lua, value);
        case Kind::Any: return Push(lua, static_cast<Orvid::Value*>(data)->Content());
        case Kind::Optional: {
            // Without content the type passed on is null as well, which the first line of Push
            // turns into nil.
            const void* content = type.container->find(data, nullptr);
            return Push(lua, {content ? type.element : nullptr, content});
        }
        // The script gets a view of the shared content, not a copy. The box also notes the shared
        // type, by which ReadFitting later hands back the same shared object.
        case Kind::Shared: {
            void* content = type.container->find(data, nullptr);
            if (!content) return lua_pushnil(lua);
            PushView(lua, *type.element, content, LoadEntity(type, data));
            Box::At(lua, -1)->sharedType = &type;
            return;
        }
        case Kind::Class: {
            const ClassInfo* info = *static_cast<const ClassInfo**>(data);
            return info ? PushClass(lua, *info) : lua_pushnil(lua);
        }
        case Kind::Variadic:
            for (const Orvid::Value& element : *static_cast<Orvid::Variadic*>(data)) {
                // Lua guarantees a C function only a limited number of free stack places, and the
                // elements may be many, so room is asked for before each one.
                if (!lua_checkstack(lua, LUA_MINSTACK)) throw Orvid::Error("there are too many values for a call");
                Push(lua, element.Content());
            }
    }
}

// Small values become plain numbers and the others 64-bit integers of their own. 2^53 + 1, for
// one, would turn into 2^53 as a double.
void Vm::PushInteger(lua_State* lua, const Type& type, const void* data) {
    const int64_t value = LoadInteger(type, data);
    // An unsigned value of 2^63 or more shows up as negative in the int64_t, so the lower bound of
    // 0 sends it to the 64-bit form too.
    if (value <= LargestExact && value >= (type.isSigned ? -LargestExact : 0)) {
        return lua_pushnumber(lua, static_cast<double>(value));
    }
    PushHelper(lua, type.isSigned ? "newInt64" : "newUInt64");
    lua_call(lua, 0, 1);
    // Overwrites the eight bytes of the new integer in place, since lua_topointer gives the
    // address of its content.
    std::memcpy(const_cast<void*>(lua_topointer(lua, -1)), &value, sizeof value);
}

// Finds the userdata of the value in the class's table or makes and enters it. Both ways end with
// the table below the box, and the last line removes the table.
void Vm::PushEnum(lua_State* lua, const ClassInfo& info, int64_t value) {
    const ClassSlots& slots = SlotsOf(lua, info);
    // There is one userdata for each value, so that values compare equal and serve as keys.
    lua_rawgeti(lua, LUA_REGISTRYINDEX, slots.enumValues);
    lua_pushnumber(lua, static_cast<double>(value));
    lua_rawget(lua, -2);
    if (lua_isnil(lua, -1)) {
        lua_pop(lua, 1);
        Box& box = Box::New(lua, sizeof value);
        box.info = &info;
        box.type = info.valueType;
        // The number lies directly behind the Box, in the extra bytes asked for above.
        box.data = std::memcpy(static_cast<void*>(&box + 1), &value, sizeof value);
        SetMetatable(lua, slots.metatable);
        lua_pushnumber(lua, static_cast<double>(value));
        lua_pushvalue(lua, -2);
        // The stack holds the table, the box, the key and the box again, so the table is at -4.
        // One box stays behind as the result.
        lua_rawset(lua, -4);
    }
    lua_remove(lua, -2);
}

void Vm::PushStruct(lua_State* lua, Argument value) {
    const Type& type = *value.type;
    const ClassInfo& info = type.GetClass();
    const int metatable = SlotsOf(lua, info).metatable;
    // One without a destructor lies in the userdata itself, which then needs no finaliser.
    Box& box = type.destroy ? PushCopy(lua, value, nullptr) : Box::New(lua, type.size);
    if (!type.destroy) {
        box.type = &type;
        // Copying the bytes is enough for a type without a destructor, and data points into the
        // same userdata.
        box.data = std::memcpy(static_cast<void*>(&box + 1), value.data, type.size);
    }
    // This is what lets IsInstance accept the box as self; PushCopy leaves it unset.
    box.info = &info;
    SetMetatable(lua, metatable);
}

// An entity keeps one box while that is on record, so the same entity compares equal in scripts.
void Vm::PushEntity(lua_State* lua, Entity* entity) {
    if (!entity) return lua_pushnil(lua);
    if (PushKnownBox(lua, entity)) return;
    const Orvid::AnyRef held(entity);  // A collection may run, and free what else holds it.
    // New entities tend to come many of one class in a row, as replies do.
    if (const std::type_info& type = typeid(*entity); &type != lastBoxed.type) {
        // Reached when the class differs from that of the last new box. SlotsOf builds the Lua
        // side of the class if this is its first object.
        const ClassInfo& info = entity->GetClass();
        lastBoxed = {&type, &info, SlotsOf(lua, info).metatable};
    }
    const int metatable = lastBoxed.metatable;
    Box& box = Box::New(lua);
    box.info = lastBoxed.info;
    // The scene decides how long its own entities live, so their boxes only watch them, and a
    // script can be left with a box whose entity is gone. Other entities are kept alive by the
    // box.
    const bool keeps = !entity->IsSceneOwned();
    if (keeps) {
        box.kept = entity;
    } else {
        box.watched = Orvid::AnyHandle(entity);
    }
    SetMetatable(lua, metatable);
    // Makes the box known, so that PushKnownBox can find it when the entity comes by again.
    RecordBox(lua, entity, keeps);
}

// The box points at the original container, so what a script changes there changes the original.
// It holds the owner so that the container does not vanish under it; a static container has no
// owner.
void Vm::PushView(lua_State* lua, const Type& type, void* container, Entity* owner) {
    if (owner && owner->IsDestroyed()) return lua_pushnil(lua);
    Box& box = Box::New(lua);
    box.type = &type;
    box.data = container;
    box.Hold(owner);
    PushHelper(lua, MetatableOf(type));
    lua_setmetatable(lua, -2);
}

// The box points into the copy and holds its keeper, so the data outlasts the local Value. The new
// box is on top of the stack; with a null metatable the caller has to set one, as PushStruct does.
Box& Vm::PushCopy(lua_State* lua, Argument value, const char* metatable) {
    const Orvid::Value copy(value);
    Box& box = Box::New(lua);
    box.type = value.type;
    box.data = copy.Data();
    box.Hold(copy.Keeper());
    if (!metatable) return box;
    PushHelper(lua, metatable);
    lua_setmetatable(lua, -2);
    return box;
}

void Vm::PushCallable(lua_State* lua, Argument value) {
    const Entity* callable = LoadEntity(*value.type, value.data);
    if (!callable) return lua_pushnil(lua);
    // A function or table that came from a script goes back as itself, not wrapped. Other
    // callables get a box.
    const auto* reference = dynamic_cast<const LuaReference*>(callable);
    if (!reference) {
        PushCopy(lua, value, "callbackMetatable");
        return;
    }
    // The slot is an index into the registry of its own state and would mean something else in
    // another.
    if (reference->vm != this) throw Orvid::Error("a value of one Lua state cannot enter another");
    lua_rawgeti(lua, LUA_REGISTRYINDEX, reference->slot);
}

}  // namespace Varnu
