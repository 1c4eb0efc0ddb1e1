/*
 * Keeps one registry of class descriptions and answers questions about them by name, type and
 * member. Registration enters a name, a type and a pending describe function; ClassBuilder fills
 * in the members later, when DescribeAll runs the pending functions. Find, Nearest and All call
 * DescribeAll first, while a ClassInfo reached through its slot may still lack members before
 * that. Function::Call and Variable::Get and Set then work on objects through the recorded thunks
 * and addresses.
 */
#include "platform/types/ClassInfo.h"

#include <cxxabi.h>

#include <algorithm>
#include <deque>
#include <map>
#include <unordered_map>

#include "platform/base/Error.h"
#include "platform/base/Statics.h"
#include "platform/base/Text.h"
#include "platform/types/Class.h"

namespace Orvid {
namespace {

struct Registry {
    // Map nodes never move, so pointers to a ClassInfo stay good as more classes are registered.
    // The map's order becomes that of All.
    std::map<std::string, ClassInfo, std::less<>> byName;
    // The program is linked statically, so each type has one type_info.
    std::unordered_map<const std::type_info*, const ClassInfo*> byType;
    std::vector<std::pair<ClassInfo*, void (*)(ClassInfo&)>> undescribed;
    std::vector<const ClassInfo*> all;
};

Registry& Classes() {
    static Registry registry;
    return registry;
}

// Reads the direct bases from the C++ ABI's type records: the first form has a single plain base,
// the second covers the other cases, and a class without bases gives an empty list.
std::vector<const std::type_info*> BasesOf(const std::type_info& type) {
    if (const auto* single = dynamic_cast<const abi::__si_class_type_info*>(&type)) return {single->__base_type};
    std::vector<const std::type_info*> bases;
    if (const auto* several = dynamic_cast<const abi::__vmi_class_type_info*>(&type)) {
        const abi::__base_class_type_info* first = several->__base_info;
        for (const auto& base : std::span(first, several->__base_count)) bases.push_back(base.__base_type);
    }
    return bases;
}

// Tries the type itself, then its bases depth first in declared order, so a described ancestor of
// the first base wins over a described second base.
const ClassInfo* FindNearest(const std::type_info& type) {
    const auto& byType = Classes().byType;
    if (const auto found = byType.find(&type); found != byType.end()) return found->second;
    for (const std::type_info* base : BasesOf(type)) {
        const ClassInfo* found = FindNearest(*base);
        // A described base outside the Entity tree is passed over and the search goes on.
        if (found && found->IsA(ClassOf<Entity>())) return found;
    }
    return nullptr;
}

// Bases first, so a derived class's list begins with its base's. It points into the variables
// vectors, which must not grow afterwards.
void CollectStored(const ClassInfo* info, std::vector<const Variable*>& stored) {
    if (!info) return;
    CollectStored(info->base, stored);
    for (const Variable& variable : info->variables) {
        if (variable.use & Stored) stored.push_back(&variable);
    }
}

// Takes the value the static has when it is described and puts it back on reset. The hooks capture
// the address and the type, not the field, which can move as info.variables grows.
void RestoreOnReset(const Variable& field) {
    void* address = field.Address(nullptr);
    const Type& type = *field.type;
    if (type.kind == Kind::Event) {
        OnReset([address] { static_cast<AnyEvent*>(address)->Clear(); });
        return;
    }
    const Value initial = Value::OfType(type);
    type.assign(initial.Data(), address);
    OnReset([address, initial, &type] { type.assign(address, initial.Data()); });
}

void DescribeEntity(Class<Entity>& type) {
    type.Method("ToString", &Entity::ToString).Method("GetType", [](Entity& self) { return &self.GetClass(); });
}

}  // namespace

ORVID_CLASS_WITH(Entity, "Orvid.Entity", DescribeEntity);

const Value* Function::DefaultOf(size_t parameter) const {
    // Four parameters with two defaults give 2 here: parameter 1 has none, parameter 3 gets
    // defaults[1]. AddFunction refuses more defaults than parameters, so this cannot wrap.
    const size_t first = signature->parameters.size() - defaults.size();
    return parameter >= first ? &defaults[parameter - first] : nullptr;
}

bool Function::Takes(size_t count) const {
    return count <= signature->parameters.size() && count + defaults.size() >= signature->parameters.size();
}

Value Function::Call(void* self, std::span<const Argument> arguments) const {
    if (!Takes(arguments.size())) throw Error("{}.{} does not take {} arguments", owner->name, name, arguments.size());
    // A deque leaves its elements in place as it grows; a vector could move a Temporary that
    // pointers already refers to.
    std::deque<Temporary> converted;
    void* pointers[MaxParameters];
    for (size_t i = 0; i < signature->parameters.size(); ++i) {
        const Type& type = *signature->parameters[i].type;
        pointers[i] = converted.emplace_back(type).Data();
        // Takes has made sure that DefaultOf is not null past the given arguments. A default is
        // converted like an argument, so it need not have the parameter's exact type.
        if (!Convert(type, pointers[i], i < arguments.size() ? arguments[i] : DefaultOf(i)->Content())) {
            throw Error("{}.{}: argument {} must be {}", owner->name, name, i + 1, type.Name());
        }
    }
    if (!signature->result || signature->resultIsView) {
        void* view = nullptr;
        signature->thunk(&target, self, pointers, &view);
        return Value(Argument{signature->result, view});
    }
    const Temporary result(*signature->result);
    signature->thunk(&target, self, pointers, result.Data());
    return Value(Argument(result));
}

Value Variable::Get(void* self) const {
    return IsField() ? Value(Argument{type, Address(self)}) : getter.Call(self, {});
}

void Variable::Set(void* self, void* value) const {
    if (IsField()) return type->assign(Address(self), value);
    if (!setter.signature->result) return setter.signature->thunk(&setter.target, self, &value, nullptr);
    setter.signature->thunk(&setter.target, self, &value, Temporary(*setter.signature->result).Data());
}

const ClassInfo* ClassInfo::Find(std::string_view name) {
    DescribeAll();
    const auto found = Classes().byName.find(name);
    return found == Classes().byName.end() ? nullptr : &found->second;
}

// The type must be described itself or derive from Entity, since FindNearest can give null for
// others.
const ClassInfo& ClassInfo::Nearest(const std::type_info& type) {
    DescribeAll();
    return *FindNearest(type);
}

const std::vector<const ClassInfo*>& ClassInfo::All() {
    DescribeAll();
    return Classes().all;
}

void ClassInfo::DescribeAll() {
    Registry& registry = Classes();
    if (registry.undescribed.empty()) return;
    // The list is emptied before the first description runs, so one that calls Find returns from
    // here at once instead of starting over.
    for (const auto& [info, describe] : std::exchange(registry.undescribed, {})) describe(*info);
    // Collected only after the descriptions have run, as a base may be described after its derived
    // class.
    for (auto& [name, info] : registry.byName) {
        CollectStored(&info, info.storedVariables);
        registry.all.push_back(&info);
    }
}

// Turns "Orvid.UI.Image" into "Image". Without a dot, npos + 1 wraps to 0 and the whole name
// remains.
std::string_view ClassInfo::SimpleName() const {
    return std::string_view(name).substr(name.rfind('.') + 1);
}

Ref<Entity> ClassInfo::Create() const {
    if (!create) throw Error("{} cannot be created", name);
    Ref<Entity> made;
    // The entity is born with a count of 1, which Adopt takes over; a Ref made from the pointer
    // would add a second that nobody releases.
    made.Adopt(create());
    return made;
}

const Variable* ClassInfo::FindVariable(std::string_view variableName) const {
    const auto found = std::ranges::find(variables, variableName, &Variable::name);
    if (found != variables.end()) return &*found;
    return base ? base->FindVariable(variableName) : nullptr;
}

std::vector<const Function*> ClassInfo::Overloads(std::string_view methodName) const {
    std::vector<const Function*> overloads;
    for (const ClassInfo* info = this; info; info = info->base) {
        for (const Function& method : info->methods) {
            if (method.name == methodName) overloads.push_back(&method);
        }
    }
    return overloads;
}

bool ClassInfo::Admits(int64_t enumValue) const {
    return isOpenEnum || std::ranges::find(enumValues, enumValue, &EnumValue::value) != enumValues.end();
}

std::string ClassInfo::NameOfValue(int64_t enumValue) const {
    const auto found = std::ranges::find(enumValues, enumValue, &EnumValue::value);
    return found == enumValues.end() ? std::to_string(enumValue) : found->name;
}

std::optional<int64_t> ClassInfo::ValueOfName(std::string_view valueName) const {
    const auto found = std::ranges::find(enumValues, valueName, &EnumValue::name);
    return found == enumValues.end() ? std::nullopt : std::optional(found->value);
}

namespace Detail {

// The slot and both maps are filled at once and the members later, so descriptions can refer to
// each other's classes in whatever order they run.
Registration::Registration(const char* name, const std::type_info& type, const ClassInfo*& slot,
                           void (*describe)(ClassInfo&)) {
    Registry& registry = Classes();
    const auto [entry, isNew] = registry.byName.try_emplace(name);
    if (!isNew) throw Error("{} is described twice", name);
    ClassInfo& info = entry->second;
    info.name = name;
    slot = registry.byType[&type] = &info;
    registry.undescribed.emplace_back(&info, describe);
}

void ClassBuilder::SetBase(const ClassInfo* base) {
    if (!base) throw Error("a base of {} has no description", info.name);
    info.base = base;
}

Function ClassBuilder::Complete(const char* name, const Callee& callee) const {
    return {.signature = callee.signature,
            .target = callee.target,
            .hasSelf = callee.hasSelf,
            .name = name,
            .owner = &info};
}

void ClassBuilder::AddFunction(const char* name, const Callee& callee, Use use, const Defaults* defaults) {
    Function function = Complete(name ? name : "new", callee);
    function.use = use;
    if (defaults) function.defaults = defaults->values;
    const size_t count = function.signature->parameters.size();
    // Call has room for MaxParameters pointers, and DefaultOf counts on there being no more
    // defaults than parameters.
    if (count > Function::MaxParameters || function.defaults.size() > count) {
        throw Error("{}.{} has too many parameters or defaults", info.name, function.name);
    }
    (name ? info.methods : info.constructors).push_back(std::move(function));
}

void ClassBuilder::AddField(const char* name, const Type& type, Locate locate, const Target& target, Use use) {
    info.variables.push_back(
        {.name = name, .owner = &info, .use = use, .type = &type, .locate = locate, .target = target});
}

// The address travels in the target's first word and locate ignores self, so RestoreOnReset can
// pass null. A constant gets ReadOnly and no reset; CanWrite is still true for it.
void ClassBuilder::AddStaticField(const char* name, const Type& type, const void* address, bool isConstant, Use use) {
    const Locate locate = [](const void* target, void*) { return static_cast<const Target*>(target)->words[0]; };
    AddField(name, type, locate, {{const_cast<void*>(address)}}, isConstant ? use | ReadOnly : use);
    info.variables.back().isStatic = true;
    if (!isConstant) RestoreOnReset(info.variables.back());
}

void ClassBuilder::AddConstant(const char* name, const Value& value) {
    static std::vector<Value> constants;
    const Argument content = constants.emplace_back(value).Content();
    AddStaticField(name, *content.type, content.data, true, Scripted);
}

// Loading and cloning set what is stored, hence the need for a setter. It may take another type
// than the getter gives; see WriteType.
void ClassBuilder::AddProperty(const char* name, const Callee& getter, const Callee& setter, Use use) {
    if ((use & Stored) && !setter.signature) throw Error("{}.{} is stored but cannot be set", info.name, name);
    info.variables.push_back({.name = name,
                              .owner = &info,
                              .use = use,
                              .isStatic = !getter.hasSelf,
                              .type = getter.signature->result,
                              .getter = Complete(name, getter),
                              .setter = Complete(name, setter)});
}

// The values lie packed in the order of the names, type.size bytes each, and there must be one for
// each name. With a size of 2, the third name reads bytes 4 and 5.
void DescribeEnum(ClassInfo& info, const Type& type, const void* values, const char* names, bool isOpen) {
    info.valueType = &type;
    info.isOpenEnum = isOpen;
    const auto* value = static_cast<const std::byte*>(values);
    for (const std::string& name : Split(names, ',')) {
        info.enumValues.push_back({std::string(Trim(name)), LoadInteger(type, value)});
        value += type.size;
    }
}

}  // namespace Detail
}  // namespace Orvid
