#pragma once
#include <cstdint>
#include <memory>
#include "Serializer.h"

namespace Build {

// Objects held by shared pointers in a save, after their count; each read one
// is made afresh and read in place. Reading checks the count against the
// least bytes an object takes and replaces what the container held.
template <class Container>
void SerializeSharedItems(Tarnwick::Serializer& s, Container& items, uint64_t leastBytes, const char* what) {
    uint32_t count = uint32_t(items.size());
    s.SerializeInt(count);
    if (s.IsWriting()) {
        for (const auto& item : items) item->Serialize(s);
        return;
    }
    s.RequireCount(count, leastBytes, what);
    items.clear();
    for (uint32_t i = 0; i < count; ++i) {
        auto item = std::make_shared<typename Container::value_type::element_type>();
        item->Serialize(s);
        items.push_back(item);
    }
}

} // namespace Build
