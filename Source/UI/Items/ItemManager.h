#pragma once
#include <boost/signals2/connection.hpp>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>
#include "UI/Items/IItem.h"

namespace Tarnwick {
class Serializer;
}

namespace Build {

// The level's registry of the organisation columns' item panels: it makes an
// item from its kind's parameter list, names it by its registered name, owns
// it and saves it. One per level: the game engine deletes it when the level
// is unloaded. Items it does not hold (the info window's) post no change of
// display mode.
class ItemManager {
public:
    // The kind's key first, then what identifies the model object.
    using Parameters = std::vector<std::string>;
    // What the manager knows of a kind: its registered name for a parameter
    // list and the item made from one (null for the kinds that are not made
    // so), and its default object for loading (by order sub-kind for orders;
    // null for an unknown sub-kind).
    struct KindEntry {
        std::string (*name)(const Parameters& parameters);
        std::unique_ptr<IItem> (*create)(const Parameters& parameters);
        std::unique_ptr<IItem> (*make)(int32_t subKind);
    };
    // The kind's entry; null for a kind number that names no item.
    static const KindEntry* FindKind(int32_t kind);

    static ItemManager& GetInstance();
    static bool HasInstance();
    // The level's unload: the next use makes a fresh one.
    static void DeleteInstance();

    ItemManager() = default;
    virtual ~ItemManager();
    ItemManager(const ItemManager&) = delete;
    ItemManager& operator=(const ItemManager&) = delete;

    // The item of that name, made and registered when the name is new (or
    // its entry, read from a save, has no item). Throws for a kind that is
    // not made from a parameter list or a list too short for its kind.
    IItem* GetItem(int32_t kind, const Parameters& parameters);
    static std::string GetRegisteredName(int32_t kind, const Parameters& parameters);
    // Null when the name is unknown or its entry has no item.
    IItem* FindItem(const std::string& registeredName) const;
    bool IsRegistered(const std::string& registeredName) const;
    size_t GetCount() const { return m_items.size(); }
    // Takes the name out of the registry and hands its item to the caller,
    // who owns it from then on; null when the name was unknown.
    std::unique_ptr<IItem> UnregisterItem(const std::string& registeredName);

    // The count, then per entry by name its name and its length-prefixed item
    // block. Reading replaces every item; a name met twice is read once.
    virtual void Serialize(Tarnwick::Serializer& serializer);

private:
    void WriteEntry(Tarnwick::Serializer& s, const std::string& name, IItem* item);
    std::unique_ptr<IItem> ReadBody(Tarnwick::Serializer& s, uint32_t length);

    std::map<std::string, std::unique_ptr<IItem>> m_items;
    boost::signals2::scoped_connection m_postLoad;
};

} // namespace Build
