#pragma once
#include <cstdint>
#include <string>
#include <vector>
#include "Construction/Choices/NameRegistry.h"
#include "Serializer.h"

namespace Build {

// An id read from a save names an entry of its registry, whose names the save
// itself gave before its choices; any other id refuses the stream.
inline void RequireRegistered(Tarnwick::Serializer& serializer, const NameRegistry& registry, int32_t id,
                              const char* what) {
    if (serializer.IsReading() && (id < 0 || size_t(id) >= registry.GetCount()))
        serializer.Refuse(std::string("The ") + what + " id " + std::to_string(id) + ", which names nothing,");
}

// The options of a choice set, the values of an option or the conditions of a
// value in a save, framed as the serializer frames its vector collections;
// each item is saved with the architect that owns it. Reading checks the count
// against the least bytes an item takes, then reads the items in place.
template <class Item, class Owner>
void SerializeChoiceItems(Tarnwick::Serializer& serializer, std::vector<Item>& items, uint64_t leastBytes,
                          const char* what, Owner* owner) {
    serializer.Mark("VectorCollection");
    uint32_t count = static_cast<uint32_t>(items.size());
    serializer.SerializeInt(count);
    if (serializer.IsReading()) {
        serializer.RequireCount(count, leastBytes, what);
        items.assign(count, Item());
    }
    for (Item& item : items) item.Serialize(serializer, owner);
    serializer.Mark("EndVectorCollection");
}

} // namespace Build
