// Describing a class. The one description serves scripts, scene files, cloning, messages and look-up by name.
// Include this only in .cpp files; a header declares `static void Describe(Orvid::Class<Pulse>& type);`.
//
//   ORVID_CLASS(Pulse, "Morvane.Pulse");
//   ORVID_ENUM(Pulse::Mode, "Morvane.Pulse.Mode", Once, Loop);
//
//   void Pulse::Describe(Class<Pulse>& type) {
//       type.Base<Behaviour>()
//           .Field("speed", &Pulse::speed, Stored | Scripted)
//           .Property("isRunning", &Pulse::IsRunning)
//           .Method("Restart", &Pulse::Restart, Defaults(1.0f));
//   }
//
// Wherever a member function is taken, so is a lambda without captures whose first parameter is the object. Overloads
// are several members of one name. Type.h lists the types that members may have; docs/architecture.md has the rules.
#pragma once

#include "platform/types/Callback.h"
#include "platform/types/ClassInfo.h"
#include "platform/types/SlotPool.h"

namespace Orvid {

// The values of a function's last parameters, for calls that leave them out.
struct Defaults {
    template <class... T>
    explicit Defaults(const T&... values) : values{Value(values)...} {}

    std::vector<Value> values;
};

// Picks one of several C++ functions of a name: Overload<int, float>(&Pulse::Restart).
template <class... P>
struct OverloadPicker {
    template <class R, class C>
    constexpr auto operator()(R (C::*method)(P...)) const {
        return method;
    }
    template <class R, class C>
    constexpr auto operator()(R (C::*method)(P...) const) const {
        return method;
    }
    template <class R>
    constexpr auto operator()(R (*function)(P...)) const {
        return function;
    }
};
template <class... P>
inline constexpr OverloadPicker<P...> Overload;

namespace Detail {

struct Callee {
    const Signature* signature = nullptr;
    Target target;
    bool hasSelf = false;
};

template <class Pointer>
Target Keep(Pointer pointer) {
    Target target;
    __builtin_memcpy(static_cast<void*>(&target), &pointer, sizeof pointer);
    return target;
}

template <class T, class R, class C, class... P>
Callee WithSelf(R (C::*method)(P...)) {
    return {SignatureOf<T, decltype(method), R, P...>(), Keep(method), true};
}
template <class T, class R, class C, class... P>
Callee WithSelf(R (C::*method)(P...) const) {
    return {SignatureOf<T, decltype(method), R, P...>(), Keep(method), true};
}
template <class T, class R, class Self, class... P>
Callee WithSelf(R (*function)(Self, P...)) {
    return {SignatureOf<T, decltype(function), R, P...>(), Keep(function), true};
}
template <class T, class Lambda>
requires std::is_class_v<Lambda> Callee WithSelf(Lambda lambda) {
    return WithSelf<T>(+lambda);
}

template <class R, class... P>
Callee WithoutSelf(R (*function)(P...)) {
    return {SignatureOf<void, decltype(function), R, P...>(), Keep(function), false};
}
template <class Lambda>
requires std::is_class_v<Lambda> Callee WithoutSelf(Lambda lambda) {
    return WithoutSelf(+lambda);
}

// The part of Class that is no template.
class ClassBuilder {
protected:
    using Locate = void* (*)(const void* target, void* self);

    explicit ClassBuilder(ClassInfo& info) : info(info) {}

    void SetBase(const ClassInfo* base);
    // A function without a name is a constructor.
    void AddFunction(const char* name, const Callee& callee, Use use, const Defaults* defaults);
    void AddField(const char* name, const Type& type, Locate locate, const Target& target, Use use);
    void AddStaticField(const char* name, const Type& type, const void* address, bool isConstant, Use use);
    void AddConstant(const char* name, const Value& value);
    void AddProperty(const char* name, const Callee& getter, const Callee& setter, Use use);

    ClassInfo& info;

private:
    Function Complete(const char* name, const Callee& callee) const;
};

struct Registration {
    Registration(const char* name, const std::type_info& type, const ClassInfo*& slot, void (*describe)(ClassInfo&));
};

void DescribeEnum(ClassInfo& info, const Type& type, const void* values, const char* names, bool isOpen);

}  // namespace Detail

// A class derived from Entity is reached by reference; any other is a struct, copied by value.
template <class T>
class Class : Detail::ClassBuilder {
    static constexpr bool IsEntity = std::is_base_of_v<Entity, T>;

public:
    explicit Class(ClassInfo& info) : ClassBuilder(info) {
        if constexpr (IsEntity) {
            if constexpr (!std::is_same_v<T, Entity>) info.base = classOf<Entity>;
            if constexpr (std::is_default_constructible_v<T>)
                info.create = []() -> Entity* { return Detail::Pooled::Make<T>(); };
            if constexpr (requires { T::template TraitsOf<T>(); }) info.traits = T::template TraitsOf<T>();
        } else if constexpr (!std::is_abstract_v<T>) {
            info.valueType = &typeOf<T>;
        }
    }

    // The nearest described base.
    template <class B>
    Class& Base() {
        static_assert(IsEntity && std::is_base_of_v<B, T> && std::is_base_of_v<Entity, B>);
        SetBase(classOf<B>);
        return *this;
    }

    template <class... P>
    Class& Constructor(const Defaults& defaults = Defaults()) {
        if constexpr (IsEntity) {
            return Factory([](P... arguments) { return New<T>(arguments...); }, defaults);
        } else {
            return Factory([](P... arguments) { return T(arguments...); }, defaults);
        }
    }
    // A constructor in the form of a function that gives the new object.
    template <class F>
    Class& Factory(F function, const Defaults& defaults = Defaults()) {
        AddFunction(nullptr, Detail::WithoutSelf(function), Scripted, &defaults);
        return *this;
    }

    template <class F, class C>
    Class& Field(const char* name, F C::*field, Use use = Scripted) {
        const Locate locate = [](const void* target, void* self) -> void* {
            F C::*member;
            __builtin_memcpy(&member, target, sizeof member);
            return const_cast<std::remove_const_t<F>*>(&(Detail::SelfAs<T>(self).*member));
        };
        AddField(name, typeOf<std::remove_const_t<F>>, locate, Detail::Keep(field),
                 std::is_const_v<F> ? use | ReadOnly : use);
        return *this;
    }
    // It gets its first value back when the engine is reset; an event loses its listeners.
    template <class F>
    Class& StaticField(const char* name, F* field, Use use = Scripted) {
        AddStaticField(name, typeOf<std::remove_const_t<F>>, field, std::is_const_v<F>, use);
        return *this;
    }
    template <class F>
    Class& Constant(const char* name, const F& value) {
        AddConstant(name, Value(value));
        return *this;
    }

    template <class Getter>
    Class& Property(const char* name, Getter getter) {
        AddProperty(name, Detail::WithSelf<T>(getter), {}, Scripted);
        return *this;
    }
    // A stored property is set before its component wakes, in the order of the description.
    template <class Getter, class Setter>
    Class& Property(const char* name, Getter getter, Setter setter, Use use = Scripted) {
        AddProperty(name, Detail::WithSelf<T>(getter), Detail::WithSelf<T>(setter), use);
        return *this;
    }
    template <class Getter>
    Class& StaticProperty(const char* name, Getter getter) {
        AddProperty(name, Detail::WithoutSelf(getter), {}, Scripted);
        return *this;
    }
    template <class Getter, class Setter>
    Class& StaticProperty(const char* name, Getter getter, Setter setter) {
        AddProperty(name, Detail::WithoutSelf(getter), Detail::WithoutSelf(setter), Scripted);
        return *this;
    }

    // An Internal method is hidden from scripts, but messages and wired events reach it.
    template <class F>
    Class& Method(const char* name, F method, Use use = Scripted) {
        AddFunction(name, Detail::WithSelf<T>(method), use, nullptr);
        return *this;
    }
    template <class F>
    Class& Method(const char* name, F method, const Defaults& defaults) {
        AddFunction(name, Detail::WithSelf<T>(method), Scripted, &defaults);
        return *this;
    }
    // One named like a Lua metamethod ("__add", "__sub", "__mul", "__div", "__unm", "__eq") is that operator.
    template <class F>
    Class& StaticMethod(const char* name, F function) {
        AddFunction(name, Detail::WithoutSelf(function), Scripted, nullptr);
        return *this;
    }
    template <class F>
    Class& StaticMethod(const char* name, F function, const Defaults& defaults) {
        AddFunction(name, Detail::WithoutSelf(function), Scripted, &defaults);
        return *this;
    }
};

}  // namespace Orvid

#define ORVID_JOIN_EXPANDED(a, b) a##b
#define ORVID_JOIN(a, b) ORVID_JOIN_EXPANDED(a, b)
#define ORVID_REGISTER(T, name, ...)                                                                  \
    static const ::Orvid::Detail::Registration ORVID_JOIN(registration, __COUNTER__)(name, typeid(T), \
                                                                                     ::Orvid::classOf<T>, __VA_ARGS__)

// Registers T, described by the given function of a Class<T>&.
#define ORVID_CLASS_WITH(T, name, ...)                     \
    ORVID_REGISTER(T, name, [](::Orvid::ClassInfo& info) { \
        ::Orvid::Class<T> builder(info);                   \
        (__VA_ARGS__)(builder);                            \
    })
// Registers T, described by T::Describe.
#define ORVID_CLASS(T, name) ORVID_CLASS_WITH(T, name, T::Describe)

#define ORVID_ENUM_WITH(T, name, isOpen, ...)                                                  \
    ORVID_REGISTER(T, name, [](::Orvid::ClassInfo& info) {                                     \
        using enum T;                                                                          \
        const T listed[] = {__VA_ARGS__};                                                      \
        ::Orvid::Detail::DescribeEnum(info, ::Orvid::typeOf<T>, listed, #__VA_ARGS__, isOpen); \
    })
// Registers an enumeration with the listed members. A script or a file that gives another number gets an error.
#define ORVID_ENUM(T, name, ...) ORVID_ENUM_WITH(T, name, false, __VA_ARGS__)
// The same for one that can hold any number, such as a set of flags.
#define ORVID_OPEN_ENUM(T, name, ...) ORVID_ENUM_WITH(T, name, true, __VA_ARGS__)
