// An any-typed slot: nothing, or a value of any type that descriptions know.
#pragma once

#include "platform/types/Type.h"

namespace Orvid {

// From a script, a whole number arrives as int64_t, any other as double, a string as std::string, a function as
// Varnu::LuaFunction and a table as Varnu::LuaTable. Copies share their content.
class Value {
public:
    Value() = default;
    Value(std::nullptr_t) {}
    // Copies what the argument points to.
    explicit Value(Argument argument);
    template <class T>
    requires(!std::is_convertible_v<const T&, Argument>) explicit Value(const T& value) {
        const Detail::StoredOf<T>& stored = Detail::PassingOf<T>::In(value);
        *this = Value(Argument{&typeOf<Detail::StoredOf<T>>, &stored});
    }
    // Holds a default-constructed object, to be filled through Data.
    static Value OfType(const Type& type);

    // True also for an entity that has been destroyed.
    bool IsNull() const;
    // Of exactly this type. Ask for entities with GetEntity or TryAs.
    template <class T>
    bool Is() const {
        return Content().type == &typeOf<T>;
    }
    // Converted as by Convert; throws when it cannot be.
    template <class T>
    T As() const {
        T result{};
        ConvertOrThrow(typeOf<T>, &result);
        return result;
    }
    template <class T>
    std::optional<T> TryAs() const {
        T result{};
        return Convert(typeOf<T>, &result, Content()) ? std::optional(std::move(result)) : std::nullopt;
    }
    // Null when it holds anything else.
    Entity* GetEntity() const;
    std::string ToText() const { return Orvid::ToText(Content()); }

    // The type is null for nothing.
    Argument Content() const;
    void* Data() const { return const_cast<void*>(Content().data); }
    // What keeps Data alive.
    Entity* Keeper() const { return cell.GetEntity(); }

    friend bool operator==(const Value& a, const Value& b);
    static constexpr Type OwnType() { return Detail::Basic<Value>(Kind::Any); }

private:
    struct Cell;

    void ConvertOrThrow(const Type& type, void* to) const;

    Ref<Cell> cell;
};

template <>
struct Detail::Passing<std::nullptr_t> : Detail::PassingView<std::nullptr_t, Value> {};

// As the last parameter of a described function: every further argument of the call.
struct Variadic : std::vector<Value> {
    static constexpr Type OwnType() { return Detail::Basic<Variadic>(Kind::Variadic); }
};

}  // namespace Orvid
