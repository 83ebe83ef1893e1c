// The slot table behind Refs. Slot 0 is never used, so a zero Ref means none.
#include "engine/core/Ref.h"

#include <cstddef>

namespace lf {
namespace {
struct Slot {
    Referable* target = nullptr;
    uint32_t generation = 1;
};
struct Table {
    // Room for the objects and components of a level from the start, so making and dropping
    // them during play does not grow the lists.
    static constexpr std::size_t kReserved = 8192;
    Table() {
        slots.reserve(kReserved);
        slots.push_back(Slot{});
        free.reserve(kReserved);
    }
    std::vector<Slot> slots;
    std::vector<uint32_t> free;
};
Table& TheTable() {
    static Table t;
    return t;
}
}  // namespace

Referable::Referable() {
    Table& t = TheTable();
    if (!t.free.empty()) {
        slot_ = t.free.back();
        t.free.pop_back();
    } else {
        slot_ = static_cast<uint32_t>(t.slots.size());
        t.slots.push_back(Slot{});
    }
    t.slots[slot_].target = this;
    generation_ = t.slots[slot_].generation;
}

Referable::~Referable() {
    Table& t = TheTable();
    Slot& s = t.slots[slot_];
    s.target = nullptr;
    ++s.generation;
    t.free.push_back(slot_);
}

namespace detail {
Referable* ResolveRef(uint32_t slot, uint32_t generation) {
    const Table& t = TheTable();
    if (slot >= t.slots.size()) return nullptr;
    const Slot& s = t.slots[slot];
    return s.generation == generation ? s.target : nullptr;
}
}  // namespace detail

}  // namespace lf
