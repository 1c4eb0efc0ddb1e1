// The root of everything that is reached by reference, and the two ways to hold one:
//
//   Ref<T>     shares it by count. For assets and plain objects.
//   Handle<T>  watches it without keeping it. For scene objects and components, which the scene owns.
//
// Both test false when empty and when the entity was destroyed, and both throw when followed then. Both work with a T
// that is only declared, until they are followed.
#pragma once

#include <atomic>
#include <concepts>
#include <cstdint>
#include <string>
#include <utility>

namespace Orvid {

class ClassInfo;
template <class T>
class Class;
namespace Detail {
class SlotPool;
struct Pooled;
}  // namespace Detail

struct HandleId {
    uint32_t index = 0;  // Slot 0 is always empty.
    uint32_t generation = 0;

    friend bool operator==(HandleId, HandleId) = default;
};

class Entity {
public:
    Entity() = default;
    // A copy is another entity, with a count and an identity of its own.
    Entity(const Entity&) {}
    Entity& operator=(const Entity&) { return *this; }
    virtual ~Entity();

    // The description of its own class, or of its nearest described base.
    const ClassInfo& GetClass() const { return describedAs ? *describedAs : FindClass(); }
    bool IsDestroyed() const { return isDestroyed; }
    bool IsSceneOwned() const { return isSceneOwned; }
    int ShareCount() const { return shares.load(std::memory_order_relaxed); }
    // The caller's hold is the only one; what the other holders did before letting go happens before the answer.
    bool IsHeldOnce() const { return shares.load(std::memory_order_acquire) == 1; }

    virtual std::string ToString() const;
    // The script binding's own: the first of its records of this entity, or 0.
    uint32_t& BindingRecord() const { return bindingRecord; }
    // Called before the stored fields are read for a clone, and after they were set by cloning or from a file.
    virtual void OnBeforeSerialize() {}
    virtual void OnAfterDeserialize() {}

protected:
    // From here on every Ref and Handle of it tests false. Its memory lasts while it is shared.
    void MarkDestroyed();
    void MarkSceneOwned() { isSceneOwned = true; }
    // Makes the handles of another entity lead here. This one must have none yet.
    void InheritHandles(Entity& predecessor);

private:
    friend class AnyRef;
    friend class AnyHandle;
    friend struct Detail::Pooled;

    const ClassInfo& FindClass() const;
    void ReleaseSlot();

    // Starts at 1, which New takes over, so that a constructor may hand out references to its object.
    mutable std::atomic<int> shares = 1;
    bool isDestroyed = false;
    bool isSceneOwned = false;
    mutable HandleId id;
    mutable uint32_t bindingRecord = 0;
    mutable const ClassInfo* describedAs = nullptr;
    Detail::SlotPool* pool = nullptr;  // That of its class, when it was made by its description.
};

namespace Detail {

struct Slot {
    Entity* entity;
    uint32_t generation;
};
extern constinit Slot* slots;

[[noreturn]] void ThrowMissing(bool wasDestroyed);

// Set by the script binding; called as an entity with records of it goes.
using ForgetBindingRecords = void (*)(Entity& entity);
extern ForgetBindingRecords forgetBindingRecords;

}  // namespace Detail

// The untyped part of Ref. The count is atomic; nothing else about an entity is safe across threads.
class AnyRef {
public:
    AnyRef() = default;
    explicit AnyRef(const Entity* shared) : entity(const_cast<Entity*>(shared)) {
        if (entity) entity->shares.fetch_add(1, std::memory_order_relaxed);
    }
    AnyRef(const AnyRef& other) : AnyRef(other.entity) {}
    AnyRef(AnyRef&& other) noexcept : entity(std::exchange(other.entity, nullptr)) {}
    AnyRef& operator=(AnyRef other) noexcept {
        std::swap(entity, other.entity);
        return *this;
    }
    ~AnyRef() {
        if (entity) Release(entity);
    }

    // Takes over the first count of an entity that was just made.
    void Adopt(Entity* made) {
        *this = AnyRef();
        entity = made;
    }

    Entity* GetEntity() const { return entity && !entity->isDestroyed ? entity : nullptr; }
    // Also when it was destroyed.
    Entity* Remains() const { return entity; }
    explicit operator bool() const { return GetEntity() != nullptr; }

    friend bool operator==(const AnyRef& a, const AnyRef& b) { return a.GetEntity() == b.GetEntity(); }
    friend bool operator==(const AnyRef& a, const Entity* b) { return a.GetEntity() == b; }

protected:
    Entity& Follow() const {
        if (!GetEntity()) Detail::ThrowMissing(entity != nullptr);
        return *entity;
    }

private:
    static void Release(Entity* entity);

    Entity* entity = nullptr;
};

// The untyped part of Handle. Main thread only.
class AnyHandle {
public:
    AnyHandle() = default;
    explicit AnyHandle(const Entity* entity);

    Entity* GetEntity() const {
        const Detail::Slot& slot = Detail::slots[id.index];
        return slot.generation == id.generation ? slot.entity : nullptr;
    }
    explicit operator bool() const { return GetEntity() != nullptr; }
    // Stays as it is when the entity is destroyed, so it can serve as a key.
    HandleId Id() const { return id; }

    friend bool operator==(AnyHandle a, AnyHandle b) { return a.GetEntity() == b.GetEntity(); }
    friend bool operator==(AnyHandle a, const Entity* b) { return a.GetEntity() == b; }

protected:
    Entity& Follow() const {
        Entity* entity = GetEntity();
        if (!entity) Detail::ThrowMissing(id.index != 0);
        return *entity;
    }

private:
    HandleId id;
};

// The typed face of both kinds of reference. Use it as Ref<T> or Handle<T>.
template <class T, class Untyped>
class Reference : public Untyped {
public:
    using Target = T;

    Reference() = default;
    Reference(std::nullptr_t) {}
    Reference(T* entity) : Untyped(entity) {}
    Reference(T& entity) : Untyped(&entity) {}
    template <class Derived, class Other>
    requires(std::same_as<Derived, T> || std::derived_from<Derived, T>)
        Reference(const Reference<Derived, Other>& other)
        : Untyped(other.GetEntity()) {}

    // Null when empty or destroyed.
    T* Get() const { return static_cast<T*>(this->GetEntity()); }
    T& operator*() const { return static_cast<T&>(this->Follow()); }
    T* operator->() const { return &**this; }

    // Null also when it is of another class.
    template <class Derived>
    Derived* As() const {
        return dynamic_cast<Derived*>(this->GetEntity());
    }
};

template <class T>
using Ref = Reference<T, AnyRef>;
template <class T>
using Handle = Reference<T, AnyHandle>;

// Makes an asset or a plain object.
template <class T, class... Arguments>
Ref<T> New(Arguments&&... arguments) {
    Ref<T> made;
    made.Adopt(new T(std::forward<Arguments>(arguments)...));
    return made;
}

// Follows a pointer that a script's mistake may have left null: Require(GetComponent<Image>()).
template <class T>
T& Require(T* pointer) {
    if (!pointer) Detail::ThrowMissing(false);
    return *pointer;
}

}  // namespace Orvid
