/*
 * Holds a value of a runtime-described type in a shared cell, so that copying a Value copies a
 * reference to the object. Building one from an Argument unwraps Any and Optional first and stores
 * an entity through a holder type. Readers go through Content, whose type is null when there is no
 * cell.
 */
#include "platform/types/Value.h"

#include "platform/base/Error.h"

namespace Orvid {

struct Value::Cell final : Entity {
    explicit Cell(const Type& type) : object(type) {}

    Temporary object;
};

Value::Value(Argument argument) {
    if (!argument.type) return;
    const Type& type = *argument.type;
    if (type.kind == Kind::Any) {
        *this = *static_cast<const Value*>(argument.data);
    } else if (type.kind == Kind::Optional) {
        // An empty optional leaves this without a cell, just like nothing. The recursion unwraps
        // nested optionals.
        const void* content = type.container->find(const_cast<void*>(argument.data), nullptr);
        if (content) *this = Value(Argument{type.element, content});
    } else if (!type.IsEntity()) {
        *this = OfType(type);
        type.assign(Data(), argument.data);
    } else if (Entity* entity = LoadEntity(type, argument.data)) {
        // The entity decides the holder, not the argument's type: a scene-owned entity given as a
        // Ref is still stored as a Handle.
        const Type& holder = entity->IsSceneOwned() ? typeOf<Handle<Entity>> : typeOf<Ref<Entity>>;
        *this = OfType(holder);
        StoreEntity(holder, Data(), entity);
    }
}

Value Value::OfType(const Type& type) {
    Value value;
    value.cell = New<Cell>(type);
    return value;
}

bool Value::IsNull() const {
    return !cell || (Content().type->IsEntity() && !GetEntity());
}

Entity* Value::GetEntity() const {
    const Argument content = Content();
    return content.type && content.type->IsEntity() ? LoadEntity(*content.type, content.data) : nullptr;
}

Argument Value::Content() const {
    return cell ? Argument(cell->object) : Argument{};
}

bool operator==(const Value& a, const Value& b) {
    return AreEqual(typeOf<Value>, &a, &b);
}

void Value::ConvertOrThrow(const Type& type, void* to) const {
    if (Convert(type, to, Content())) return;
    const Entity* entity = GetEntity();
    // IsNull comes first because without a cell Content().type is null and has no name to ask for.
    const std::string given = IsNull() ? "nothing" : entity ? entity->ToString() : Content().type->Name();
    throw Error("expected {}, got {}", type.Name(), given);
}

}  // namespace Orvid
