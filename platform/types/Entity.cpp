#include "platform/types/Entity.h"

#include <vector>

#include "platform/base/Error.h"
#include "platform/types/ClassInfo.h"
#include "platform/types/SlotPool.h"

namespace Orvid {
namespace {

constinit Detail::Slot emptySlot{};

struct SlotTable {
    std::vector<Detail::Slot> slots{emptySlot};
    std::vector<uint32_t> free;
};

// Never destroyed: statics of other files may let go of their entities after this file's are gone.
SlotTable& Table() {
    static auto* table = new SlotTable;
    return *table;
}

HandleId TakeSlot(Entity* entity) {
    SlotTable& table = Table();
    if (table.free.empty()) {
        table.free.push_back(static_cast<uint32_t>(table.slots.size()));
        table.slots.push_back({nullptr, 1});
        Detail::slots = table.slots.data();
    }
    const uint32_t index = table.free.back();
    table.free.pop_back();
    table.slots[index].entity = entity;
    return {index, table.slots[index].generation};
}

}  // namespace

constinit Detail::Slot* Detail::slots = &emptySlot;
constinit Detail::ForgetBindingRecords Detail::forgetBindingRecords = nullptr;

void Detail::ThrowMissing(bool wasDestroyed) {
    throw Error(wasDestroyed ? "the object has been destroyed" : "an object is needed here, but there is none");
}

Entity::~Entity() {
    if (bindingRecord != 0 && Detail::forgetBindingRecords) Detail::forgetBindingRecords(*this);
    ReleaseSlot();
}

std::string Entity::ToString() const {
    return GetClass().name;
}

void Entity::MarkDestroyed() {
    isDestroyed = true;
    ReleaseSlot();
}

void Entity::InheritHandles(Entity& predecessor) {
    id = std::exchange(predecessor.id, {});
    if (id.index != 0) Detail::slots[id.index].entity = this;
}

const ClassInfo& Entity::FindClass() const {
    const ClassInfo& found = ClassInfo::Nearest(typeid(*this));
    // While a base's constructor runs, typeid names that base. Scene-owned entities are handed out only when whole.
    if (isSceneOwned) describedAs = &found;
    return found;
}

void Entity::ReleaseSlot() {
    if (id.index == 0) return;
    Detail::slots[id.index] = {nullptr, id.generation + 1};
    Table().free.push_back(id.index);
    id = {};
}

void AnyRef::Release(Entity* entity) {
    if (entity->shares.fetch_sub(1, std::memory_order_acq_rel) != 1) return;
    // Destructors must not find it through a handle, nor free it again through a passing Ref.
    entity->shares.store(1, std::memory_order_relaxed);
    entity->MarkDestroyed();
    if (Detail::SlotPool* pool = entity->pool) {
        void* place = dynamic_cast<void*>(entity);
        entity->~Entity();
        pool->Free(place);
    } else {
        delete entity;
    }
}

AnyHandle::AnyHandle(const Entity* entity) {
    if (!entity || entity->isDestroyed) return;
    if (entity->id.index == 0) entity->id = TakeSlot(const_cast<Entity*>(entity));
    id = entity->id;
}

}  // namespace Orvid
