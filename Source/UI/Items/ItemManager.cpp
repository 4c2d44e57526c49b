/*
 * Keeps item panels in a map keyed by registered name, and makes, hands out, releases and saves
 * them. GetItem works out the name first and creates an item when no live one is held under it, so
 * equal parameters lead to the same object. The map owns what GetItem and FindItem return; those
 * pointers die when a load clears the map or the manager is deleted, while UnregisterItem passes
 * ownership out. Saving goes through WriteEntry and loading through ReadBody, which uses the kind
 * table to build the right class before reading its data.
 */
#include "UI/Items/ItemManager.h"
#include "Core/Save/SaveVersions.h"
#include "Serializer.h"
#include "Tools/Error.h"
#include "UI/Items/ItemOrder.h"

namespace Build {

namespace {
std::unique_ptr<ItemManager>& Instance() {
    static std::unique_ptr<ItemManager> instance;
    return instance;
}

// The least an entry takes: its name's length, the block's length and the absent byte.
constexpr uint64_t LeastEntryBytes = 4 + 4 + 1;
} // namespace

ItemManager& ItemManager::GetInstance() {
    if (!Instance()) Instance() = std::make_unique<ItemManager>();
    return *Instance();
}

bool ItemManager::HasInstance() { return Instance() != nullptr; }

void ItemManager::DeleteInstance() { Instance().reset(); }

ItemManager::~ItemManager() { m_items.clear(); }

std::string ItemManager::GetRegisteredName(int32_t kind, const Parameters& parameters) {
    const KindEntry* entry = FindKind(kind);
    // A kind can be known and still have no name function, as orders do, so both cases are tested.
    if (!entry || !entry->name)
        throw TARNWICK_ERROR(Tarnwick::Error,
                             "No item of kind " + std::to_string(kind) + " is made by the item manager");
    return entry->name(parameters);
}

IItem* ItemManager::GetItem(int32_t kind, const Parameters& parameters) {
    const std::string name = GetRegisteredName(kind, parameters);
    auto found = m_items.find(name);
    // An entry may hold a null item after a load; it counts as not found here and is filled below.
    if (found != m_items.end() && found->second) return found->second.get();
    // FindKind cannot be null here, since GetRegisteredName has already thrown for unknown kinds.
    // The map is touched after create returns, so an exception from it leaves the registry as it
    // was.
    std::unique_ptr<IItem> item = FindKind(kind)->create(parameters);
    IItem* made = item.get();
    m_items[name] = std::move(item);
    return made;
}

IItem* ItemManager::FindItem(const std::string& registeredName) const {
    const auto found = m_items.find(registeredName);
    return found == m_items.end() ? nullptr : found->second.get();
}

bool ItemManager::IsRegistered(const std::string& registeredName) const {
    return m_items.find(registeredName) != m_items.end();
}

std::unique_ptr<IItem> ItemManager::UnregisterItem(const std::string& registeredName) {
    auto found = m_items.find(registeredName);
    if (found == m_items.end()) return nullptr;
    // The item is moved out before the erase, which would otherwise destroy it.
    std::unique_ptr<IItem> item = std::move(found->second);
    m_items.erase(found);
    return item;
}

void ItemManager::WriteEntry(Tarnwick::Serializer& s, const std::string& name, IItem* item) {
    // ReadWriteString works on a non-const string in both directions, while the map's key is
    // const, hence the copy.
    std::string written = name;
    s.ReadWriteString(written);
    s.Mark("SerializeItem_Begin");
    // The zero holds the place of the length, which is not known until the body is written.
    uint32_t length = 0;
    s.ReadWrite32(length);
    const long start = s.Tell();
    uint8_t absent = item ? 0 : 1;
    s.SerializeByte(absent);
    if (item) {
        int32_t kind = item->GetItemType();
        s.SerializeInt(kind);
        if (kind == IItem::KindOrder) {
            s.Mark("SerializeOrderItem_Begin");
            int32_t subKind = static_cast<ItemOrder*>(item)->GetOrderCategory();
            s.SerializeInt(subKind);
            item->Serialize(s);
            s.Mark("SerializeOrderItem_End");
        } else {
            item->Serialize(s);
        }
    }
    // The length covers the absent byte and the body but not its own four bytes. For a block of 20
    // bytes the stream goes back 24, writes the length over the placeholder and goes forward 20 to
    // the end of the block.
    length = uint32_t(s.Tell() - start);
    // The length goes before the body once the body is written.
    s.Seek(0, -long(4 + length));
    s.ReadWrite32(length);
    s.Seek(0, long(length));
    s.Mark("SerializeItem_End");
}

std::unique_ptr<IItem> ItemManager::ReadBody(Tarnwick::Serializer& s, uint32_t length) {
    const long start = s.Tell();
    uint8_t absent = 0;
    s.SerializeByte(absent);
    std::unique_ptr<IItem> item;
    // Any value other than 1 means that an item follows.
    if (absent != 1) {
        int32_t kind = 0;
        s.SerializeInt(kind);
        const KindEntry* entry = FindKind(kind);
        if (!entry) s.Refuse("An item of the unknown kind " + std::to_string(kind));
        if (kind == IItem::KindOrder) {
            s.Mark("SerializeOrderItem_Begin");
            int32_t subKind = 0;
            s.SerializeInt(subKind);
            // The sub-kind comes ahead of the item's own data because the object must exist before
            // it can read itself.
            item = entry->make(subKind);
            if (!item) s.Refuse("An order item of the unknown kind " + std::to_string(subKind));
            item->Serialize(s);
            s.Mark("SerializeOrderItem_End");
        } else {
            item = entry->make(0);
            item->Serialize(s);
        }
    }
    // The block must end exactly where its length says, or the next entry would be read from the
    // wrong place.
    if (s.Tell() - start != long(length))
        s.Refuse("An item block of " + std::to_string(length) + " bytes holds " + std::to_string(s.Tell() - start));
    // The display mode has just been read with the item, so the panel is created in the saved mode
    // and then filled.
    if (item) {
        item->Create(item->GetDisplayMode());
        item->Refresh();
    }
    return item;
}

void ItemManager::Serialize(Tarnwick::Serializer& s) {
    uint32_t count = uint32_t(m_items.size());
    if (!s.IsReading()) {
        s.ReadWrite32(count);
        for (auto& entry : m_items) WriteEntry(s, entry.first, entry.second.get());
        return;
    }
    // The old items go before the first entry is read, so the duplicate test below compares names
    // within this save alone.
    m_items.clear();
    s.ReadWrite32(count);
    // At 9 bytes for the smallest entry, a count of 10 needs at least 90 bytes.
    s.RequireCount(count, LeastEntryBytes, "item entries");
    for (uint32_t i = 0; i < count; ++i) {
        std::string name;
        s.ReadWriteString(name);
        s.Mark("SerializeItem_Begin");
        uint32_t length = 0;
        s.ReadWrite32(length);
        // Even an empty entry has its absent byte, so a length of 0 is refused, as is one beyond
        // the end of the data.
        if (length < 1 || length > s.Remaining())
            s.Refuse("The item block of \"" + name + "\" says " + std::to_string(length) + " bytes");
        if (m_items.count(name)) {
            // The first entry of a name wins; the repeated block is stepped over unread.
            s.Seek(0, long(length));
        } else {
            std::unique_ptr<IItem> item = ReadBody(s, length);
            // Saves before ItemEmptyEntries lose their empty entries here; later ones keep the
            // name registered with a null item.
            if (item || s.GetVersion() >= SaveVersion::ItemEmptyEntries) m_items[name] = std::move(item);
        }
        s.Mark("SerializeItem_End");
    }
    // Loaded items hear messages once every object of the save exists.
    m_postLoad = s.ConnectPostLoad([this](Tarnwick::Serializer&) {
        // The callback captures this manager. The scoped connection ends with it, so the callback
        // cannot run on a deleted manager.
        for (auto& entry : m_items)
            if (entry.second) entry.second->RegisterReceiver();
    });
}

} // namespace Build
