/*
 * Keeps one item per registered name, so that columns asking with the same parameters share one
 * panel, and rebuilds the registry from a save through the same GetItem that the columns use.
 */
#include "UI/Organization/OrganizationItems.h"
#include "Serializer.h"
#include "UI/Organization/OrganizationItem.h"

namespace Build {

OrganizationItems::~OrganizationItems() { Clear(); }

OrganizationItem* OrganizationItems::GetItem(const std::vector<std::string>& parameters) {
    const std::string name = OrganizationItem::RegisteredNameOf(parameters);
    if (name.empty()) return nullptr;
    // The index makes an empty entry for a new name, which the next line fills. For a known name
    // the first item comes back and the parameters passed are not used.
    std::unique_ptr<OrganizationItem>& item = m_items[name];
    if (!item) item = std::make_unique<OrganizationItem>(parameters);
    return item.get();
}

OrganizationItem* OrganizationItems::Find(const std::string& registeredName) const {
    const auto found = m_items.find(registeredName);
    return found == m_items.end() ? nullptr : found->second.get();
}

void OrganizationItems::UnregisterItem(const std::string& registeredName) {
    const auto found = m_items.find(registeredName);
    if (found == m_items.end()) return;
    // Erasing destroys the item together with its panel, so pointers handed out by GetItem or Find
    // end here.
    m_items.erase(found);
}

void OrganizationItems::Clear() {
    m_items.clear();
}

void OrganizationItems::Serialize(Tarnwick::Serializer& s) {
    uint32_t count = uint32_t(m_items.size());
    s.SerializeInt(count);
    if (s.IsReading()) {
        // Each item takes its key and item name at least.
        s.RequireCount(count, 12, "organisation items");
        Clear();
        for (uint32_t i = 0; i < count; ++i) {
            std::vector<std::string> parameters;
            s.SerializeStringVector(parameters);
            int32_t mode = 0;
            s.SerializeInt(mode);
            OrganizationItem* item = GetItem(parameters);
            // The line after uses the item unchecked, so it relies on Refuse not returning.
            if (!item) s.Refuse("An organisation item of no known kind");
            item->SetDisplayMode(mode, false);
        }
        return;
    }
    for (auto& [name, item] : m_items) {
        // A copy, because the serializer takes a vector it can also read into, while the item
        // gives out a const one.
        std::vector<std::string> parameters = item->GetParameters();
        s.SerializeStringVector(parameters);
        int32_t mode = item->GetDisplayMode();
        s.SerializeInt(mode);
    }
}

} // namespace Build
