/*
 * Reads, writes, compares, converts and prints values whose C++ type is known only through a
 * run-time Type table. Convert is the hub: it unwraps the source, settles empty values and
 * references, then passes numbers to the load and store functions, which meet in a 64-bit integer
 * or a double. Range checks sit in the store functions, so a number that does not fit throws,
 * while a pair of kinds with no conversion gives false. Temporary supplies default objects, which
 * is also how Convert writes "nothing".
 */
#include "platform/types/Type.h"

#include <cmath>
#include <cstring>

#include "platform/base/Error.h"
#include "platform/base/Text.h"
#include "platform/types/Callback.h"
#include "platform/types/ClassInfo.h"

namespace Orvid {
namespace {

// The cast is unchecked, so the caller must have settled from the type's kind what the data really
// is.
template <class T>
T& As(void* data) {
    return *static_cast<T*>(data);
}

template <class T>
const T& As(const void* data) {
    return *static_cast<const T*>(data);
}

// The cast through Signed extends the sign: the byte 0xFF loads as -1 when the type is signed and
// as 255 when it is not.
template <class Signed, class Unsigned>
int64_t LoadSized(const Type& type, const void* data) {
    Unsigned bits;
    std::memcpy(&bits, data, sizeof bits);
    return type.isSigned ? static_cast<Signed>(bits) : static_cast<int64_t>(bits);
}

bool IsUnsigned64(const Type& type) {
    return type.size == 8 && !type.isSigned;
}

bool IsWhole(const Type& type) {
    return type.kind == Kind::Integer || type.kind == Kind::Enum;
}

bool IsNumber(const Type& type) {
    return IsWhole(type) || type.kind == Kind::Float || type.kind == Kind::Double;
}

void* Content(Argument container) {
    return container.type->container->find(const_cast<void*>(container.data), nullptr);
}

// Looks through optionals and any-typed slots. The type is null when they hold nothing.
Argument Unwrap(Argument value) {
    // The result borrows from the value passed in and must not outlive it. Nested optionals are
    // peeled one by one, and an empty one at any depth ends with a null type.
    if (!value.type) return value;
    if (value.type->kind == Kind::Any) return As<Value>(value.data).Content();
    if (value.type->kind != Kind::Optional) return value;
    const void* content = Content(value);
    return content ? Unwrap({value.type->element, content}) : Argument{};
}

void ConvertNumber(const Type& toType, void* to, Argument from) {
    if (from.type->kind == Kind::Float) return StoreNumber(toType, to, As<float>(from.data));
    if (from.type->kind == Kind::Double) return StoreNumber(toType, to, As<double>(from.data));
    // Whole numbers stay out of double where they can, since it cannot hold each 64-bit value:
    // 2^53 + 1 would come out as 2^53.
    const int64_t whole = LoadInteger(*from.type, from.data);
    if (!IsWhole(toType)) return StoreNumber(toType, to, static_cast<double>(whole));
    // An unsigned 2^63 was loaded as the lowest int64_t; going back through uint64_t keeps it from
    // being refused as negative.
    if (IsUnsigned64(*from.type)) return StoreUnsigned(toType, to, static_cast<uint64_t>(whole));
    StoreInteger(toType, to, whole);
}

bool ConvertNothing(const Type& toType, void* to) {
    // A number, a struct or a T& has no empty state, so nothing is refused there. Other kinds take
    // their default: a boolean becomes false, a text or list empty, a reference null.
    if (IsNumber(toType) || toType.kind == Kind::Struct || toType.isRequired) return false;
    toType.assign(to, Temporary(toType).Data());
    return true;
}

bool ConvertEntity(const Type& toType, void* to, Entity* entity) {
    if (!entity) return ConvertNothing(toType, to);
    // StoreEntity does not check the class, so this test is what keeps an entity of an unrelated
    // class out of a typed reference.
    if (!toType.IsEntity() || !entity->GetClass().IsA(toType.GetClass())) return false;
    StoreEntity(toType, to, entity);
    return true;
}

std::string StructToText(Argument value) {
    const ClassInfo& info = value.type->GetClass();
    const auto overloads = info.Overloads("ToString");
    // The first overload is called on the struct itself without arguments; a struct that has none
    // shows its class name.
    return overloads.empty() ? info.name : overloads.front()->Call(const_cast<void*>(value.data), {}).ToText();
}

}  // namespace

const ClassInfo& Type::GetClass() const {
    // The slot is missing for kinds without a class, and holds null until the class's description
    // is registered.
    if (!classSlot || !*classSlot) throw Error("a class that is used here has no description");
    return **classSlot;
}

std::string Type::Name() const {
    switch (kind) {
        case Kind::Bool: return "a boolean";
        case Kind::Integer: return "an integer";
        case Kind::Float:
        case Kind::Double: return "a number";
        case Kind::Text:
        case Kind::Text16: return "a text";
        case Kind::Optional:
        case Kind::Shared: return element->Name();
        // Types are compared by address, as typeOf gives one object for each C++ type. A list of
        // int reads "a list (each an integer)", and a shared list reads the same through its
        // element.
        case Kind::List: return element == &typeOf<uint8_t> ? "bytes" : "a list (each " + element->Name() + ")";
        case Kind::Map: return "a map (each " + element->Name() + ")";
        case Kind::Callback:
        case Kind::ScriptFunction: return "a function";
        case Kind::Event: return "an event";
        case Kind::Class: return "a class";
        case Kind::ScriptTable: return "a table";
        case Kind::Any: return "any value";
        case Kind::Variadic: return "...";
        default: return GetClass().name;
    }
}

int64_t LoadInteger(const Type& type, const void* data) {
    switch (type.size) {
        case 1: return LoadSized<int8_t, uint8_t>(type, data);
        case 2: return LoadSized<int16_t, uint16_t>(type, data);
        case 4: return LoadSized<int32_t, uint32_t>(type, data);
        default: return LoadSized<int64_t, uint64_t>(type, data);
    }
}

namespace {

// "an integer from 0 to 255": what a script may hand to a member of that width.
std::string RangeName(const Type& type) {
    // Eight-byte types keep the plain name, because the shifts below would overflow for 64 bits. A
    // signed byte gives -128 to 127.
    if (type.kind != Kind::Integer || type.size >= 8) return type.Name();
    const int bits = 8 * static_cast<int>(type.size);
    const int64_t low = type.isSigned ? -(int64_t{1} << (bits - 1)) : 0;
    const int64_t high = type.isSigned ? (int64_t{1} << (bits - 1)) - 1 : (int64_t{1} << bits) - 1;
    return fmt::format("{} from {} to {}", type.Name(), low, high);
}

}  // namespace

void StoreInteger(const Type& type, void* data, int64_t value) {
    static_assert(std::endian::native == std::endian::little, "the low bytes are taken from the front");
    // Reads the value back at the target's width: 300 in an unsigned byte comes back as 44 and is
    // refused. The sign test is for unsigned 64-bit types, where -1 would come back unchanged.
    // Nothing is written before the checks pass.
    const bool fits = LoadInteger(type, &value) == value && (type.isSigned || value >= 0);
    if (!fits) throw Error("{} is out of range for {}", value, RangeName(type));
    if (type.kind == Kind::Enum && !type.GetClass().Admits(value)) throw Error("{} is no {}", value, type.Name());
    std::memcpy(data, &value, type.size);
}

void StoreUnsigned(const Type& type, void* data, uint64_t value) {
    if (value <= INT64_MAX) return StoreInteger(type, data, static_cast<int64_t>(value));
    // A value above INT64_MAX fits no type but an unsigned one of eight bytes.
    if (!IsUnsigned64(type)) throw Error("{} is out of range for {}", value, RangeName(type));
    std::memcpy(data, &value, sizeof value);
}

void StoreNumber(const Type& type, void* data, double value) {
    if (type.kind == Kind::Float) {
        As<float>(data) = static_cast<float>(value);
    } else if (type.kind == Kind::Double) {
        // The ranges below are tested before the casts, since casting a double that is out of
        // range is undefined. The upper bounds are exclusive because INT64_MAX itself rounds to
        // 2^63 as a double. So 3.9 is stored as 3, 2^63 takes the unsigned path, and NaN fails
        // each comparison and throws.
        As<double>(data) = value;
    } else if (value >= -0x1p63 && value < 0x1p63) {
        StoreInteger(type, data, static_cast<int64_t>(value));
    } else if (value > 0 && value < 0x1p64) {
        StoreUnsigned(type, data, static_cast<uint64_t>(value));
    } else {
        throw Error("{} is out of range for {}", value, RangeName(type));
    }
}

Entity* LoadEntity(const Type& type, const void* data) {
    if (type.kind == Kind::Handle) return As<AnyHandle>(data).GetEntity();
    if (type.kind != Kind::Pointer) return As<AnyRef>(data).GetEntity();
    // A bare pointer has to be tested for destruction here, and its memory must still be there to
    // ask.
    Entity* entity = As<Entity*>(data);
    return entity && !entity->IsDestroyed() ? entity : nullptr;
}

void StoreEntity(const Type& type, void* data, Entity* entity) {
    if (type.kind == Kind::Handle) {
        As<AnyHandle>(data) = AnyHandle(entity);
    } else if (type.kind == Kind::Pointer) {
        As<Entity*>(data) = entity;
    } else {
        As<AnyRef>(data) = AnyRef(entity);
    }
}

bool Convert(const Type& toType, void* to, Argument from) {
    // Comes before unwrapping, so that the Value is made from the source as it was given, even an
    // empty optional.
    if (toType.kind == Kind::Any) {
        As<Value>(to) = Value(from);
        return true;
    }
    from = Unwrap(from);
    if (!from.type) return ConvertNothing(toType, to);
    // Fills the optional's present content, or a default added for it, by converting to the
    // element type. An empty source was handled above and empties the optional instead.
    if (toType.kind == Kind::Optional) return Convert(*toType.element, toType.container->insert(to, nullptr), from);
    // A destroyed entity loads as null and so converts like nothing at all.
    if (from.type->IsEntity()) return ConvertEntity(toType, to, LoadEntity(*from.type, from.data));

    const Kind fromKind = from.type->kind;
    // Equal addresses mean the same type, which is plainly copied. This is the only way for lists,
    // maps and structs; a boolean is no number here and converts only to itself.
    if (from.type == &toType || (fromKind == Kind::ScriptFunction && toType.kind == Kind::Callback)) {
        toType.assign(to, from.data);
    } else if (IsNumber(toType) && IsNumber(*from.type)) {
        ConvertNumber(toType, to, from);
    } else if (toType.kind == Kind::Text && fromKind == Kind::Text16) {
        As<std::string>(to) = ToUtf8(As<std::u16string>(from.data));
    } else if (toType.kind == Kind::Text16 && fromKind == Kind::Text) {
        As<std::u16string>(to) = ToUtf16(As<std::string>(from.data));
    } else {
        return false;
    }
    return true;
}

// Both sides must be of the given type. Two references whose entities are gone compare equal, as
// both load as null.
bool AreEqual(const Type& type, const void* left, const void* right) {
    if (type.IsEntity()) return LoadEntity(type, left) == LoadEntity(type, right);
    switch (type.kind) {
        case Kind::Bool:
        case Kind::Integer:
        case Kind::Enum:
        case Kind::Class: return std::memcmp(left, right, type.size) == 0;
        // Compared as numbers rather than bytes, so 0.0 equals -0.0 and NaN differs from itself.
        case Kind::Float: return As<float>(left) == As<float>(right);
        case Kind::Double: return As<double>(left) == As<double>(right);
        case Kind::Text: return As<std::string>(left) == As<std::string>(right);
        case Kind::Text16: return As<std::u16string>(left) == As<std::u16string>(right);
        case Kind::Shared: return As<AnyRef>(left) == As<AnyRef>(right);
        case Kind::Event: return As<AnyEvent>(left) == As<AnyEvent>(right);
        case Kind::Callback:
        case Kind::ScriptFunction:
        case Kind::ScriptTable: return AreSame(As<Ref<Callable>>(left), As<Ref<Callable>>(right));
        case Kind::Optional:
        case Kind::Any: {
            const Argument a = Unwrap({&type, left}), b = Unwrap({&type, right});
            // Contents of different types are unequal without conversion: an integer 1 is not a
            // double 1.0. Two empty values are equal.
            return a.type == b.type && (!a.type || AreEqual(*a.type, a.data, b.data));
        }
        case Kind::Struct: {
            const auto overloads = type.GetClass().Overloads("__eq");
            const Argument both[] = {{&type, left}, {&type, right}};
            // The same object is equal without a call; a struct without "__eq" equals nothing
            // else. Both operands go as arguments, with no self.
            return left == right || (!overloads.empty() && overloads.front()->Call(nullptr, both).As<bool>());
        }
        default: return left == right;
    }
}

std::string ToText(Argument value) {
    value = Unwrap(value);
    if (!value.type) return "";
    const Type& type = *value.type;
    switch (type.kind) {
        case Kind::Bool: return As<bool>(value.data) ? "True" : "False";
        case Kind::Integer: {
            const int64_t whole = LoadInteger(type, value.data);
            // LoadInteger returns the largest uint64_t as -1; the cast back prints
            // 18446744073709551615.
            return type.isSigned ? std::to_string(whole) : std::to_string(static_cast<uint64_t>(whole));
        }
        // A float is formatted as a float, since widened to double 0.1f would show digits beyond
        // "0.1". Fifteen digits for a double turn 0.1 + 0.2 into "0.3".
        case Kind::Float: return fmt::format("{}", As<float>(value.data));
        case Kind::Double: return fmt::format("{:.15g}", As<double>(value.data));
        case Kind::Text: return As<std::string>(value.data);
        case Kind::Text16: return ToUtf8(As<std::u16string>(value.data));
        case Kind::Enum: return type.GetClass().NameOfValue(LoadInteger(type, value.data));
        case Kind::Struct: return StructToText(value);
        case Kind::Class: return As<const ClassInfo*>(value.data) ? As<const ClassInfo*>(value.data)->name : "";
        case Kind::Handle:
        case Kind::Ref:
        case Kind::Pointer:
        case Kind::ScriptFunction:
        case Kind::ScriptTable: {
            const Entity* entity = LoadEntity(type, value.data);
            return entity ? entity->ToString() : "";
        }
        default: return type.Name();
    }
}

Temporary::Temporary(const Type& type) : type(type), data(room) {
    // Checked before any memory is taken, so this throw leaves nothing to release.
    if (!type.construct) throw Error("{} cannot be made without arguments", type.Name());
    if (type.size > sizeof room) data = ::operator new(type.size);
    type.construct(data);
}

Temporary::~Temporary() {
    if (type.destroy) type.destroy(data);
    // The address alone tells whether the object was on the heap: one of up to 64 bytes lives in
    // the room, a larger one does not.
    if (data != room) ::operator delete(data);
}

}  // namespace Orvid
