// Lua values on their way into C++. Tables are read raw, so no script runs meanwhile.
#include <cmath>

#include "platform/base/Color.h"
#include "platform/base/Error.h"
#include "platform/base/ScopeExit.h"
#include "platform/base/Text.h"
#include "platform/script/Vm.h"

namespace Varnu {
namespace {

using Orvid::Color;
using Orvid::Color32;
using Orvid::typeOf;
using Orvid::Value;
using Orvid::Vector2;
using Orvid::Vector3;
using ByteList = std::vector<uint8_t>;

// Bounds the recursion of ReadTable, so a table that contains itself ends in an error and does not
// exhaust the stack.
constexpr int MaxTableDepth = 64;

// The structs that stand in for one another.
struct StructConversion {
    const Type *from, *to;
    // Assigns to an object that already exists; it does not construct one.
    void (*convert)(const void* from, void* to);
};

template <class From, class To>
constexpr StructConversion ByConstructor() {
    return {&typeOf<From>, &typeOf<To>,
            [](const void* from, void* to) { *static_cast<To*>(to) = To(*static_cast<const From*>(from)); }};
}

// Matches the exact pair of types and gives null when there is none. Each direction needs an entry
// of its own.
const StructConversion* FindConversion(const Type* from, const Type* to) {
    static constexpr StructConversion conversions[] = {
        ByConstructor<Vector2, Vector3>(),
        ByConstructor<Vector3, Vector2>(),
        ByConstructor<Color, Color32>(),
        {&typeOf<Color32>, &typeOf<Color>,
         [](const void* from, void* to) { *static_cast<Color*>(to) = static_cast<const Color32*>(from)->ToColor(); }},
    };
    const auto found =
        std::ranges::find_if(conversions, [&](const auto& known) { return known.from == from && known.to == to; });
    return found == std::end(conversions) ? nullptr : found;
}

// A fit here means that the value keeps its default: false, an empty text or an empty container.
// Numbers and structs refuse nil, so a forgotten argument does not pass for zero.
Fit FitOfNil(const Type& type) {
    switch (type.kind) {
        case Kind::Integer:
        case Kind::Enum:
        case Kind::Float:
        case Kind::Double:
        case Kind::Struct: return NoFit;
        case Kind::Bool:
        case Kind::Text:
        case Kind::Text16:
        case Kind::List:
        case Kind::Map: return Tolerated;
        default: return type.isRequired ? NoFit : Good;
    }
}

// Text suits a class or an enum only if it names one that exists. ReadText relies on these checks
// having been made.
Fit FitOfText(lua_State* lua, int index, const Type& type) {
    if (type.kind == Kind::Text || type.kind == Kind::Text16) return Exact;
    if (&type == &typeOf<ByteList>) return Good;
    if (type.kind == Kind::Class) return ClassInfo::Find(TextAt(lua, index)) ? Converted : NoFit;
    if (type.kind == Kind::Enum) return type.GetClass().ValueOfName(TextAt(lua, index)) ? Converted : NoFit;
    // Only integers of 64 bits may come as text, since a Lua number cannot hold all of theirs.
    // "42" is refused for a 32-bit one.
    const bool isWideInteger = type.kind == Kind::Integer && type.size == 8;
    return isWideInteger && Orvid::ParseInteger(TextAt(lua, index)) ? Tolerated : NoFit;
}

Fit FitOfBox(const Box& box, const Type& type) {
    // A box without a type stands for an entity. IsEntity is asked before GetClass, and a base
    // class fits less well than the entity's own, so the more specific overload wins.
    if (!box.type) {
        if (!type.IsEntity() || !box.info->IsA(type.GetClass())) return NoFit;
        return box.info == &type.GetClass() ? Exact : Good;
    }
    if (box.type == &type) return Exact;
    // An enum passes as an integer but not as a different enum.
    if (box.type->kind == Kind::Enum) return type.kind == Kind::Integer ? Tolerated : NoFit;
    if (box.type == &typeOf<ByteList>) return type.kind == Kind::Text ? Tolerated : NoFit;
    return FindConversion(box.type, &type) ? Converted : NoFit;
}

// Expects text that FitOfText has accepted, or a number written out for a text type. The name and
// integer lookups are dereferenced without a test on that ground.
void ReadText(std::string_view text, const Type& type, void* data) {
    switch (type.kind) {
        case Kind::Text: *static_cast<std::string*>(data) = text; return;
        case Kind::Text16: *static_cast<std::u16string*>(data) = Orvid::ToUtf16(text); return;
        // The one list that text suits is the list of bytes, so the cast holds.
        case Kind::List: static_cast<ByteList*>(data)->assign(text.begin(), text.end()); return;
        case Kind::Class: *static_cast<const ClassInfo**>(data) = ClassInfo::Find(text); return;
        case Kind::Enum: return StoreInteger(type, data, *type.GetClass().ValueOfName(text));
        default: return StoreInteger(type, data, *Orvid::ParseInteger(text));
    }
}

// The bound keeps the cast to int64_t in ReadAny defined. Infinity fails it, and NaN already fails
// the comparison with itself.
bool IsWhole(double number) {
    return number == std::trunc(number) && std::abs(number) < 0x1p63;
}

}  // namespace

// Rates how well the value suits the type, without converting it. Choose compares overloads by
// this, and TryRead uses it to refuse a value before touching the target.
Fit Vm::FitOf(lua_State* lua, int index, const Type& type) {
    const int luaType = lua_type(lua, index);
    // Comes before the test for nil, because Any takes nil as well.
    if (type.kind == Kind::Any) return Converted;
    if (luaType <= LUA_TNIL) return FitOfNil(type);
    // The wrapper makes no difference to the fit; what counts is the type inside.
    if (type.kind == Kind::Optional || type.kind == Kind::Shared) return FitOf(lua, index, *type.element);
    switch (luaType) {
        case LUA_TBOOLEAN: return type.kind == Kind::Bool ? Exact : NoFit;
        case LUA_TNUMBER: return FitOfNumber(lua, index, type);
        case LUA_TSTRING: return FitOfText(lua, index, type);
        case LUA_TTABLE: return FitOfTable(lua, index, type);
        case LUA_TFUNCTION:
            if (type.kind == Kind::Event) return Converted;
            return type.kind == Kind::Callback || type.kind == Kind::ScriptFunction ? Exact : NoFit;
        case LuaTypeCData:
            // Of LuaJIT's cdata only 64-bit integers are accepted.
            if (!WideIntegerAt(lua, index)) return NoFit;
            if (type.kind == Kind::Integer) return type.size == 8 ? Exact : Good;
            return type.kind == Kind::Double || type.kind == Kind::Float ? Tolerated : NoFit;
        default: {
            const Box* box = Box::At(lua, index);
            return box ? FitOfBox(*box, type) : NoFit;
        }
    }
}

// Whole numbers lean towards integers and others towards floating point. With overloads for int
// and double, 3 is Exact for the first and Good for the second, while 2.5 is Converted for the
// first and Exact for the second.
Fit Vm::FitOfNumber(lua_State* lua, int index, const Type& type) {
    const bool isWhole = IsWhole(lua_tonumber(lua, index));
    switch (type.kind) {
        case Kind::Integer: return isWhole ? Exact : Converted;
        case Kind::Float:
        case Kind::Double: return isWhole ? Good : Exact;
        case Kind::Enum: return isWhole ? Converted : NoFit;
        case Kind::Text:
        case Kind::Text16: return Tolerated;
        default: return NoFit;
    }
}

Fit Vm::FitOfTable(lua_State* lua, int index, const Type& type) {
    // A class table is a table too, so it is sorted out first. Otherwise it could be taken for a
    // map or a list.
    if (ClassAt(lua, index))
        return type.kind == Kind::Class ? Exact : type.kind == Kind::ScriptTable ? Converted : NoFit;
    switch (type.kind) {
        case Kind::ScriptTable: return Exact;
        case Kind::Map: return Good;
        case Kind::Struct: return type.GetClass().storedVariables.empty() ? NoFit : Tolerated;
        case Kind::List: {
            // Only the first element is looked at, which is enough to tell overloads apart; Read
            // checks each one later. An empty table suits a list of anything.
            lua_rawgeti(lua, index, 1);
            const Fit first = lua_isnil(lua, -1) ? Good : FitOf(lua, lua_gettop(lua), *type.element);
            lua_pop(lua, 1);
            return first;
        }
        default: return NoFit;
    }
}

// Tells signed from unsigned 64-bit integers with a Lua helper that answers true, false or, for
// other values, nil. The index must be counted from the bottom, as the helper is pushed before the
// value is copied.
const Type* Vm::WideIntegerAt(lua_State* lua, int index) {
    PushHelper(lua, "isSignedInteger");
    lua_pushvalue(lua, index);
    lua_call(lua, 1, 1);
    const Type* type = lua_isnil(lua, -1) ? nullptr : lua_toboolean(lua, -1) ? &typeOf<int64_t> : &typeOf<uint64_t>;
    lua_pop(lua, 1);
    return type;
}

// Returns false and leaves data alone when the value does not suit. Otherwise data, which must be
// a constructed object, takes the value; for nil it stays as it is.
bool Vm::TryRead(lua_State* lua, int index, const Type& type, void* data) {
    // Numbers for number types and booleans for Bool skip the rating, as they are always accepted.
    // The range test relies on the order of Kind.
    const bool wantsNumber = type.kind >= Kind::Integer && type.kind <= Kind::Double;
    if (wantsNumber && lua_type(lua, index) == LUA_TNUMBER) {
        StoreNumber(type, data, lua_tonumber(lua, index));
        return true;
    }
    if (type.kind == Kind::Bool && lua_type(lua, index) == LUA_TBOOLEAN) {
        *static_cast<bool*>(data) = lua_toboolean(lua, index) != 0;
        return true;
    }
    if (FitOf(lua, index, type) == NoFit) return false;
    ReadFitting(lua, index, type, data);
    return true;
}

void Vm::Read(lua_State* lua, int index, const Type& type, void* data) {
    if (!TryRead(lua, index, type, data)) throw Orvid::Error("expected {}, got {}", type.Name(), Describe(lua, index));
}

// Expects that FitOf has accepted the value, and so casts and converts without checking again. The
// order of the cases matters: Any first, then shared boxes, then wrappers, then other boxes.
void Vm::ReadFitting(lua_State* lua, int index, const Type& type, void* data) {
    const int luaType = lua_type(lua, index);
    if (luaType <= LUA_TNIL) return;
    if (type.kind == Kind::Any) {
        *static_cast<Value*>(data) = ReadAny(lua, index);
        return;
    }
    const Box* box = Box::At(lua, index);
    // A box made from the same shared type gives back its entity, so both sides go on sharing one
    // object. This has to come before the unwrapping below, which would fill new content with a
    // copy.
    if (box && box->sharedType == &type) return StoreEntity(type, data, box->GetEntity());
    if (type.kind == Kind::Optional || type.kind == Kind::Shared) {
        // Creates the content inside the wrapper and reads into it as the element type.
        return ReadFitting(lua, index, *type.element, type.container->insert(data, nullptr));
    }
    if (box) return ReadBox(*box, type, data);

    switch (luaType) {
        case LUA_TBOOLEAN: *static_cast<bool*>(data) = lua_toboolean(lua, index); return;
        case LUA_TSTRING: return ReadText(TextAt(lua, index), type, data);
        case LUA_TNUMBER: {
            const double number = lua_tonumber(lua, index);
            if (type.kind != Kind::Text && type.kind != Kind::Text16) return StoreNumber(type, data, number);
            // Whole numbers are written in full: 1e15 gives 1000000000000000, where the other
            // format would give 1e+15. The number is formatted here and not by lua_tolstring,
            // which would change it to a string on the stack and confuse lua_next when it is a key
            // in ReadTable.
            return ReadText(IsWhole(number) ? fmt::format("{:.0f}", number) : fmt::format("{:.14g}", number), type,
                            data);
        }
        case LuaTypeCData: Convert(type, data, {WideIntegerAt(lua, index), lua_topointer(lua, index)}); return;
        default: break;
    }
    // What is left are tables and functions, told apart by what the type asks for.
    if (type.kind == Kind::Class) {
        *static_cast<const ClassInfo**>(data) = ClassAt(lua, index);
    } else if (type.kind == Kind::Event) {
        static_cast<Orvid::AnyEvent*>(data)->AddCallable(
            static_cast<LuaReference*>(NewReference(lua, index).GetEntity()));
    } else if (type.IsContainer() || type.kind == Kind::Struct) {
        // The remaining types after this one hold a reference to the Lua value itself.
        ReadTable(lua, index, type, data);
    } else {
        *static_cast<Orvid::AnyRef*>(data) = NewReference(lua, index);
    }
}

// Takes the cases in the same order as FitOfBox, so the lookup at the end finds the conversion
// that was found there.
void Vm::ReadBox(const Box& box, const Type& type, void* data) {
    if (!box.type) {
        // The entity may have gone since the script got its box. A required type then throws, and
        // others receive null.
        if (type.isRequired && !box.GetEntity()) Orvid::Detail::ThrowMissing(true);
        return StoreEntity(type, data, box.GetEntity());
    }
    const void* content = box.CheckedData();
    if (box.type == &type) return type.assign(data, content);
    if (box.type->kind == Kind::Enum) return StoreInteger(type, data, LoadInteger(*box.type, content));
    if (type.kind == Kind::Text) return ReadText(Orvid::ViewOf(*static_cast<const ByteList*>(content)), type, data);
    FindConversion(box.type, &type)->convert(content, data);
}

void Vm::ReadTable(lua_State* lua, int index, const Type& type, void* data) {
    // Set up before the depth is raised, so the count is lowered again on each way out, including
    // the throw just below.
    const Orvid::ScopeExit leave([this] { --tableDepth; });
    if (++tableDepth > MaxTableDepth || !lua_checkstack(lua, LUA_MINSTACK))
        throw Orvid::Error("tables are nested too deeply");
    if (type.kind == Kind::Struct) return ReadStruct(lua, index, type.GetClass(), data);

    // Elements are addressed from this fixed top. The index of the table must also be counted from
    // the bottom, since values are pushed above it.
    const int top = lua_gettop(lua);
    if (type.kind == Kind::List) {
        const size_t count = Orvid::CheckCount(static_cast<int64_t>(lua_objlen(lua, index)));
        for (size_t i = 0; i < count; ++i, lua_pop(lua, 1)) {
            lua_rawgeti(lua, index, static_cast<int>(i + 1));
            // Lua counts from 1 and the container from 0. The element is made first and then read
            // in place; a value that does not suit throws from Read.
            Read(lua, top + 1, *type.element, type.container->insert(data, &i));
        }
        return;
    }
    // The key lies at top + 1 and the value at top + 2. Each round pops just the value, as
    // lua_next needs the key to go on.
    for (lua_pushnil(lua); lua_next(lua, index); lua_pop(lua, 1)) {
        // Key and value are both read before anything is inserted, so a failing value leaves no
        // half-made entry in the map.
        const Orvid::Temporary key(*type.key), value(*type.element);
        Read(lua, top + 1, *type.key, key.Data());
        Read(lua, top + 2, *type.element, value.Data());
        type.element->assign(type.container->insert(data, key.Data()), value.Data());
    }
}

// Each stored member by its name or else by its position. Those that the table lacks keep their defaults.
void Vm::ReadStruct(lua_State* lua, int index, const ClassInfo& info, void* data) {
    // With members x and y, the table {3, y = 4} gives x the 3 at position 1 and y the 4 under its
    // name. Position moves on for members found by name too, so it always matches the order of
    // declaration.
    for (int position = 1; const Orvid::Variable* variable : info.storedVariables) {
        lua_pushlstring(lua, variable->name.data(), variable->name.size());
        lua_rawget(lua, index);
        if (lua_isnil(lua, -1)) {
            lua_pop(lua, 1);
            lua_rawgeti(lua, index, position);
        }
        if (!lua_isnil(lua, -1)) {
            // The member takes its value through Set, in the type it is written with, so the value
            // is read into a temporary of that type.
            const Orvid::Temporary value(variable->WriteType());
            Read(lua, lua_gettop(lua), variable->WriteType(), value.Data());
            variable->Set(data, value.Data());
        }
        lua_pop(lua, 1);
        ++position;
    }
}

// Chooses the C++ type by the Lua value alone. Nil does not get here from ReadFitting, which
// returns before and leaves the Value as it was.
Value Vm::ReadAny(lua_State* lua, int index) {
    const int luaType = lua_type(lua, index);
    if (luaType == LUA_TBOOLEAN) return Value(lua_toboolean(lua, index) != 0);
    if (luaType == LUA_TSTRING) return Value(TextAt(lua, index));
    if (luaType == LUA_TNUMBER) {
        const double number = lua_tonumber(lua, index);
        // Lua does not tell 3 from 3.0, so both arrive as an integer, and 2.5 as a double.
        return IsWhole(number) ? Value(static_cast<int64_t>(number)) : Value(number);
    }
    if (const Type* wide = luaType == LuaTypeCData ? WideIntegerAt(lua, index) : nullptr) {
        return Value(Argument{wide, lua_topointer(lua, index)});
    }
    // Comes before the general case, where a class table would become a mere reference to a table.
    if (const ClassInfo* info = ClassAt(lua, index)) return Value(info);
    if (const Box* box = Box::At(lua, index)) {
        // Passes on the shared object itself and not the content that the box shows.
        if (box->sharedType) return Value(Argument{box->sharedType, &box->keeper});
        return box->type ? Value(Argument{box->type, box->CheckedData()}) : Value(box->GetEntity());
    }
    // Functions and plain tables stay in Lua, and the Value holds a reference to them.
    const Orvid::AnyRef reference = NewReference(lua, index);
    return Value(Argument{luaType == LUA_TFUNCTION ? &typeOf<LuaFunction> : &typeOf<LuaTable>, &reference});
}

// Words a value for error messages. An index past the top reads as nothing, unlike a written nil,
// and long strings are cut to 60 bytes.
std::string Vm::Describe(lua_State* lua, int index) {
    if (lua_isnone(lua, index)) return "nothing";
    if (lua_isnil(lua, index)) return "nil";
    const Box* box = Box::At(lua, index);
    // Boxes of containers have no class, so they go by the name of their type.
    if (box) return box->info ? box->info->name : box->type->Name();
    if (lua_type(lua, index) == LUA_TSTRING) return fmt::format("the string \"{}\"", TextAt(lua, index).substr(0, 60));
    return fmt::format("a {}", luaL_typename(lua, index));
}

}  // namespace Varnu
