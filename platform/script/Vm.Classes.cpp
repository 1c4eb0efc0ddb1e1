// Class tables, and the calls that scripts make through them. A member gets its closure when a script first uses it.
#include "platform/script/Vm.h"

#include <array>

#include "platform/base/Error.h"
#include "platform/scene/Component.h"

namespace Varnu {
namespace {

using Orvid::Error;
using Orvid::Function;
using Orvid::Signature;
using Orvid::Variable;
using Member = Vm::Member;

// The arguments and the result of one call, on the stack.
class CallFrame {
public:
    // Leaves the arrays and the buffer unset, which spares each call the clearing of them. Count
    // and used start at zero, and no entry is read before Add has filled it.
    CallFrame() {}
    CallFrame(const CallFrame&) = delete;
    CallFrame& operator=(const CallFrame&) = delete;
    ~CallFrame() {
        // Destroys in reverse order of construction. This also runs when an exception leaves
        // Invoke halfway, and then covers just the objects that Add had finished.
        while (count-- > 0) {
            if (types[count]->destroy) types[count]->destroy(objects[count]);
        }
    }

    // Builds a default object of the type in the buffer and returns its address, for the caller to
    // read an argument or a result into. Offsets are rounded up to the strictest alignment: where
    // that is 16, an object of 24 bytes moves used on by 32.
    void* Add(const Type& type) {
        constexpr size_t Alignment = alignof(std::max_align_t);
        if (used + type.size > sizeof room || !type.construct) throw Error("{} cannot be passed", type.Name());
        void* object = room + used;
        used += (type.size + Alignment - 1) / Alignment * Alignment;
        // Construction comes before count is raised, so an object whose constructor throws is not
        // destroyed later.
        type.construct(object);
        types[count] = &type;
        return objects[count++] = object;
    }
    // The order is that of the Add calls, so entry i belongs to parameter i.
    void* const* Objects() const { return objects; }

private:
    int count = 0;
    size_t used = 0;
    // One entry more than a function can have parameters, for the result.
    const Type* types[Function::MaxParameters + 1];
    void* objects[Function::MaxParameters + 1];
    alignas(std::max_align_t) std::byte room[1024];
};

// What a call acts on. For an entity both pointers are the same; for a struct the address is its
// data and the owner is the entity its box holds, if there is one. Both stay null for static
// members.
struct Self {
    void* address = nullptr;
    Entity* owner = nullptr;
};

// Boxes of lists, maps and callbacks carry no info and are never instances. An object of a derived
// class passes.
bool IsInstance(const Box* box, const ClassInfo& of) {
    return box && box->info && box->info->IsA(of);
}

// Describes the value at stack index 1, so it suits only calls that take their object first.
[[noreturn]] void ThrowWrongSelf(lua_State* lua, const ClassInfo& of) {
    throw Error("self must be {} (call with ':'), got {}", of.name, Vm::Describe(lua, 1));
}

[[gnu::always_inline]] inline Self SelfAt(lua_State* lua, const ClassInfo& of) {
    const Box* box = Box::At(lua, 1);
    if (!IsInstance(box, of)) ThrowWrongSelf(lua, of);
    Entity* entity = box->GetEntity();
    // A box with a type holds a value, such as a struct. One without stands for the entity itself,
    // which may be gone by now; that case throws below.
    if (box->type) return {box->data, entity};
    if (!entity) Orvid::Detail::ThrowMissing(true);
    return {entity, entity};
}

// Tells whether a call may end before this parameter. Out parameters and those with a default may
// always be missing. For the rest the test relies on the order of Kind, where the kinds from
// Optional onwards can be empty, less containers, classes and required types.
bool MayBeLeftOut(const Function& function, size_t index) {
    const Orvid::Parameter& parameter = function.signature->parameters[index];
    if (parameter.isOut || function.DefaultOf(index)) return true;
    const Kind kind = parameter.type->kind;
    return kind >= Kind::Optional && !parameter.type->IsContainer() && !parameter.type->isRequired &&
           kind != Kind::Class;
}

// Higher is better; negative when the arguments on the stack do not suit.
int Score(Vm& vm, lua_State* lua, const Function& function, int first) {
    // A step in fit weighs 16 and a left-out argument costs 1, so omissions mostly decide between
    // equal fits. Given f(a) and f(a, b) with b optional, a call with one value scores the same
    // fit for both, and the second loses 1, so the first wins.
    constexpr int FitWeight = 16;
    // The high start keeps the score of a suitable overload above zero however many arguments are
    // left out, since a negative score means a misfit.
    int index = first, score = FitWeight * Function::MaxParameters;
    // The object takes up one stack index and counts as an exact argument.
    if (function.hasSelf) {
        if (!IsInstance(Box::At(lua, index++), *function.owner)) return -1;
        score += FitWeight * Exact;
    }
    const int top = lua_gettop(lua);
    const auto parameters = function.signature->parameters;
    for (size_t i = 0; i < parameters.size(); ++i, ++index) {
        // A variadic parameter takes all that remains, each value counting as Tolerated: with
        // index 3 and top 5 that is three values. The 1 taken off lets an overload without the
        // variadic part win when nothing remains.
        if (parameters[i].type->kind == Kind::Variadic)
            return score + FitWeight * Tolerated * std::max(0, top - index + 1) - 1;
        if (index > top) {
            if (!MayBeLeftOut(function, i)) return -1;
            --score;
            continue;
        }
        Fit fit = vm.FitOf(lua, index, *parameters[i].type);
        // A written nil also suits an out parameter or one with a default, even where the type
        // itself refuses nil, as integers do.
        if (fit == NoFit && lua_isnil(lua, index) && (parameters[i].isOut || function.DefaultOf(i))) fit = Tolerated;
        if (fit == NoFit) return -1;
        score += FitWeight * fit;
    }
    // After the loop index is the first stack index that no parameter took. If it is not past the
    // top, the call has surplus arguments and does not suit.
    return index > top ? score : -1;
}

// Gives the parameter types in the form that error messages use, with self in front for methods.
std::string ListParameters(const Function& function) {
    std::vector<std::string> names;
    if (function.hasSelf) names.push_back("self");
    for (const Orvid::Parameter& parameter : function.signature->parameters) names.push_back(parameter.type->Name());
    return fmt::format("({})", fmt::join(names, ", "));
}

// Picks the overload that suits the arguments best, or throws with the signatures that exist and
// the values that were given.
const Function& Choose(const Member& member, lua_State* lua) {
    // A lone overload is not scored. Dispatch and Invoke check its arguments anyway, and their
    // errors name the very argument that is wrong.
    if (member.overloads.size() == 1) return *member.overloads.front();
    const Function* best = nullptr;
    int bestScore = -1;
    for (const Function* overload : member.overloads) {
        const int score = Score(member.vm, lua, *overload, 1);
        // Starting from -1 keeps misfits out, and the strict comparison lets the earlier overload
        // win a tie.
        if (score > bestScore) std::tie(best, bestScore) = std::pair(overload, score);
    }
    if (best) return *best;

    // Only the member for constructors can have an empty list here, as Resolve makes no member for
    // a name without overloads.
    if (member.overloads.empty()) throw Error("scripts cannot construct this class");
    std::vector<std::string> expected, given;
    for (const Function* overload : member.overloads) expected.push_back(ListParameters(*overload));
    for (int index = 1; index <= lua_gettop(lua); ++index) given.push_back(Vm::Describe(lua, index));
    throw Error("expected {}, got ({})", fmt::join(expected, " or "), fmt::join(given, ", "));
}

// Checks self where the function has one and invokes it. The arguments of a method start at index
// 2, behind self; those of a static function start where the caller says, which is 1 for a plain
// call and 2 for the getter of a variable.
int Dispatch(Vm& vm, lua_State* lua, const Function& function, int firstIfStatic) {
    if (!function.hasSelf) return vm.Invoke(lua, function, nullptr, nullptr, firstIfStatic);
    const Self self = SelfAt(lua, *function.owner);
    return vm.Invoke(lua, function, self.address, self.owner, 2);
}

// Serves methods, static functions and constructors alike, and is where CallNumeric turns when its
// quick way does not apply.
int CallMethod(const Member& member, lua_State* lua) {
    return Dispatch(member.vm, lua, Choose(member, lua), 1);
}

// Fills in the member's numeric method when its one overload is such a method, and gives the parameter count then.
std::optional<int> MakeNumeric(Member& member) {
    // With several overloads the arguments have to be scored first, which is the work of Choose.
    if (member.overloads.size() != 1) return std::nullopt;
    const Function& function = *member.overloads.front();
    const Signature& signature = *function.signature;
    if (!signature.numberThunk) return std::nullopt;
    const auto count = static_cast<uint8_t>(signature.parameters.size());
    // Gathers what CallNumeric needs in one place, so that it need not go through the function and
    // its signature on each call.
    member.numeric = {signature.numberThunk, function.target, function.owner, signature.result != nullptr, count};
    return count;
}

// Such calls fill the inner loops of scripts. The Lua half that Prelude.lua's numericMethod makes has tested that
// each argument is a number; here the count and self are tested, as a call that skips that half can make them
// anything. Anything unusual takes the general way, which also raises the errors.
int CallNumeric(const Member& member, lua_State* lua) {
    const Vm::NumericMethod& numeric = member.numeric;
    // The count excludes self, so a method with two parameters expects three values on the stack.
    if (lua_gettop(lua) != numeric.count + 1) return CallMethod(member, lua);
    double numbers[Function::MaxParameters];
    for (int i = 0; i < numeric.count; ++i) numbers[i] = lua_tonumber(lua, i + 2);
    const Box* box = Box::At(lua, 1);
    // Comparing the class pointers first settles the common case without asking IsA, which is
    // needed only for derived classes.
    if (!box || (box->info != numeric.owner && !IsInstance(box, *numeric.owner))) return CallMethod(member, lua);
    void* self = box->type ? box->data : box->GetEntity();
    // An entity that is gone gives null here. CallMethod meets the same state in SelfAt and
    // throws.
    if (!self) return CallMethod(member, lua);
    double result;
    // Nothing has been taken off the stack so far, so when the thunk declines, CallMethod can
    // start the call afresh with the same arguments.
    if (!numeric.call(&numeric.target, self, numbers, &result)) return CallMethod(member, lua);
    if (!numeric.hasResult) return 0;
    lua_pushnumber(lua, result);
    return 1;
}

// Both take the object first, which a static variable ignores.
int GetVariable(const Member& member, lua_State* lua) {
    const Variable& variable = *member.variable;
    // A property has no address to read from. Its getter runs as a function, and if it is static
    // its arguments start behind the ignored object.
    if (!variable.IsField()) return Dispatch(member.vm, lua, variable.getter, 2);
    const Self self = variable.isStatic ? Self() : SelfAt(lua, *variable.owner);
    void* field = variable.Address(self.address);
    // Containers go out as views, so that a script's changes reach the field itself. The owner
    // goes along to be held by the view's box.
    variable.type->IsContainer() ? member.vm.PushView(lua, *variable.type, field, self.owner)
                                 : member.vm.Push(lua, {variable.type, field});
    return 1;
}

int SetVariable(const Member& member, lua_State* lua) {
    const Variable& variable = *member.variable;
    if (!variable.CanWrite() || (variable.use & Orvid::ReadOnly)) throw Error("it is read-only");
    const Self self = variable.isStatic ? Self() : SelfAt(lua, *variable.owner);
    // The value is read into a temporary first. When Read throws, the field keeps its old value.
    const Orvid::Temporary value(variable.WriteType());
    member.vm.Read(lua, 2, variable.WriteType(), value.Data());
    variable.Set(self.address, value.Data());
    return 0;
}

// The common way from Lua into a body. The Vm::Caller lives inside the lambda, so it ends before
// Boundary regains control, also when the body throws.
template <int (*Body)(const Member&, lua_State*)>
int Enter(lua_State* caller, const Member& called) {
    return Boundary(caller, called.label, [&] {
        const Vm::Caller running(called.vm, caller);
        return Body(called, caller);
    });
}

template <int (*Body)(const Member&, lua_State*)>
void PushClosure(lua_State* lua, Member& member) {
    // The closure holds a bare pointer to the member. The member must therefore keep its address
    // and outlive the closure, which is why Resolve passes members that already lie in vm.members.
    lua_pushlightuserdata(lua, &member);
    lua_pushcclosure(
        lua,
        [](lua_State* caller) {
            return Enter<Body>(caller, *static_cast<const Member*>(lua_touserdata(caller, lua_upvalueindex(1))));
        },
        1);
}

// C functions for numeric methods that find their member by a number fixed at compile time, which spares each call
// the reading of an upvalue. They are shared by every state (all on the main thread); a closed state gives its
// entries back, and a member finds none free only in a program that uses more than this many numeric methods.
class NumericEntries {
public:
    static constexpr size_t Count = 1024;

    // The slot of the member; none when all are taken.
    std::optional<size_t> Take(const Member& member) {
        // Slots that were given back are used again before new ones are opened.
        size_t slot = firstUnused;
        if (!released.empty()) {
            slot = released.back();
            released.pop_back();
        } else if (firstUnused < Count) {
            ++firstUnused;
        } else {
            return std::nullopt;
        }
        members[slot] = &member;
        return slot;
    }
    // Reads the vm of each registered member, so it has to run while the members still exist.
    // Slots given back earlier are null and are passed over, which keeps a slot from being listed
    // twice.
    void ReleaseOf(const Vm& vm) {
        for (size_t slot = 0; slot < firstUnused; ++slot) {
            if (members[slot] && &members[slot]->vm == &vm) members[slot] = nullptr, released.push_back(slot);
        }
    }
    // The slot must be held by a member at the time; ReleaseOf leaves null in those it frees.
    const Member& At(size_t slot) const { return *members[slot]; }

private:
    // Not owned. Slots from firstUnused on have never been taken, and those in released lie below
    // it.
    const Member* members[Count] = {};
    size_t firstUnused = 0;
    std::vector<size_t> released;
};

// One table for the whole process, because the entry functions carry nothing but their slot
// number. All Vm objects share its slots.
NumericEntries numericEntries;

template <size_t Slot>
int CallNumericEntry(lua_State* caller) {
    return Enter<CallNumeric>(caller, numericEntries.At(Slot));
}

template <size_t... Slots>
constexpr std::array<lua_CFunction, sizeof...(Slots)> NumericEntriesOf(std::index_sequence<Slots...>) {
    // The function at position i is the one compiled for slot i, so the slot from Take serves
    // directly as the index.
    return {CallNumericEntry<Slots>...};
}

void PushNumericMethod(lua_State* lua, Member& member) {
    static constexpr auto entries = NumericEntriesOf(std::make_index_sequence<NumericEntries::Count>());
    if (const auto slot = numericEntries.Take(member)) return lua_pushcfunction(lua, entries[*slot]);
    // With no slot free the method works the same through a closure, at the cost of reading the
    // upvalue.
    PushClosure<CallNumeric>(lua, member);
}

// (name) gives method, getter, setter, isStatic; (nil) gives the constructor.
int Resolve(lua_State* lua) {
    // The upvalues are the two pointers that SlotsOf bound, in that order.
    Vm& vm = *static_cast<Vm*>(lua_touserdata(lua, lua_upvalueindex(1)));
    const auto& info = *static_cast<const ClassInfo*>(lua_touserdata(lua, lua_upvalueindex(2)));
    if (lua_isnoneornil(lua, 1)) {
        // The member is made even for a class without constructors; calling it then gives the
        // error in Choose.
        Member& member = vm.members.emplace_back(Member{vm, info.name});
        for (const Function& constructor : info.constructors) member.overloads.push_back(&constructor);
        PushClosure<CallMethod>(lua, member);
        return 1;
    }
    const std::string name = lua_tostring(lua, 1);
    // Built as a local first, so that a name which leads nowhere leaves nothing behind in
    // vm.members. The label joins class and member, as in "Door.Open".
    Member found{vm, info.name + "." + name, info.Overloads(name), info.FindVariable(name)};
    // Functions not meant for scripts go before MakeNumeric counts the overloads, so a hidden
    // overload does not cost a method its quick way.
    std::erase_if(found.overloads, [](const Function* overload) { return !(overload->use & Orvid::Scripted); });
    // A variable is preferred to functions of the same name.
    if (found.variable && (found.variable->use & Orvid::Scripted)) {
        Member& member = vm.members.emplace_back(std::move(found));
        // Keeps the place of the method, as the four results are told apart by position.
        lua_pushnil(lua);
        PushClosure<GetVariable>(lua, member);
        PushClosure<SetVariable>(lua, member);
        lua_pushboolean(lua, member.variable->isStatic);
        return 4;
    }
    if (found.overloads.empty()) return 0;
    Member& member = vm.members.emplace_back(std::move(found));
    // Zero is a valid count, for a method without parameters, so -1 marks a member that is not
    // numeric.
    const int count = MakeNumeric(member).value_or(-1);
    if (count < 0) {
        PushClosure<CallMethod>(lua, member);
        return 1;
    }
    // The helper gets the count, the quick function and the general one, and gives the single
    // function that becomes the method.
    vm.PushHelper(lua, "numericMethod");
    lua_pushinteger(lua, count);
    PushNumericMethod(lua, member);
    PushClosure<CallMethod>(lua, member);
    lua_call(lua, 3, 1);
    return 1;
}

// The boxes of entities have none: the sweep of their records lets the entities go.
bool NeedsFinaliser(const ClassInfo& info) {
    return info.valueType && info.valueType->destroy != nullptr;
}

// A nil among the values keeps its place: for 1, nil, 3 the list gets three elements, the second
// of them empty.
void ReadRest(Vm& vm, lua_State* lua, int index, Orvid::Variadic& rest) {
    for (; index <= lua_gettop(lua); ++index) vm.Read(lua, index, Orvid::typeOf<Orvid::Value>, &rest.emplace_back());
}

// Handles an argument that is missing or nil; data already holds the default object from Add. A
// written nil and a missing argument are judged differently: a list parameter without a default
// takes nil and stays empty, but may not be left out.
void ReadAbsent(Vm& vm, lua_State* lua, int index, const Function& function, size_t position, void* data) {
    const Orvid::Parameter& parameter = function.signature->parameters[position];
    if (const Orvid::Value* fallback = function.DefaultOf(position)) {
        if (Convert(*parameter.type, data, fallback->Content())) return;
    } else if (lua_isnone(lua, index) ? MayBeLeftOut(function, position)
                                      : parameter.isOut || vm.FitOf(lua, index, *parameter.type)) {
        return;
    }
    throw Error("argument {} must be {}, got {}", position + 1, parameter.type->Name(), Vm::Describe(lua, index));
}

}  // namespace

// Reads the arguments from index first on, runs the function and pushes its results, returning how
// many there are. Owner is what a returned view holds on to.
int Vm::Invoke(lua_State* lua, const Function& function, void* self, Entity* owner, int first) {
    const Orvid::Signature& signature = *function.signature;
    const int top = lua_gettop(lua);
    CallFrame frame;
    int index = first;
    bool hasOut = false;
    for (size_t i = 0; i < signature.parameters.size(); ++i, ++index) {
        const Type& type = *signature.parameters[i].type;
        hasOut |= signature.parameters[i].isOut;
        void* data = frame.Add(type);
        if (type.kind == Kind::Variadic) {
            // Setting index to top makes the loop's own step end at top + 1, so the check for
            // surplus arguments finds none.
            ReadRest(*this, lua, std::exchange(index, top), *static_cast<Orvid::Variadic*>(data));
        } else if (lua_type(lua, index) <= LUA_TNIL) {
            ReadAbsent(*this, lua, index, function, i, data);
        } else if (!TryRead(lua, index, type, data)) {
            throw Error("argument {} must be {}, got {}", i + 1, type.Name(), Describe(lua, index));
        }
    }
    // For a method with first 2 and top 4 the message speaks of three arguments, leaving out self.
    if (index <= top) throw Error("expected {}, got {} arguments", ListParameters(function), top - first + 1);

    void* view = nullptr;
    // A result by value is built in the frame and destroyed with it, after it has been pushed. A
    // view comes back as a pointer in view and takes no room there.
    void* result = signature.result && !signature.resultIsView ? frame.Add(*signature.result) : &view;
    signature.thunk(&function.target, self, frame.Objects(), result);

    int count = signature.result ? 1 : 0;
    if (count) view ? PushView(lua, *signature.result, view, owner) : Push(lua, {signature.result, result});
    // Out parameters follow the result in the order of their declaration, so a function with a
    // result and two of them returns three values to the script.
    for (size_t i = 0; hasOut && i < signature.parameters.size(); ++i) {
        if (!signature.parameters[i].isOut) continue;
        lua_checkstack(lua, LUA_MINSTACK);
        Push(lua, {signature.parameters[i].type, frame.Objects()[i]});
        ++count;
    }
    return count;
}

// Gives the registry slots of the class's Lua tables, building them on first use.
const Vm::ClassSlots& Vm::SlotsOf(lua_State* lua, const ClassInfo& info) {
    if (const auto found = classes.find(&info); found != classes.end()) return found->second;

    lua_checkstack(lua, LUA_MINSTACK);
    PushHelper(lua, "newClass");
    lua_pushstring(lua, info.name.c_str());
    lua_pushlightuserdata(lua, this);
    lua_pushlightuserdata(lua, const_cast<ClassInfo*>(&info));
    lua_pushcclosure(lua, Resolve, 2);
    lua_pushstring(lua, info.IsEnum() ? "enum" : info.valueType ? "struct" : "entity");
    lua_pushboolean(lua, NeedsFinaliser(info));
    // Leaves the class table, its metatable and the table of enum values, in this order from
    // below.
    lua_call(lua, 4, 3);
    classesByTable[lua_topointer(lua, -3)] = &info;
    // The entry must exist and be filled before the enum values are pushed, because PushEnum calls
    // SlotsOf for the same class and would otherwise build it again without end.
    ClassSlots& slots = classes[&info];
    // luaL_ref takes the value on top, so the slots are filled from the last result to the first.
    for (int* slot : {&slots.enumValues, &slots.metatable, &slots.table}) *slot = luaL_ref(lua, LUA_REGISTRYINDEX);

    lua_rawgeti(lua, LUA_REGISTRYINDEX, slots.table);
    for (const ClassInfo::EnumValue& member : info.enumValues) {
        lua_pushstring(lua, member.name.c_str());
        PushEnum(lua, info, member.value);
        lua_rawset(lua, -3);
    }
    lua_pop(lua, 1);
    return slots;
}

void Vm::PushClass(lua_State* lua, const ClassInfo& info) {
    lua_rawgeti(lua, LUA_REGISTRYINDEX, SlotsOf(lua, info).table);
}

// To be called while the members are still there, as ReleaseOf looks into them.
void Vm::ReleaseEntries() {
    numericEntries.ReleaseOf(*this);
}

// Recognises a class table by its address and gives null for any other value. The registry keeps
// the tables alive, so no other object can take over an address.
const ClassInfo* Vm::ClassAt(lua_State* lua, int index) const {
    const auto found = classesByTable.find(lua_topointer(lua, index));
    return found == classesByTable.end() ? nullptr : found->second;
}

}  // namespace Varnu
