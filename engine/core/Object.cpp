/*
 * Hands each object a slot and serial at construction and takes the slot back at destruction, so a
 * saved pair can be tested without touching the object's memory. Freed slots are reused last-in
 * first-out, and the entry list never shrinks.
 */
#include "engine/core/Object.h"

#include <cassert>
#include <vector>

namespace eng {
namespace {

struct SlotEntry {
    std::uint32_t serial = 1;
    bool used = false;
};

struct SlotTable {
    std::vector<SlotEntry> entries;
    std::vector<std::uint32_t> freeSlots;
    std::size_t liveCount = 0;
};

SlotTable& Table() {
    static SlotTable table;
    return table;
}

} // namespace

Object::Object() {
    ObjectRegistry::Register(*this, m_slot, m_serial);
}

Object::~Object() {
    ObjectRegistry::Unregister(m_slot);
}

bool ObjectRegistry::IsAlive(std::uint32_t slot, std::uint32_t serial) {
    const SlotTable& table = Table();
    return slot < table.entries.size() && table.entries[slot].used && table.entries[slot].serial == serial;
}

std::size_t ObjectRegistry::LiveCount() {
    return Table().liveCount;
}

void ObjectRegistry::Register(Object&, std::uint32_t& slot, std::uint32_t& serial) {
    SlotTable& table = Table();
    if (table.freeSlots.empty()) {
        table.entries.emplace_back();
        slot = static_cast<std::uint32_t>(table.entries.size() - 1);
    } else {
        slot = table.freeSlots.back();
        table.freeSlots.pop_back();
    }
    table.entries[slot].used = true;
    serial = table.entries[slot].serial;
    ++table.liveCount;
}

void ObjectRegistry::Unregister(std::uint32_t slot) {
    SlotTable& table = Table();
    assert(slot < table.entries.size() && table.entries[slot].used);
    SlotEntry& entry = table.entries[slot];
    entry.used = false;
    // Outdates the pair handed out at registration: the first object in slot 0 has serial 1 and
    // the next one there gets 2, so a handle holding (0, 1) stays dead after reuse.
    ++entry.serial;
    table.freeSlots.push_back(slot);
    --table.liveCount;
}

} // namespace eng
