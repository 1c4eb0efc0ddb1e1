// The description of a class, a struct or an enumeration: its members by name. Class.h says how to write one.
#pragma once

#include <typeinfo>

#include "platform/types/Value.h"

namespace Orvid {

// Who sees a member.
enum Use : unsigned {
    Internal = 0,
    Scripted = 1,
    Stored = 2,    // In scene files and clones.
    ReadOnly = 4,  // To scripts.
};
constexpr Use operator|(Use a, Use b) {
    return static_cast<Use>(static_cast<unsigned>(a) | static_cast<unsigned>(b));
}

// Room for a pointer to any function or member.
struct Target {
    void* words[2] = {};
};

// A method, a constructor, or one side of a property.
struct Function {
    static constexpr size_t MaxParameters = 16;

    const Signature* signature = nullptr;
    Target target;
    bool hasSelf = false;
    Use use = Scripted;
    std::string name;
    const ClassInfo* owner = nullptr;
    std::vector<Value> defaults;  // Of the last parameters.

    explicit operator bool() const { return signature != nullptr; }
    // Null when the parameter has none.
    const Value* DefaultOf(size_t parameter) const;
    // Whether Call would take that many arguments.
    bool Takes(size_t count) const;
    // Converts the arguments as Convert does. Self is the Entity* of an entity and the address of a struct.
    Value Call(void* self, std::span<const Argument> arguments) const;
};

// A field or a property.
struct Variable {
    std::string name;
    const ClassInfo* owner = nullptr;
    Use use = Scripted;
    bool isStatic = false;
    const Type* type = nullptr;  // As it is read.

    void* (*locate)(const void* target, void* self) = nullptr;
    Target target;
    Function getter, setter;

    bool IsField() const { return locate != nullptr; }
    void* Address(void* self) const { return locate(&target, self); }
    bool CanWrite() const { return IsField() || setter; }
    const Type& WriteType() const { return IsField() ? *type : *setter.signature->parameters[0].type; }

    Value Get(void* self) const;
    // The value is of WriteType.
    void Set(void* self, void* value) const;
};

class ClassInfo {
public:
    struct EnumValue {
        std::string name;
        int64_t value;
    };

    std::string name;  // With its namespaces: "Orvid.UI.Image".
    const ClassInfo* base = nullptr;
    const Type* valueType = nullptr;  // Of a struct or an enumeration; null for entities.
    Entity* (*create)() = nullptr;    // Null unless it is an entity that can be made without arguments.
    unsigned traits = 0;              // What T::TraitsOf<T>() gives, where T has that.

    // Its own, in the order of the description.
    std::vector<Function> constructors;
    std::vector<Function> methods;
    std::vector<Variable> variables;
    // Its bases' and then its own.
    std::vector<const Variable*> storedVariables;

    std::vector<EnumValue> enumValues;
    bool isOpenEnum = false;

    // By namespaced name; null when there is none. A class need not be registered in Lua to be found.
    static const ClassInfo* Find(std::string_view name);
    // That of the type or of its nearest described base.
    static const ClassInfo& Nearest(const std::type_info& type);
    // In the order of their names.
    static const std::vector<const ClassInfo*>& All();
    // Runs the descriptions, once. The engine does it before it makes anything.
    static void DescribeAll();

    std::string_view SimpleName() const;
    bool IsEnum() const { return valueType && valueType->kind == Kind::Enum; }
    bool IsA(const ClassInfo& other) const { return this == &other || (base && base->IsA(other)); }
    // A new instance of an entity class. Throws when it cannot be made without arguments.
    Ref<Entity> Create() const;

    // These two look at the bases too, the class's own members first.
    const Variable* FindVariable(std::string_view variableName) const;
    std::vector<const Function*> Overloads(std::string_view methodName) const;

    bool Admits(int64_t enumValue) const;
    // The number itself for a value without a name.
    std::string NameOfValue(int64_t enumValue) const;
    std::optional<int64_t> ValueOfName(std::string_view valueName) const;
};

template <class T>
const ClassInfo& ClassOf() {
    return Type{.classSlot = &classOf<T>}.GetClass();
}

}  // namespace Orvid
