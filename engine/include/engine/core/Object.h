#pragma once

#include <cstddef>
#include <cstdint>

namespace engine {

// Identity of an engine object in the process-wide slot table: the generation
// changes when the slot is reused, so a stale id never resolves to a newcomer.
struct ObjectId {
    uint32_t index = 0;
    uint32_t generation = 0;
    bool operator==(const ObjectId&) const = default;
    // One number per id, for sorting and hashing.
    constexpr uint64_t Packed() const { return (uint64_t(index) << 32) | generation; }
};

// Base of everything that can be destroyed and referenced: scene objects and
// their components. Referencing code holds a Handle, never a raw pointer.
class Object {
public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    ObjectId Id() const { return id_; }
    // When the object was made (or a kept copy taken again), counted over the process: orders
    // objects as their scenes made them, where slot numbers depend on what was freed before.
    uint64_t Serial() const { return serial_; }
    // True from the moment Destroy marks the object, before its memory goes.
    bool IsDestroyed() const { return destroyed_; }

    // Resolves an id to its live object, or nullptr once it has been destroyed. An id that was
    // never issued is a bad handle: reported, and nullptr.
    static Object* Resolve(ObjectId id);

private:
    friend class Engine;
    friend class SceneObject;
    friend class TemplatePool;
    void MarkDestroyed() { destroyed_ = true; }
    // A kept copy of a template gives up its slot as a freed object would, and
    // takes one as a new object would when it is used again: its old handles
    // go stale, and the slot table is the same as if it had been remade.
    void TakeSlot();
    void ReleaseSlot();
    bool HoldsSlot() const { return id_.generation != 0; }
    // The object of the id while its memory lasts, marked for destruction or not: the end of the
    // frame finds what was destroyed in it.
    static Object* ResolveMarked(ObjectId id);

    ObjectId id_;
    uint64_t serial_ = 0;
    bool destroyed_ = false;
};

// A generational reference that answers "alive?" and reads as null once the
// object is gone (marked for destruction counts as gone).
template <class T>
class Handle {
public:
    Handle() = default;
    Handle(std::nullptr_t) {}
    Handle(T* object) {
        if (object) id_ = static_cast<const Object*>(object)->Id();
    }

    T* Get() const {
        if (id_.generation == 0) return nullptr;
        return static_cast<T*>(Object::Resolve(id_));
    }
    T* operator->() const { return Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    bool IsAlive() const { return Get() != nullptr; }
    ObjectId Id() const { return id_; }
    // Same target, alive or not.
    bool operator==(const Handle& other) const { return id_ == other.id_; }

private:
    ObjectId id_;
};

}  // namespace engine
