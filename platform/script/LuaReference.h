// Owning references to Lua functions and tables. They test false once released and once their state has closed, and
// may safely outlive it. Copies share one reference. Main thread only.
//
// A member that only calls a function should be an Orvid::Callback, which C++ code can supply as well. Take a
// LuaFunction where the function is released on purpose or is called with varying arguments.
#pragma once

#include "platform/types/Callback.h"
#include "platform/types/Value.h"

namespace Varnu {

class Vm;

// An error raised by a script. The text ends with the traceback.
class ScriptError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A Lua value kept in its state's registry.
class LuaReference final : public Orvid::Callable {
public:
    LuaReference(Vm& vm, int slot, const void* identity);
    ~LuaReference() override { Release(); }

    void Release();
    void Invoke(std::span<const Orvid::Argument> arguments, const Orvid::Type* resultType, void* result) override;
    void InvokeWithNumbers(std::span<const double> numbers) override;
    bool IsSameAs(const Callable& other) const override;
    std::string ToString() const override;

private:
    friend class Vm;
    friend class LuaTable;

    Vm* vm;
    int slot;
    const void* identity;
};

class LuaValue : public Orvid::Ref<LuaReference> {
public:
    LuaValue() = default;
    LuaValue(std::nullptr_t) {}

    // Lets go of the value now, for every copy of this reference.
    void Dispose() const {
        if (*this) (*this)->Release();
    }
};

class LuaFunction : public LuaValue {
public:
    using LuaValue::LuaValue;

    static constexpr bool IsScriptFunction = true;
    static constexpr Orvid::Type OwnType() { return Orvid::Detail::Basic<AnyRef>(Orvid::Kind::ScriptFunction); }

    // Each argument crosses by its own type, and a Variadic as its elements; the first result comes back as R.
    // Throws ScriptError when the function raises, and Orvid::Error when this reference tests false.
    template <class R = void, class... A>
    R Call(const A&... arguments) const {
        return Orvid::Detail::InvokeCallable<R>(**this, arguments...);
    }
};

// Reading and writing respect metamethods. Every member throws when the reference tests false.
class LuaTable : public LuaValue {
public:
    using LuaValue::LuaValue;

    static constexpr Orvid::Type OwnType() { return Orvid::Detail::Basic<AnyRef>(Orvid::Kind::ScriptTable); }

    template <class T = Orvid::Value, class Key>
    T Get(const Key& key) const {
        return Operation("get").Call<T>(*this, key);
    }
    template <class Key, class T>
    void Set(const Key& key, const T& value) const {
        Operation("set").Call(*this, key, value);
    }
    int Length() const { return Operation("length").Call<int>(*this); }
    // The whole table as a list, a map or a struct.
    template <class T>
    T To() const {
        return Operation("same").Call<T>(*this);
    }

    // Empty when the member is no function.
    LuaFunction GetFunction(std::string_view name) const {
        return Operation("getFunction").Call<LuaFunction>(*this, name);
    }
    // Calls table:name(arguments...). False when the member is no function.
    template <class... A>
    bool CallMethod(std::string_view name, const A&... arguments) const {
        const LuaFunction method = GetFunction(name);
        if (method) method.Call(*this, arguments...);
        return static_cast<bool>(method.Remains());
    }

private:
    LuaFunction Operation(const char* name) const;
};

}  // namespace Varnu
