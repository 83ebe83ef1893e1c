// The slot table behind Refs. Slot 0 is never used, so a zero Ref means none.
#include "engine/core/Ref.h"

#include <cstddef>

namespace lf {
namespace detail {
RefSlot* gRefSlots = nullptr;
uint32_t gRefSlotCount = 0;
}  // namespace detail

namespace {
using detail::RefSlot;
struct Table {
    // Room for the objects and components of a level from the start, so making and dropping
    // them during play does not grow the lists.
    static constexpr std::size_t kReserved = 8192;
    Table() {
        slots.reserve(kReserved);
        slots.push_back(RefSlot{});
        free.reserve(kReserved);
        Publish();
    }
    ~Table() { detail::gRefSlotCount = 0; }  // Refs read as none from here on
    // Where Refs resolve: the slots' storage and count, after every change of either.
    void Publish() {
        detail::gRefSlots = slots.data();
        detail::gRefSlotCount = static_cast<uint32_t>(slots.size());
    }
    std::vector<RefSlot> slots;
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
        t.slots.push_back(RefSlot{});
        t.Publish();
    }
    t.slots[slot_].target = this;
    generation_ = t.slots[slot_].generation;
}

Referable::~Referable() {
    Table& t = TheTable();
    RefSlot& s = t.slots[slot_];
    s.target = nullptr;
    ++s.generation;
    t.free.push_back(slot_);
}

}  // namespace lf
