#pragma once
// Generation-checked references to scene objects and components. A Ref reads as none once its
// target is destroyed, so nothing keeps a dangling pointer across frames.

#include <cstdint>
#include <type_traits>
#include <vector>

namespace lf {

// Base of everything a Ref can point at. Registers a slot on construction, retires it on
// destruction (bumping the slot's generation so old Refs stop resolving).
class Referable {
public:
    Referable();
    Referable(const Referable&) = delete;
    Referable& operator=(const Referable&) = delete;
    virtual ~Referable();

    uint32_t refSlot() const { return slot_; }
    uint32_t refGeneration() const { return generation_; }

private:
    uint32_t slot_;
    uint32_t generation_;
};

namespace detail {
// The slot table (Ref.cpp keeps it and these two up to date): read on every Ref use, so inline.
struct RefSlot {
    Referable* target = nullptr;
    uint32_t generation = 1;
};
extern RefSlot* gRefSlots;
extern uint32_t gRefSlotCount;
// Resolves a (slot, generation) pair; nullptr when the target is gone.
inline Referable* ResolveRef(uint32_t slot, uint32_t generation) {
    if (slot >= gRefSlotCount) return nullptr;
    const RefSlot& s = gRefSlots[slot];
    return s.generation == generation ? s.target : nullptr;
}
}  // namespace detail

template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    explicit Ref(T* target) {
        if (target) {
            const Referable* r = target;
            slot_ = r->refSlot();
            generation_ = r->refGeneration();
        }
    }
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& other) : Ref(other.Get()) {}

    T* Get() const {
        if (slot_ == 0) return nullptr;
        return static_cast<T*>(detail::ResolveRef(slot_, generation_));
    }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    void Reset() { slot_ = 0; generation_ = 0; }

    // Two refs are equal when they name the same target (or both name nothing alive).
    friend bool operator==(const Ref& a, const Ref& b) { return a.Get() == b.Get(); }
    friend bool operator==(const Ref& a, const T* b) { return a.Get() == b; }

private:
    uint32_t slot_ = 0;
    uint32_t generation_ = 0;
};

template <class T>
Ref<T> MakeRef(T* target) {
    return Ref<T>(target);
}

}  // namespace lf
