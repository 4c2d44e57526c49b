/*
 * Puts localized texts and default properties on CEGUI windows and can set a layout's own property
 * values again. LocalizeWindow walks a window tree, loading the two configuration files on first
 * use, and gives each window its type's defaults and then its associated texts. ReadLayout parses
 * a layout file into lists of properties by window name, which RestoreLayoutProperties caches and
 * writes back to the live widgets. The XML handlers reach the manager through the reader's owner
 * and pass state along in m_currentWidgetType and m_currentLayout, so one file is read at a time.
 */
#include "Text/LocalizedWidgetManager.h"
#include <CEGUI/Exceptions.h>
#include <CEGUI/Font.h>
#include <CEGUI/FontManager.h>
#include <CEGUI/Window.h>
#include <memory>
#include "Graphics/GUIWidgetHandler.h"
#include "Text/TextResourceReader.h"
#include "Tools/Zobrel.h"
#include "Tools/ZobrelItem.h"

namespace Tarnwick {

namespace {

// The cast selects CEGUI's UTF-8 constructor; a plain char pointer would be taken byte by byte as
// code points. Null gives an empty string.
CEGUI::String FromUtf8(const char* text) {
    return text ? CEGUI::String(reinterpret_cast<const CEGUI::utf8*>(text)) : CEGUI::String();
}

// A missing attribute reads as empty, and find, unlike the subscript operator, adds no entry to
// the reader's map.
std::string Attribute(Zobrel::AttributeMap& attributes, const char* name) {
    auto found = attributes.find(name);
    return found != attributes.end() ? found->second : std::string();
}

// Layouts of CEGUI 0.8 write lower-case attribute names, the old ones capitals.
std::string LayoutAttribute(Zobrel::AttributeMap& attributes, const char* lower, const char* upper) {
    auto found = attributes.find(lower);
    if (found != attributes.end()) return found->second;
    return Attribute(attributes, upper);
}

} // namespace

// A window of a layout file being read: the name its properties are kept under.
class LocalizedWidgetManager::LayoutWindowItem : public ZobrelItem {
public:
    explicit LayoutWindowItem(std::string name) : name(std::move(name)) {}
    std::string name;
};

// A property of a layout file; its value is the attribute or, in CEGUI 0.8's
// other form, the element's text.
class LocalizedWidgetManager::LayoutPropertyItem : public ZobrelItem {
public:
    LayoutPropertyItem(PropertyList* list, std::string name, std::string value, bool hasValue)
        : m_list(list), m_name(std::move(name)), m_value(std::move(value)), m_hasValue(hasValue) {}
    void End(Zobrel::Element&, Zobrel::AttributeMap&, const std::string& text, const std::wstring&) override {
        // Done at the end of the element because its text is complete only then. A property
        // outside a window has no list and is dropped.
        if (m_list) m_list->emplace_back(m_name, m_hasValue ? m_value : text);
    }

private:
    // Points into a map of m_layouts; map elements stay in place while further windows are
    // inserted, so the pointer holds until End.
    PropertyList* m_list;
    std::string m_name, m_value;
    bool m_hasValue;
};

// The first call runs the constructor, which needs CEGUI's FontManager to exist already.
LocalizedWidgetManager& LocalizedWidgetManager::GetInstance() {
    static std::unique_ptr<LocalizedWidgetManager> instance(new LocalizedWidgetManager());
    return *instance;
}

LocalizedWidgetManager::LocalizedWidgetManager() {
    // Every font rasterises the glyphs of the language's texts now rather than mid-game.
    const CEGUI::String glyphs = FromUtf8(TextResourceReader::GetInstance().GetDefinedGlyphs());
    // Runs once, so it covers only the fonts that exist at that moment.
    for (CEGUI::FontManager::FontIterator it = CEGUI::FontManager::getSingleton().getIterator(); !it.isAtEnd(); ++it)
        for (size_t i = 0; i < glyphs.length(); ++i) it.getCurrentValue()->getGlyphData(glyphs[i]);
}

LocalizedWidgetManager::~LocalizedWidgetManager() = default;

void LocalizedWidgetManager::LoadConfiguration() {
    m_textAssociations.clear();
    m_widgetTypes.clear();
    m_defaultProperties.clear();

    Zobrel associations(this);
    associations.RegisterHandler("ITEM").function = [](Zobrel* reader, ZobrelItem*, bool*,
                                                       Zobrel::AttributeMap& attributes) -> ZobrelItem* {
        auto* self = reader->GetOwner<LocalizedWidgetManager>();
        // Widget name, then property, then text id; a later item for the same widget and property
        // replaces the earlier one.
        self->m_textAssociations[Attribute(attributes, "widgetName")][Attribute(attributes, "property")] =
            Attribute(attributes, "id");
        return nullptr;
    };
    associations.Read("Text/widgetTextAssociations.xml");

    Zobrel types(this);
    types.RegisterHandler("WIDGETTYPE").function = [](Zobrel* reader, ZobrelItem*, bool*,
                                                      Zobrel::AttributeMap& attributes) -> ZobrelItem* {
        auto* self = reader->GetOwner<LocalizedWidgetManager>();
        self->m_currentWidgetType = WidgetTypeKey(Attribute(attributes, "name"), Attribute(attributes, "prefix"));
        // The bare subscript creates the entry even when no property follows. Such an empty entry
        // still takes part in the prefix match and can win over a shorter prefix that has
        // properties.
        self->m_widgetTypes[self->m_currentWidgetType];
        return nullptr;
    };
    types.RegisterHandler("PROPERTY").function = [](Zobrel* reader, ZobrelItem*, bool*,
                                                    Zobrel::AttributeMap& attributes) -> ZobrelItem* {
        auto* self = reader->GetOwner<LocalizedWidgetManager>();
        // Belongs to the WIDGETTYPE read last, so the order of elements in the file matters.
        self->m_widgetTypes[self->m_currentWidgetType][Attribute(attributes, "name")] = Attribute(attributes, "value");
        return nullptr;
    };
    types.RegisterHandler("DEFAULTPROPERTY").function = [](Zobrel* reader, ZobrelItem*, bool*,
                                                           Zobrel::AttributeMap& attributes) -> ZobrelItem* {
        auto* self = reader->GetOwner<LocalizedWidgetManager>();
        self->m_defaultProperties[self->m_currentWidgetType].push_back(Attribute(attributes, "name"));
        return nullptr;
    };
    types.Read("Interface/WidgetTypesConfiguration.xml");
    // Set only after both files were read: when the first load throws, the next LocalizeWindow
    // tries again.
    m_loaded = true;
}

void LocalizedWidgetManager::ApplyWidgetTypeDefaults(CEGUI::Window* window) {
    const std::string type = window->getType().c_str();
    const std::string name = window->getName().c_str();
    // Of several entries whose prefixes begin the name, the longest prefix applies.
    const std::map<std::string, std::string>* defaults = nullptr;
    size_t longest = 0;
    // The keys are sorted by type and then prefix, so the entries of one type lie together,
    // starting with the empty prefix, and the loop can stop at the first other type.
    for (auto it = m_widgetTypes.lower_bound(WidgetTypeKey(type, "")); it != m_widgetTypes.end(); ++it) {
        if (it->first.first != type) break;
        const std::string& prefix = it->first.second;
        const size_t length = std::min(prefix.size(), name.size());
        if (name.compare(0, length, prefix, 0, length) != 0) continue;
        // The null test lets an empty prefix count, as its length 0 is not greater than 0. For the
        // name "MenuButton3" and the prefixes "", "Menu" and "MenuButton", each replaces the one
        // before and "MenuButton" remains.
        if (!defaults || prefix.size() > longest) {
            defaults = &it->second;
            longest = prefix.size();
        }
    }
    if (!defaults) return;
    // Only properties still at their default are set, so a value that the layout gave explicitly
    // is kept.
    for (const auto& property : *defaults)
        if (window->isPropertyDefault(property.first))
            window->setProperty(property.first, FromUtf8(property.second.c_str()));
}

void LocalizedWidgetManager::LocalizeWindow(CEGUI::Window* window, const std::string& prefix) {
    if (!m_loaded) LoadConfiguration();
    // Children are handled before their parent, all with the same prefix.
    for (size_t i = 0; i < window->getChildCount(); ++i) LocalizeWindow(window->getChildAtIdx(i), prefix);

    // Comes before the texts, so an associated text wins over a type default for the same
    // property.
    ApplyWidgetTypeDefaults(window);

    const std::string name = window->getName().c_str();
    // Cuts the prefix off by length alone: with "HUD_", "HUD_Title" is looked up as "Title". The
    // min keeps substr from throwing when the name is shorter than the prefix; the lookup then
    // uses an empty name.
    auto associations = m_textAssociations.find(name.substr(std::min(prefix.size(), name.size())));
    if (associations == m_textAssociations.end()) return;
    for (const auto& association : associations->second)
        window->setProperty(association.first, GetText(association.second));
}

void LocalizedWidgetManager::ReadLayout(const std::string& layoutPath) {
    std::map<std::string, PropertyList>& layout = m_layouts[layoutPath];
    // Needed on a forced reread, as End appends and would otherwise list each property twice.
    layout.clear();
    m_currentLayout = &layout;
    Zobrel reader(this);
    reader.RegisterHandler("Window").function = [](Zobrel* r, ZobrelItem*, bool* deleteItem,
                                                   Zobrel::AttributeMap& attributes) -> ZobrelItem* {
        *deleteItem = true;
        auto* item = new LayoutWindowItem(LayoutAttribute(attributes, "name", "Name"));
        (*r->GetOwner<LocalizedWidgetManager>()->m_currentLayout)[item->name];
        return item;
    };
    // An auto window is named after its parent, as the widget handler registers it.
    reader.RegisterHandler("AutoWindow").function = [](Zobrel* r, ZobrelItem* parent, bool* deleteItem,
                                                       Zobrel::AttributeMap& attributes) -> ZobrelItem* {
        *deleteItem = true;
        auto* enclosing = dynamic_cast<LayoutWindowItem*>(parent);
        std::string name = enclosing ? enclosing->name : std::string();
        // The path is appended without its slashes: parent "Frame" and path "a/b" give "Frameab".
        // A nested auto window builds on the name made here for its parent.
        for (char c : LayoutAttribute(attributes, "namePath", "NamePath"))
            if (c != '/') name += c;
        auto* item = new LayoutWindowItem(name);
        (*r->GetOwner<LocalizedWidgetManager>()->m_currentLayout)[item->name];
        return item;
    };
    Zobrel::Handler& property = reader.RegisterHandler("Property");
    property.function = [](Zobrel* r, ZobrelItem* parent, bool* deleteItem,
                           Zobrel::AttributeMap& attributes) -> ZobrelItem* {
        *deleteItem = true;
        // Null when the property is not directly inside a window; the item is still made, but with
        // no list to fill.
        auto* window = dynamic_cast<LayoutWindowItem*>(parent);
        PropertyList* list =
            window ? &(*r->GetOwner<LocalizedWidgetManager>()->m_currentLayout)[window->name] : nullptr;
        // Tests for presence rather than content, so an attribute that is present but empty stays
        // an empty value and does not fall back to the element's text.
        const bool hasValue = attributes.count("value") || attributes.count("Value");
        return new LayoutPropertyItem(list, LayoutAttribute(attributes, "name", "Name"),
                                      LayoutAttribute(attributes, "value", "Value"), hasValue);
    };
    // End takes the value from the element's text when there is no value attribute.
    property.keepText = 1;
    try {
        reader.Read(layoutPath);
    } catch (...) {
        m_currentLayout = nullptr;
        // A half-read layout must not stay in the cache, since RestoreLayoutProperties takes any
        // entry found there as fully read.
        m_layouts.erase(layoutPath);
        throw;
    }
    m_currentLayout = nullptr;
}

void LocalizedWidgetManager::RestoreLayoutProperties(const std::string& layoutPath, CEGUI::Window* root,
                                                     const std::string& prefix, bool force) {
    (void)root; // the windows are found by name, as the handler registered them
    // The file is parsed on the first request and again only when forced; otherwise the cached
    // values are applied.
    if (force || m_layouts.find(layoutPath) == m_layouts.end()) ReadLayout(layoutPath);
    GUIWidgetHandler& handler = GUIWidgetHandler::GetInstance();
    for (const auto& entry : m_layouts[layoutPath]) {
        if (entry.first.empty()) continue; // CEGUI named it itself; nothing to find it by
        CEGUI::Window* window = handler.GetWidget(prefix + entry.first);
        for (const auto& property : entry.second) {
            // Caught for each property separately, so one refused value does not hold back the
            // ones after it.
            try {
                window->setProperty(property.first, FromUtf8(property.second.c_str()));
            } catch (const CEGUI::Exception&) {
                // a value the window refuses is left as it is
            }
        }
    }
}

CEGUI::String LocalizedWidgetManager::GetText(const std::string& name) const {
    // A name without trailing digits names no text: the text resources' BadID says so.
    const UnicodeString text = TextResourceReader::GetInstance().GetTextForWidget(UnicodeString(name));
    return FromUtf8(text.GetUtf8());
}

CEGUI::String LocalizedWidgetManager::GetText(const CEGUI::String& name) const {
    return GetText(std::string(name.c_str()));
}

// A null name is looked up as an empty one.
CEGUI::String LocalizedWidgetManager::GetTextForName(const char* name) const {
    return GetText(std::string(name ? name : ""));
}

// The returned std::string copies the characters before the temporary CEGUI string is destroyed.
std::string LocalizedWidgetManager::GetTextUtf8(const std::string& name) const { return GetText(name).c_str(); }

CEGUI::String LocalizedWidgetManager::GetTextWithValue(const std::string& name, const char* placeholder,
                                                       const CEGUI::String& value) const {
    CEGUI::String text = GetText(name);
    const CEGUI::String key = FromUtf8(placeholder);
    // An empty placeholder is treated as not found, so the text stays as it is. Otherwise the
    // first occurrence alone is replaced: "%1 of %1" with "%1" and the value "7" becomes "7 of
    // %1".
    const size_t at = key.empty() ? CEGUI::String::npos : text.find(key);
    if (at != CEGUI::String::npos) text.replace(at, key.length(), value);
    return text;
}

CEGUI::String LocalizedWidgetManager::GetTextWithValues(const std::string& name,
                                                        const std::list<TextParameter>& parameters) const {
    CEGUI::String text = GetText(name);
    // Applied in list order, each search starting again at the front of the text, so a later
    // parameter can also hit a value inserted earlier: "A B" with A as "B" and then B as "x"
    // becomes "B B" and then "x B".
    for (const TextParameter& parameter : parameters) {
        const CEGUI::String key = FromUtf8(parameter.placeholder);
        const size_t at = key.empty() ? CEGUI::String::npos : text.find(key);
        if (at != CEGUI::String::npos) text.replace(at, key.length(), parameter.value);
    }
    return text;
}

} // namespace Tarnwick
