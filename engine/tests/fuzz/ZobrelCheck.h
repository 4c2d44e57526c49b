#pragma once
// The XML item reader on data files: handlers of the data files' element
// names that build items, hand them to the reader or keep them, keep the text
// or not, and fail on request (attribute "throw" in the handler, "fail" in the
// item's end). Every item hears its end once, only live items are parents,
// and a reader that read a file reads the next one as well.
#include <cstdint>
#include <memory>
#include <set>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>
#include "FuzzSupport.h"
#include "Tools/Stream.h"
#include "Tools/Zobrel.h"
#include "Tools/ZobrelItem.h"

namespace FuzzChecks {
namespace ZobrelCase {

using namespace Tarnwick;

enum class Owner { Reader, Harness, NoItem };

struct HandlerCase {
    const char* name;
    Owner owner;
    bool keepText;
};

// The element names of the game's data files and of the reader's fixtures.
inline const HandlerCase Handlers[] = {
    {"DATASOURCE", Owner::Reader, false},    {"SCHEME", Owner::Harness, false},
    {"ITEM", Owner::Reader, true},           {"WIDGETTYPE", Owner::Harness, false},
    {"PROPERTY", Owner::NoItem, false},      {"DEFAULTPROPERTY", Owner::Reader, false},
    {"Window", Owner::Reader, false},        {"AutoWindow", Owner::Harness, true},
    {"Property", Owner::Reader, true},       {"item", Owner::Reader, true},
    {"definedglyphs", Owner::Reader, false}, {"SCENE", Owner::Harness, false},
    {"LIGHT", Owner::Reader, false},         {"LIGHTS", Owner::NoItem, false},
    {"GROUP", Owner::Reader, true},          {"TEXTS", Owner::Harness, false},
};

inline std::set<const ZobrelItem*> g_live; // built, end not heard yet
inline std::vector<std::unique_ptr<ZobrelItem>> g_kept;

class Item : public ZobrelItem {
public:
    Item(std::string name, bool failAtEnd) : m_name(std::move(name)), m_failAtEnd(failAtEnd) { g_live.insert(this); }
    ~Item() override { g_live.erase(this); }
    void End(Zobrel::Element& element, Zobrel::AttributeMap& attributes, const std::string& text,
             const std::wstring& wideText) override {
        FuzzSupport::Check(g_live.erase(this) == 1, "an item heard its end twice");
        FuzzSupport::Check(element.name == m_name, "an item heard the end of another element");
        FuzzSupport::Check(&attributes == &element.attributes && &text == &element.text, "end data out of its element");
        FuzzSupport::Check(wideText.size() <= text.size(), "more code points than bytes");
        if (m_failAtEnd) throw std::runtime_error("item refused its end");
    }

private:
    std::string m_name;
    bool m_failAtEnd;
};

template <size_t I>
ZobrelItem* Handle(Zobrel*, ZobrelItem* parent, bool* deleteItem, Zobrel::AttributeMap& attributes) {
    const HandlerCase& c = Handlers[I];
    FuzzSupport::Check(!parent || g_live.count(parent), "a handler got a parent that is gone");
    if (attributes.count("throw")) throw std::runtime_error("handler refused its element");
    if (c.owner == Owner::NoItem) return nullptr;
    auto item = std::make_unique<Item>(c.name, attributes.count("fail") != 0);
    if (c.owner == Owner::Harness) {
        g_kept.push_back(std::move(item));
        return g_kept.back().get();
    }
    *deleteItem = true;
    return item.release();
}

template <size_t... I>
void RegisterAll(Zobrel& reader, std::index_sequence<I...>) {
    ((reader.RegisterHandler(Handlers[I].name) = Zobrel::Handler{&Handle<I>, Handlers[I].keepText ? 1 : 0}), ...);
}

// The reader's fixtures beside the input, so that INCLUDE finds files, cycles included.
inline void CopyFixtures() {
    namespace fs = std::filesystem;
    for (const auto& entry : fs::directory_iterator(TEST_FIXTURES "/xml"))
        fs::copy_file(entry.path(), FuzzSupport::PathOf(entry.path().filename().string()),
                      fs::copy_options::overwrite_existing);
}

inline bool Read(Zobrel& reader, const std::string& path) {
    try {
        reader.Read(path);
        return true;
    } catch (const ZobrelError&) {
    } catch (const Stream::FileError&) {
    } catch (const std::runtime_error& e) {
        // an item's own failure comes through as it was thrown
        FuzzSupport::Check(std::string(e.what()) == "item refused its end",
                           std::string("foreign runtime error: ") + e.what());
    }
    return false;
}

} // namespace ZobrelCase

inline void CheckZobrel(const uint8_t* data, size_t size) {
    using namespace ZobrelCase;
    static const bool copied = (CopyFixtures(), true);
    (void)copied;
    g_kept.clear();
    g_live.clear();
    const std::string input = FuzzSupport::WriteInput("input.xml", data, size);
    {
        Zobrel reader(nullptr);
        RegisterAll(reader, std::make_index_sequence<sizeof Handlers / sizeof Handlers[0]>());
        if (Read(reader, input)) {
            FuzzSupport::Check(g_live.empty(), "a read ended with items that never heard their end");
            FuzzSupport::Check(Read(reader, FuzzSupport::PathOf("scene.xml")), "the reader failed on its next file");
            FuzzSupport::Check(g_live.empty(), "the next file left items without their end");
        }
    }
    g_kept.clear();
    g_live.clear();
}

} // namespace FuzzChecks
