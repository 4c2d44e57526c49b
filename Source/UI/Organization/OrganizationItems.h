#pragma once
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace Tarnwick {
class Serializer;
}

namespace Build {

class OrganizationItem;

// The organisation columns' items by registered name: a column asks for an
// item by its parameter list and gets the one registered under that list's
// name, made when missing. Owns the items, the unregistered ones too (a
// column may still show one until its next message). A stand-in for the
// level's item manager until the item panels are built; the organisation
// window owns it and saves it before its columns.
class OrganizationItems {
public:
    OrganizationItems() = default;
    ~OrganizationItems();
    OrganizationItems(const OrganizationItems&) = delete;
    OrganizationItems& operator=(const OrganizationItems&) = delete;

    // Null for a parameter list that names no item.
    OrganizationItem* GetItem(const std::vector<std::string>& parameters);
    OrganizationItem* Find(const std::string& registeredName) const;
    void UnregisterItem(const std::string& registeredName);
    size_t GetCount() const { return m_items.size(); }
    void Clear();

    // Count, then per item its parameter list and display mode; reading
    // replaces the registry and refuses a list that names no item.
    void Serialize(Tarnwick::Serializer& serializer);

private:
    std::map<std::string, std::unique_ptr<OrganizationItem>> m_items;
};

} // namespace Build
