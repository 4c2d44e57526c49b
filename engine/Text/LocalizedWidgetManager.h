#pragma once
#include <CEGUI/String.h>
#include <list>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace CEGUI {
class Window;
}

namespace Tarnwick {

// Puts the player's language and the game's widget defaults into CEGUI
// windows: per-type default properties, texts by the widget names' trailing
// ids, and the property values of a layout file for a reused layout.
class LocalizedWidgetManager {
public:
    // A placeholder such as "%number" and the value put in its place.
    struct TextParameter {
        const char* placeholder;
        CEGUI::String value;
    };

    static LocalizedWidgetManager& GetInstance();

    // Localises the tree, children before parents; the prefix is the layout's.
    void LocalizeWindow(CEGUI::Window* window, const std::string& prefix);
    // Sets the property values written in the layout file on the tree loaded from it.
    void RestoreLayoutProperties(const std::string& layoutPath, CEGUI::Window* root, const std::string& prefix,
                                 bool force);

    // The text of the id that the name ends with.
    CEGUI::String GetText(const CEGUI::String& name) const;
    CEGUI::String GetText(const std::string& name) const;
    CEGUI::String GetTextForName(const char* name) const;
    std::string GetTextUtf8(const std::string& name) const;
    // The text with the first occurrence of each placeholder replaced, in list order.
    CEGUI::String GetTextWithValue(const std::string& name, const char* placeholder, const CEGUI::String& value) const;
    CEGUI::String GetTextWithValues(const std::string& name, const std::list<TextParameter>& parameters) const;

    LocalizedWidgetManager(const LocalizedWidgetManager&) = delete;
    LocalizedWidgetManager& operator=(const LocalizedWidgetManager&) = delete;
    ~LocalizedWidgetManager();

private:
    using WidgetTypeKey = std::pair<std::string, std::string>; // CEGUI window type, name prefix
    using PropertyList = std::vector<std::pair<std::string, std::string>>;
    class LayoutWindowItem;
    class LayoutPropertyItem;

    LocalizedWidgetManager();
    void LoadConfiguration();
    void ApplyWidgetTypeDefaults(CEGUI::Window* window);
    void ReadLayout(const std::string& layoutPath);

    bool m_loaded = false;
    std::map<std::string, std::map<std::string, std::string>> m_textAssociations;
    std::map<WidgetTypeKey, std::map<std::string, std::string>> m_widgetTypes;
    std::map<WidgetTypeKey, std::vector<std::string>> m_defaultProperties;
    WidgetTypeKey m_currentWidgetType;
    std::map<std::string, PropertyList>* m_currentLayout = nullptr;
    std::map<std::string, std::map<std::string, PropertyList>> m_layouts;
};

} // namespace Tarnwick
