// The item panels' base and their manager on the null renderer: items made
// by parameter list and found again, their windows kept for a later item of
// the same name, the display modes and their message, the highlight frame
// and the manager's saved form.
#include <gtest/gtest.h>
#include <CEGUI/CEGUI.h>
#include <memory>
#include <string>
#include <vector>
#include "Core/Messages/MessageIds.h"
#include "Messenger.h"
#include "ProgramWide.h"
#include "SaveBytes.h"
#include "Serializer.h"
#include "UI/Items/ItemBonusSlot.h"
#include "UI/Items/ItemManager.h"
#include "UI/Items/ItemStringMessage.h"
#include "unit/HudTestSupport.h"

using namespace Build;
namespace Fakes = Tarnwick::Fakes;

namespace {

// The names that message 104 carried.
struct ModeChanges : Tarnwick::IReceiver {
    // The messenger is given this object's address, so the destructor has to take it out again.
    ModeChanges() { Tarnwick::Messenger::GetInstance().Subscribe(this); }
    ~ModeChanges() override { Tarnwick::Messenger::GetInstance().Unsubscribe(this); }
    bool IsInterestedIn(unsigned id) const override { return id == MSG_ORGANIZATION_ITEM; }
    void HandleMessage(const Tarnwick::Message& message) override {
        // The cast holds because IsInterestedIn lets through only the one message id that carries
        // an ItemStringMessage.
        names.push_back(static_cast<const ItemStringMessage&>(message).GetText());
    }
    std::vector<std::string> names;
};

// The order of the list is fixed: key, item name, crew, slot. The numbers travel as text and are
// parsed when the item is made.
ItemManager::Parameters Slot(const std::string& itemName, int crew, int slot) {
    return {ItemBonusSlot::Key, itemName, std::to_string(crew), std::to_string(slot)};
}

Fakes::Bytes Str(const std::string& text) {
    // A 32-bit length, low byte first, then the characters without a terminator: "B" becomes 01 00
    // 00 00 42.
    return Fakes::Cat({Fakes::Le32(uint32_t(text.size())), Fakes::Bytes(text.begin(), text.end())});
}

// An entry as the manager writes it, with marks, around the body given.
Fakes::Bytes Entry(const std::string& name, const Fakes::Bytes& body) {
    // The length counts the body alone, neither itself nor the two marks around it.
    return Fakes::Cat({Str(name), Fakes::Hash("SerializeItem_Begin"), Fakes::Le32(uint32_t(body.size())), body,
                       Fakes::Hash("SerializeItem_End")});
}

// A bonus slot's body: present, kind 8, its block.
Fakes::Bytes SlotBody(const std::string& name, const std::string& itemName, uint8_t crew, int32_t slot) {
    // The leading 0 means that an item follows; a 1 there stands for an entry without one. The
    // number after the two names is the display mode: the saving test finds 1 there for a large
    // item. The crew takes one byte, the slot four.
    return Fakes::Cat({{0},
                       Fakes::Le32(8),
                       Fakes::Hash("ItemBonusSlot_Begin"),
                       Fakes::Hash("IItem"),
                       Str(name),
                       Str(itemName),
                       Fakes::Le32(0),
                       Fakes::Hash("EndIItem"),
                       {crew},
                       Fakes::Le32(uint32_t(slot)),
                       Fakes::Hash("ItemBonusSlot_End")});
}

// A stream of a version before the marks flag: the marks are always there.
Fakes::Bytes Stream(uint32_t version, uint32_t count, std::initializer_list<Fakes::Bytes> entries) {
    // The count is passed apart from the entries, so a stream can claim more entries than it
    // holds.
    Fakes::Bytes all = Fakes::Cat({Fakes::Le32(version), Fakes::Le32(count)});
    for (const Fakes::Bytes& entry : entries) all.insert(all.end(), entry.begin(), entry.end());
    return all;
}

struct ItemManagerFixture : HudTest::HudFixture {
    void TearDown() override {
        // The items hold windows of the interface, so the manager goes before the base fixture
        // takes that down.
        ItemManager::DeleteInstance();
        HudFixture::TearDown();
    }
    static ItemManager& Manager() { return ItemManager::GetInstance(); }
    static Fakes::Bytes Save(bool marks = true) {
        return Fakes::Write([](Tarnwick::Serializer& s) { Manager().Serialize(s); }, marks);
    }
    // Reads into the manager that is already there; its earlier items give way to those of the
    // stream, and pointers to them must not be used afterwards.
    static void Load(const Fakes::Bytes& bytes) {
        Fakes::Read(bytes, [](Tarnwick::Serializer& s) { Manager().Serialize(s); });
    }
};

} // namespace

TEST_F(ItemManagerFixture, AnItemIsMadeOnceByNameAndAfterItsUnregisteringAgainOnTheSameWindows) {
    IItem* first = Manager().GetItem(IItem::KindBonusSlot, Slot("Slot", 3, 1));
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->GetRegisteredName(), "_ItemBonusSlot|Slot|crewNum|3|slotNum|1");
    // The same parameters build the same registered name, so the second call finds the item
    // instead of making another, and the count stays at 1.
    EXPECT_EQ(Manager().GetItem(IItem::KindBonusSlot, Slot("Slot", 3, 1)), first);
    EXPECT_EQ(Manager().GetCount(), 1u);
    CEGUI::Window* window = first->GetWindow();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window, Widget("Slot_itemBonusSlot"));

    // Ownership passes to the caller. The raw pointer stays usable only while "released" holds the
    // item, which the next lines rely on.
    std::unique_ptr<IItem> released = Manager().UnregisterItem(first->GetRegisteredName());
    EXPECT_EQ(released.get(), first);
    EXPECT_FALSE(Manager().IsRegistered(first->GetRegisteredName()));
    // Unregistering a name that is no longer held gives null and does not throw.
    EXPECT_EQ(Manager().UnregisterItem(first->GetRegisteredName()), nullptr);
    // Destroys the item but not its windows, which stay cached under the item name for the next
    // item.
    released.reset();
    IItem* second = Manager().GetItem(IItem::KindBonusSlot, Slot("Slot", 3, 1));
    EXPECT_EQ(second->GetWindow(), window) << "the cached windows of the item name";
    EXPECT_TRUE(window->isVisible());

    // Kinds the manager does not make, and lists too short or not numbers.
    EXPECT_THROW(Manager().GetItem(IItem::KindCrew, {"_ItemCrew", "x"}), Tarnwick::Error);
    EXPECT_THROW(Manager().GetItem(6, {"x"}), Tarnwick::Error);
    EXPECT_THROW(Manager().GetItem(IItem::KindBonusSlot, {ItemBonusSlot::Key, "Slot", "3"}), Tarnwick::Error);
    EXPECT_THROW(Manager().GetItem(IItem::KindBonusSlot, {ItemBonusSlot::Key, "S", "3", "a"}), Tarnwick::Error);
}

TEST_F(ItemManagerFixture, ADisplayModeChangesOnceAndOnlyARegisteredItemTellsIt) {
    // Listens before the item is made, so a message sent during its making would be caught.
    ModeChanges changes;
    IItem* item = Manager().GetItem(IItem::KindBonusSlot, Slot("Slot", 2, 0));
    EXPECT_EQ(item->GetDisplayMode(), IItem::ModeNormal);
    EXPECT_TRUE(changes.names.empty()) << "made before the manager holds it";
    // Asking for the mode the item already has is no change, so no message goes out.
    item->SetDisplayMode(IItem::ModeNormal, false);
    EXPECT_TRUE(changes.names.empty());
    item->SetDisplayMode(IItem::ModeLarge, false);
    EXPECT_EQ(item->GetDisplayMode(), IItem::ModeLarge);
    EXPECT_EQ(changes.names, std::vector<std::string>{item->GetRegisteredName()});
    // The large layout's property values are on the windows.
    EXPECT_FLOAT_EQ(item->GetWindow()->getPixelSize().d_height, 112.0f);
    item->SetDisplayMode(IItem::ModeNormal, false);
    EXPECT_FLOAT_EQ(item->GetWindow()->getPixelSize().d_height, 56.0f);
    // No maximum layout: never selected.
    item->SetDisplayMode(IItem::ModeMaximum, true);
    // A mode without a layout is refused quietly: the item keeps its old mode and nothing is
    // thrown.
    EXPECT_EQ(item->GetDisplayMode(), IItem::ModeNormal);

    changes.names.clear();
    std::unique_ptr<IItem> alone = Manager().UnregisterItem(item->GetRegisteredName());
    // Without the manager the mode still changes; only the message is left out.
    alone->SetDisplayMode(IItem::ModeLarge, false);
    EXPECT_EQ(alone->GetDisplayMode(), IItem::ModeLarge);
    EXPECT_TRUE(changes.names.empty()) << "an item the manager does not hold tells nobody";

    ScopedSettings settings;
    settings->SetBool(IItem::ForceReparseKey, true);
    IItem* forced = Manager().GetItem(IItem::KindBonusSlot, Slot("Forced", 2, 0));
    // Forgets what the making of the item may have sent, so the count below belongs to the one
    // call that follows.
    changes.names.clear();
    // The item is in normal mode already. Without the setting this call would be silent, as shown
    // at the start of the test.
    forced->SetDisplayMode(IItem::ModeNormal, false);
    EXPECT_EQ(changes.names.size(), 1u) << "the setting re-applies the current mode";
}

TEST_F(ItemManagerFixture, TheHighlightFrameComesOnItsFirstShowing) {
    IItem* item = Manager().GetItem(IItem::KindBonusSlot, Slot("Slot", 2, 0));
    // Taken before any frame exists, so an added child window would show in the count.
    const size_t children = item->GetWindow()->getChildCount();
    item->ShowMarkee(false);
    EXPECT_EQ(item->GetWindow()->getChildCount(), children) << "hiding a frame never shown makes none";
    item->ShowMarkee(true);
    EXPECT_TRUE(item->IsMarkeeShown());
    // The frame's name is the item name with a suffix, and it hangs under the item's own window.
    EXPECT_EQ(Widget("Slot_globalmarkeeItem")->getParent(), item->GetWindow());
    item->ShowMarkee(false);
    EXPECT_FALSE(item->IsMarkeeShown());
}

TEST_F(ItemManagerFixture, TheManagerSavesItsEntriesByNameWithTheirLengths) {
    // The unmarked stream in full: version 99, a byte 0 for no marks, and a count of 0.
    EXPECT_EQ(Save(false), Fakes::Cat({Fakes::Le32(99), {0}, Fakes::Le32(0)})) << "an empty manager: the count";
    // B is made before A, so the saved order shows that entries are sorted by name and not by when
    // they were made.
    IItem* slot = Manager().GetItem(IItem::KindBonusSlot, Slot("B", 4, 2));
    Manager().GetItem(IItem::KindBonusSlot, Slot("A", 1, 0));
    slot->SetDisplayMode(IItem::ModeLarge, false);
    const std::string b = "_ItemBonusSlot|B|crewNum|4|slotNum|2";
    // The body without marks: 1 byte for present, 4 for the kind, 4 + 36 for the registered name,
    // 4 + 1 for "B", 4 for the large mode, 1 for the crew and 4 for the slot. That makes the 59
    // bytes written as its length.
    const Fakes::Bytes body = Fakes::Cat({{0}, Fakes::Le32(8), Str(b), Str("B"), Fakes::Le32(1), {4}, Fakes::Le32(2)});
    const Fakes::Bytes saved = Save(false);
    const Fakes::Bytes tail = Fakes::Cat({Str(b), Fakes::Le32(uint32_t(body.size())), body});
    // Stops the test when too little was saved; the subtraction below would otherwise point before
    // the start of the buffer.
    ASSERT_GE(saved.size(), tail.size());
    EXPECT_EQ(Fakes::Bytes(saved.end() - long(tail.size()), saved.end()), tail) << "by name: A, then B";

    const Fakes::Bytes marked = Save();
    Load(marked);
    EXPECT_EQ(Manager().GetCount(), 2u);
    // Found again by name, because loading put new items in place of the old ones and "slot" no
    // longer points to a living item.
    IItem* read = Manager().FindItem(b);
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(read->GetDisplayMode(), IItem::ModeLarge);
    EXPECT_EQ(static_cast<ItemBonusSlot*>(read)->GetCrew(), 4);
    EXPECT_EQ(static_cast<ItemBonusSlot*>(read)->GetSlot(), 2);
    EXPECT_EQ(Save(), marked) << "read back and written again, byte for byte";
}

TEST_F(ItemManagerFixture, ANameMetTwiceIsReadOnceAndAnEntryWithoutItemStaysFromVersion68) {
    const std::string name = "_ItemBonusSlot|S|crewNum|1|slotNum|0";
    // The second entry repeats the name but carries another item name, crew 9 and slot 7, so
    // whichever entry is taken shows in the checks below.
    Load(Stream(68, 2, {Entry(name, SlotBody(name, "S", 1, 0)), Entry(name, SlotBody(name, "Other", 9, 7))}));
    ASSERT_EQ(Manager().GetCount(), 1u);
    EXPECT_EQ(static_cast<ItemBonusSlot*>(Manager().FindItem(name))->GetCrew(), 1);
    EXPECT_TRUE(Widgets().HasWidget("S_itemBonusSlot"));
    EXPECT_FALSE(Widgets().HasWidget("Other_itemBonusSlot")) << "the second block is skipped by its length";

    struct Case {
        uint32_t version;
        bool kept;
    };
    for (const Case& c : {Case{67, false}, Case{68, true}}) {
        // The body is a single byte 1, an entry without an item. Version 67 drops it, while
        // version 68 keeps the name.
        Load(Stream(c.version, 1, {Entry("_ItemBonusSlot|gone", {1})}));
        EXPECT_EQ(Manager().IsRegistered("_ItemBonusSlot|gone"), c.kept) << c.version;
        // A kept entry has a name but no item, so IsRegistered can be true while FindItem gives
        // null.
        EXPECT_EQ(Manager().FindItem("_ItemBonusSlot|gone"), nullptr);
    }
    // An empty entry is written back as it came.
    EXPECT_EQ(Save(false),
              Fakes::Cat({Fakes::Le32(99), {0}, Fakes::Le32(1), Str("_ItemBonusSlot|gone"), Fakes::Le32(1), {1}}));
}

TEST_F(ItemManagerFixture, ADamagedManagerIsRefused) {
    const std::string name = "_ItemBonusSlot|S|crewNum|1|slotNum|0";
    const Fakes::Bytes slot = SlotBody(name, "S", 1, 0);
    Fakes::Bytes longer = Entry(name, slot);
    // The length says four bytes more than the block holds.
    const size_t lengthAt = 4 + name.size() + 4;
    // Changes the lowest byte of the length, which stands after the 4-byte name length, the name
    // and the 4-byte mark. The four spare bytes appended to this case's stream make the length
    // readable, so the refusal comes from the mismatch and not from the stream's end.
    longer[lengthAt] = uint8_t(slot.size() + 4);
    Fakes::Bytes beyond = Entry(name, slot);
    // The highest byte of the length: 0x7f there claims over two billion bytes and is still
    // positive as a signed number.
    beyond[lengthAt + 3] = 0x7f;
    Fakes::Bytes misnamed = SlotBody(name, "a/b", 1, 0);
    const std::vector<std::pair<const char*, Fakes::Bytes>> cases = {
        {"a length beyond the bytes left", Stream(68, 1, {beyond})},
        {"a length that is not the block's", Stream(68, 1, {longer, Fakes::Le32(0)})},
        {"an empty block", Stream(68, 1, {Entry(name, {})})},
        {"an unknown kind", Stream(68, 1, {Entry(name, Fakes::Cat({{0}, Fakes::Le32(6)}))})},
        {"an unknown order kind",
         Stream(68, 1,
                {Entry(name,
                       Fakes::Cat({{0}, Fakes::Le32(9), Fakes::Hash("SerializeOrderItem_Begin"), Fakes::Le32(2)}))})},
        {"a window name CEGUI cannot take", Stream(68, 1, {Entry(name, misnamed)})},
    };
    for (const auto& c : cases) {
        // Every case starts with a new manager, so nothing a failed load left behind reaches the
        // next one.
        ItemManager::DeleteInstance();
        EXPECT_THROW(Load(c.second), Tarnwick::Serializer::InvalidStream) << c.first;
    }
    // Running out of bytes ends in the stream's own error, not in the InvalidStream of the cases
    // above.
    EXPECT_THROW(Load(Stream(68, 1000, {})), Tarnwick::Stream::FileError) << "more entries than bytes";
}
