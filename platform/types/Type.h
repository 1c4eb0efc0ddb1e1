// What is known at run time about a C++ type that fields, parameters and results can have.
//
// The templates here only fill in tables. Scripts, scene files and cloning all work from those tables in ordinary
// code, which is what keeps a class's description cheap to compile.
#pragma once

#include <algorithm>
#include <cstddef>
#include <functional>
#include <new>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <vector>

#include "platform/types/Shared.h"

namespace Orvid {

enum class Kind : uint8_t {
    Bool,
    Integer,  // Of any size and sign; char16_t too.
    Float,
    Double,
    Text,    // std::string
    Text16,  // std::u16string
    Enum,
    Struct,  // Any other class that is copied by value.
    Optional,
    Handle,
    Ref,
    Pointer,  // A T* or T& of an entity, as a parameter or result.
    List,     // std::vector
    Map,      // Anything with the interface of std::map.
    Shared,   // A Ref to a Shared list or map.
    Callback,
    Event,
    Class,     // const ClassInfo*
    Any,       // Value
    Variadic,  // As the last parameter: all remaining arguments.
    ScriptFunction,
    ScriptTable,
};

struct Type;

// Calls the C++ function kept in `target`. Arguments and result are live objects of the signature's types.
using Thunk = void (*)(const void* target, void* self, void* const* arguments, void* result);

// Calls the C++ function kept in `target` when each parameter, and the result if it has one, is a float or an int:
// the numbers come and go as doubles, converted at compile time. False, without a call, when an argument is out of
// its parameter's range.
using NumberThunk = bool (*)(const void* target, void* self, const double* arguments, double* result);

struct Parameter {
    const Type* type;
    bool isOut;  // A non-const reference to a value: it may be left out, and comes back as a further result.
};

struct Signature {
    std::span<const Parameter> parameters;
    const Type* result;  // Null for void.
    bool resultIsView;   // The result is the address of a container that the callee keeps.
    Thunk thunk;
    NumberThunk numberThunk;  // Null unless the function is of numbers alone.
};

// For lists, maps, optionals and shared containers; each kind fills in what it has.
struct ContainerOps {
    size_t (*count)(const void* container);
    void (*clear)(void* container);
    // A list's position is a size_t, a map's is a key; the others ignore it. `find` gives null when nothing is there.
    void* (*find)(void* container, const void* position);
    // A list makes room at the position; a map and an optional give what is there or add a default.
    void* (*insert)(void* container, const void* position);
    void (*erase)(void* container, const void* position);
    void (*forEachEntry)(void* map, const std::function<void(const void* key, void* value)>& visit);
};

struct Type {
    Kind kind;
    bool isSigned = false;
    bool isRequired = false;  // A Pointer that stands for a T&.
    uint32_t size = 0;
    void (*construct)(void* place) = nullptr;
    void (*destroy)(void* object) = nullptr;  // Null when there is nothing to do.
    void (*assign)(void* to, const void* from) = nullptr;
    const ClassInfo* const* classSlot = nullptr;
    const Type* element = nullptr;
    const Type* key = nullptr;
    const ContainerOps* container = nullptr;
    const Signature* signature = nullptr;  // Calls a callback or raises an event, given as self.

    // Of an enumeration, a struct or an entity's reference. Throws when that class has no description.
    const ClassInfo& GetClass() const;
    bool IsEntity() const { return kind == Kind::Handle || kind == Kind::Ref || kind == Kind::Pointer; }
    bool IsContainer() const { return kind == Kind::List || kind == Kind::Map; }
    // For messages: "a number", "a list", "Orvid.Vector3".
    std::string Name() const;
};

// A typed object that belongs to someone else.
struct Argument {
    const Type* type;
    const void* data;
};

// Filled in when T's description is registered.
template <class T>
inline constinit const ClassInfo* classOf = nullptr;

namespace Detail {

// How a T* or T& travels through a thunk.
template <class T, bool IsRequired>
struct Borrowed {
    Entity* entity = nullptr;
};

template <class T>
constexpr Type MakeType();

}  // namespace Detail

template <class T>
inline constexpr Type typeOf = Detail::MakeType<T>();

namespace Detail {

template <class T>
struct Lifetime {
    static void Construct(void* place) { new (place) T(); }
    static void Destroy(void* object) { static_cast<T*>(object)->~T(); }
    static void Assign(void* to, const void* from) { *static_cast<T*>(to) = *static_cast<const T*>(from); }
};

template <class T>
constexpr Type Basic(Kind kind, const ClassInfo* const* classSlot = nullptr) {
    Type type{.kind = kind, .size = sizeof(T), .classSlot = classSlot};
    if constexpr (std::is_default_constructible_v<T>) type.construct = Lifetime<T>::Construct;
    if constexpr (std::is_copy_assignable_v<T>) type.assign = Lifetime<T>::Assign;
    if constexpr (std::is_destructible_v<T> && !std::is_trivially_destructible_v<T>)
        type.destroy = Lifetime<T>::Destroy;
    return type;
}

template <class C>
struct ListOps {
    static_assert(!std::is_same_v<typename C::value_type, bool>, "std::vector<bool> has no addressable elements");
    static C& Of(const void* list) { return *static_cast<C*>(const_cast<void*>(list)); }
    static size_t At(const void* position) { return *static_cast<const size_t*>(position); }
    static constexpr ContainerOps ops{
        [](const void* list) { return Of(list).size(); },
        [](void* list) { Of(list).clear(); },
        [](void* list, const void* at) -> void* { return At(at) < Of(list).size() ? &Of(list)[At(at)] : nullptr; },
        [](void* list, const void* at) -> void* {
            Of(list).emplace_back();
            for (size_t last = Of(list).size() - 1; last > At(at); --last)
                std::swap(Of(list)[last], Of(list)[last - 1]);
            return &Of(list)[At(at)];
        },
        [](void* list, const void* at) { Of(list).erase(Of(list).begin() + At(at)); },
    };
};

template <class C>
struct MapOps {
    static C& Of(const void* map) { return *static_cast<C*>(const_cast<void*>(map)); }
    static const auto& Key(const void* key) { return *static_cast<const typename C::key_type*>(key); }
    static constexpr ContainerOps ops{
        [](const void* map) -> size_t { return Of(map).size(); },
        [](void* map) { Of(map).clear(); },
        [](void* map, const void* key) -> void* {
            const auto found = Of(map).find(Key(key));
            return found == Of(map).end() ? nullptr : &found->second;
        },
        [](void* map, const void* key) -> void* { return &Of(map)[Key(key)]; },
        [](void* map, const void* key) { Of(map).erase(Key(key)); },
        [](void* map, const std::function<void(const void*, void*)>& visit) {
            for (auto& [key, value] : Of(map)) visit(&key, &value);
        },
    };
};

template <class C>
struct OptionalOps {
    static C& Of(void* optional) { return *static_cast<C*>(optional); }
    static constexpr ContainerOps ops{
        nullptr,
        [](void* optional) { Of(optional).reset(); },
        [](void* optional, const void*) -> void* { return Of(optional) ? &*Of(optional) : nullptr; },
        [](void* optional, const void*) -> void* { return Of(optional) ? &*Of(optional) : &Of(optional).emplace(); },
    };
};

template <class C>
struct SharedOps {
    static Ref<Shared<C>>& Of(void* ref) { return *static_cast<Ref<Shared<C>>*>(ref); }
    static constexpr ContainerOps ops{
        nullptr,
        [](void* ref) { Of(ref) = nullptr; },
        [](void* ref, const void*) -> void* { return static_cast<C*>(Of(ref).Get()); },
        // Always a new container: the old one may have other holders.
        [](void* ref, const void*) -> void* { return static_cast<C*>((Of(ref) = New<Shared<C>>()).Get()); },
    };
};

template <class Storage, class Element>
constexpr Type Containing(Kind kind, const ContainerOps& ops) {
    Type type = Basic<Storage>(kind);
    type.element = &typeOf<Element>;
    type.container = &ops;
    return type;
}

template <class T>
constexpr Type Select(std::vector<T>*) {
    return Containing<std::vector<T>, T>(Kind::List, ListOps<std::vector<T>>::ops);
}
template <class T>
constexpr Type Select(std::optional<T>*) {
    return Containing<std::optional<T>, T>(Kind::Optional, OptionalOps<std::optional<T>>::ops);
}
template <class C>
constexpr Type Select(Ref<Shared<C>>*) {
    return Containing<AnyRef, C>(Kind::Shared, SharedOps<C>::ops);
}
template <class T>
constexpr Type Select(Ref<T>*) {
    return Basic<AnyRef>(Kind::Ref, &classOf<T>);
}
template <class T>
constexpr Type Select(Handle<T>*) {
    return Basic<AnyHandle>(Kind::Handle, &classOf<T>);
}
template <class T, bool IsRequired>
constexpr Type Select(Borrowed<T, IsRequired>*) {
    Type type = Basic<Entity*>(Kind::Pointer, &classOf<T>);
    type.isRequired = IsRequired;
    return type;
}

template <class T>
constexpr Type MakeType() {
    if constexpr (requires { T::OwnType(); }) {
        return T::OwnType();
    } else if constexpr (std::is_same_v<T, bool>) {
        return Basic<T>(Kind::Bool);
    } else if constexpr (std::is_integral_v<T>) {
        Type type = Basic<T>(Kind::Integer);
        type.isSigned = std::is_signed_v<T>;
        return type;
    } else if constexpr (std::is_enum_v<T>) {
        Type type = Basic<T>(Kind::Enum, &classOf<T>);
        type.isSigned = std::is_signed_v<std::underlying_type_t<T>>;
        return type;
    } else if constexpr (std::is_floating_point_v<T>) {
        return Basic<T>(std::is_same_v<T, float> ? Kind::Float : Kind::Double);
    } else if constexpr (std::is_same_v<T, std::string> || std::is_same_v<T, std::u16string>) {
        return Basic<T>(std::is_same_v<T, std::string> ? Kind::Text : Kind::Text16);
    } else if constexpr (std::is_same_v<T, const ClassInfo*>) {
        return Basic<T>(Kind::Class);
    } else if constexpr (requires(T * pointer) { Detail::Select(pointer); }) {
        return Detail::Select(static_cast<T*>(nullptr));
    } else if constexpr (requires { typename T::mapped_type; }) {
        Type type = Containing<T, typename T::mapped_type>(Kind::Map, MapOps<T>::ops);
        type.key = &typeOf<typename T::key_type>;
        return type;
    } else {
        static_assert(std::is_class_v<T> && !std::is_base_of_v<Entity, T>, "hold an entity by Ref or Handle");
        return Basic<T>(Kind::Struct, &classOf<T>);
    }
}

// How a parameter or result of the decayed type D is kept during a call. `In` makes what is kept, `Out` reads it.
template <class D>
struct Passing {
    using Stored = D;
    static const D& In(const D& value) { return value; }
    static D& Out(void* stored) { return *static_cast<D*>(stored); }
};
template <std::derived_from<Entity> T>
struct Passing<T> {
    using Stored = Borrowed<T, true>;
    static Stored In(const T& entity) { return {const_cast<T*>(&entity)}; }
    static T& Out(void* stored) { return static_cast<T&>(**static_cast<Entity**>(stored)); }
};
template <std::derived_from<Entity> T>
struct Passing<T*> {
    using Stored = Borrowed<std::remove_const_t<T>, false>;
    static Stored In(T* entity) { return {const_cast<std::remove_const_t<T>*>(entity)}; }
    static T* Out(void* stored) { return static_cast<T*>(*static_cast<Entity**>(stored)); }
};
template <class View, class Owner>
struct PassingView {
    using Stored = Owner;
    static Owner In(View text) { return Owner(text); }
    static const Owner& Out(void* stored) { return *static_cast<Owner*>(stored); }
};
template <>
struct Passing<std::string_view> : PassingView<std::string_view, std::string> {};
template <>
struct Passing<std::u16string_view> : PassingView<std::u16string_view, std::u16string> {};
template <>
struct Passing<const char*> : PassingView<const char*, std::string> {};

template <class P>
using PassingOf = Passing<std::decay_t<const std::remove_reference_t<P>>>;
template <class P>
using StoredOf = typename PassingOf<P>::Stored;

template <class P>
constexpr bool isWritable = std::is_lvalue_reference_v<P> && !std::is_const_v<std::remove_reference_t<P>> &&
                            std::is_same_v<StoredOf<P>, std::remove_reference_t<P>>;

template <class R>
constexpr bool IsView() {
    if constexpr (std::is_lvalue_reference_v<R>) {
        return isWritable<R> && (typeOf<StoredOf<R>>.kind == Kind::List || typeOf<StoredOf<R>>.kind == Kind::Map);
    }
    return false;
}

template <class R>
constexpr const Type* ResultType() {
    if constexpr (std::is_void_v<R>) {
        return nullptr;
    } else {
        return &typeOf<StoredOf<R>>;
    }
}

// The `self` of an entity is its Entity*, that of a struct its own address.
template <class T>
T& SelfAs(void* self) {
    if constexpr (std::is_base_of_v<Entity, T>) {
        return static_cast<T&>(*static_cast<Entity*>(self));
    } else {
        return *static_cast<T*>(self);
    }
}

template <class N>
constexpr bool isPlainNumber = std::is_same_v<N, float> || std::is_same_v<N, int>;

// Of a parameter: a float or an int taken by value or by const reference.
template <class P>
constexpr bool isNumberParameter = isPlainNumber<std::remove_cvref_t<P>> && !isWritable<P>;

template <class R>
constexpr bool isNumberResult = std::is_void_v<R> || isPlainNumber<R>;

// As the general way converts: a float is rounded, and an int cut towards zero when it is in range.
template <class N>
[[gnu::always_inline]] inline bool StoreNumberArgument(double number, N& stored) {
    if constexpr (std::is_same_v<N, float>) {
        stored = static_cast<float>(number);
    } else {
        if (!(number > -0x1p31 - 1 && number < 0x1p31)) return false;
        stored = static_cast<int>(number);
    }
    return true;
}

// The signature of a Target that is called with a Self (void for none) and parameters P.
template <class Self, class Target, class R, class Indices, class... P>
struct Invoker;

template <class Self, class Target, class R, size_t... I, class... P>
struct Invoker<Self, Target, R, std::index_sequence<I...>, P...> {
    [[gnu::always_inline]] static R Run(Target target, [[maybe_unused]] void* self,
                                        [[maybe_unused]] void* const* arguments) {
        if constexpr (std::is_void_v<Self>) {
            return target(PassingOf<P>::Out(arguments[I])...);
        } else if constexpr (std::is_member_pointer_v<Target>) {
            return (SelfAs<Self>(self).*target)(PassingOf<P>::Out(arguments[I])...);
        } else if constexpr (std::is_null_pointer_v<Target>) {
            return SelfAs<Self>(self)(PassingOf<P>::Out(arguments[I])...);
        } else {
            return target(SelfAs<Self>(self), PassingOf<P>::Out(arguments[I])...);
        }
    }

    static void Call(const void* kept, void* self, void* const* arguments, [[maybe_unused]] void* result) {
        Target target;
        __builtin_memcpy(&target, kept, sizeof target);
        if constexpr (std::is_void_v<R>) {
            Run(target, self, arguments);
        } else if constexpr (IsView<R>()) {
            *static_cast<void**>(result) = &Run(target, self, arguments);
        } else if constexpr (std::is_same_v<R, StoredOf<R>>) {
            *static_cast<R*>(result) = Run(target, self, arguments);
        } else {
            *static_cast<StoredOf<R>*>(result) = PassingOf<R>::In(Run(target, self, arguments));
        }
    }

    static constexpr bool IsOfNumbers = !std::is_void_v<Self> && isNumberResult<R> && (isNumberParameter<P> && ...);

    static bool CallWithNumbers(const void* kept, void* self, [[maybe_unused]] const double* arguments,
                                [[maybe_unused]] double* result) {
        std::tuple<std::remove_cvref_t<P>...> numbers;
        if (!(StoreNumberArgument(arguments[I], std::get<I>(numbers)) && ...)) return false;
        Target target;
        __builtin_memcpy(&target, kept, sizeof target);
        void* const addresses[sizeof...(P) + 1] = {&std::get<I>(numbers)..., nullptr};
        const auto call = [&] { return Run(target, self, addresses); };
        if constexpr (std::is_void_v<R>) {
            call();
        } else {
            *result = call();
        }
        return true;
    }

    static constexpr NumberThunk NumberThunkOf() {
        if constexpr (IsOfNumbers) {
            return CallWithNumbers;
        } else {
            return nullptr;
        }
    }

    static constexpr Parameter parameters[sizeof...(P) + 1] = {{&typeOf<StoredOf<P>>, isWritable<P>}..., {}};
    static constexpr Signature signature{
        {parameters, sizeof...(P)}, ResultType<R>(), IsView<R>(), Call, NumberThunkOf()};
};

template <class Self, class Target, class R, class... P>
constexpr const Signature* SignatureOf() {
    return &Invoker<Self, Target, R, std::index_sequence_for<P...>, P...>::signature;
}

// Hands `use` the values as a span of Arguments.
template <class Use, class... Stored>
decltype(auto) WithStored(Use use, const Stored&... values) {
    const Argument arguments[] = {{&typeOf<Stored>, &values}..., {}};
    return use(std::span(arguments, sizeof...(Stored)));
}

}  // namespace Detail

// Reading and writing objects of a type that is known only at run time.

// For Integer and Enum. An unsigned 64-bit value keeps its bits.
int64_t LoadInteger(const Type& type, const void* data);
// For Integer and Enum. These throw for a number that the type cannot hold or the enumeration does not have.
void StoreInteger(const Type& type, void* data, int64_t value);
void StoreUnsigned(const Type& type, void* data, uint64_t value);
// For every kind of number; a fraction is cut off for an integer.
void StoreNumber(const Type& type, void* data, double value);
// For Handle, Ref and Pointer. Null for a destroyed entity; storing does not check the class.
Entity* LoadEntity(const Type& type, const void* data);
void StoreEntity(const Type& type, void* data, Entity* entity);

// Copies, converting between kinds of number, text and reference and into an optional. False when that makes no sense.
bool Convert(const Type& toType, void* to, Argument from);
bool AreEqual(const Type& type, const void* left, const void* right);
// Nothing gives the empty text, a boolean "True" or "False", an enumeration its name, an object its ToString.
std::string ToText(Argument value);

// A default-constructed object of a run-time type, on the stack where it fits.
class Temporary {
public:
    explicit Temporary(const Type& type);
    Temporary(const Temporary&) = delete;
    Temporary& operator=(const Temporary&) = delete;
    ~Temporary();

    void* Data() const { return data; }
    operator Argument() const { return {&type, data}; }

private:
    const Type& type;
    void* data;
    alignas(std::max_align_t) std::byte room[64];
};

}  // namespace Orvid
