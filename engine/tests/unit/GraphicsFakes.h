/*
 * Replaces what the graphics options logic talks to, so that it can be tested without a render
 * system or a real dialog. The render system fake keeps its options in a map and records each
 * change, the settings fake hands out functions that work on its own map, and the dialog fake runs
 * a script in the player's place. A test sets these up, runs the options logic on them and then
 * reads what they recorded.
 */
#pragma once
// Stand-ins for the graphics engine's surroundings in unit tests: a render
// system's options, an options dialog, the settings and texts of the options.
#include <OGRE/OgreConfigOptionMap.h>
#include <map>
#include <set>
#include <string>
#include <vector>
#include "Graphics/GraphicsOptions.h"
#include "OptionsDialog.h"

namespace GraphicsFakes {

// A GL-like render system: every option it offers, with its values.
class FakeRenderSystem : public Tarnwick::Graphics::IRenderSystemAccess {
public:
    FakeRenderSystem() {
        Add("Full Screen", {"Yes", "No"}, "Yes");
        Add("Video Mode", {"800 x 600", "1024 x 768", "1280 x 1024"}, "800 x 600");
        Add("Colour Depth", {"16", "32"}, "32");
        Add("FSAA", {"0", "2", "4"}, "0");
        Add("VSync", {"Yes", "No"}, "No");
        Add("Display Frequency", {"60", "75"}, "60");
        Add("RTT Preferred Mode", {"FBO", "Copy"}, "FBO");
    }
    // Adding a name that already exists replaces its values and current choice, so a test can
    // alter one of the default options.
    void Add(const std::string& name, std::vector<std::string> values, const std::string& current) {
        Ogre::ConfigOption& o = options[name];
        o.name = name;
        o.possibleValues = std::move(values);
        o.currentValue = current;
    }
    bool HasRenderSystem(const std::string& name) override { return renderers.count(name) != 0; }
    void SelectRenderSystem(const std::string& name) override { current = name; }
    std::string GetCurrentRenderSystemName() override { return current; }
    Ogre::ConfigOptionMap GetConfigOptions() override { return options; }
    void SetConfigOption(const std::string& name, const std::string& value) override {
        // The attempt is recorded before the lookup, which throws std::out_of_range for an option
        // that is not offered.
        set.emplace_back(name, value);
        options.at(name).currentValue = value;
    }
    void LogMessage(const std::string& message) override { log.push_back(message); }

    std::set<std::string> renderers{"OpenGL Rendering Subsystem"};
    std::string current;
    Ogre::ConfigOptionMap options;
    std::vector<std::pair<std::string, std::string>> set;
    std::vector<std::string> log;
};

// Settings in a map and the option texts of the English locale.
struct OptionSettings {
    std::map<std::string, std::string> values;
    // The functions capture this object's address, so it must stay in place and outlive the
    // services made from it.
    Tarnwick::Graphics::GraphicsOptions::Services Services() {
        Tarnwick::Graphics::GraphicsOptions::Services s;
        s.getSetting = [this](const std::string& k, const std::string& d) {
            auto it = values.find(k);
            return it == values.end() ? d : it->second;
        };
        s.setSetting = [this](const std::string& k, const std::string& v) { values[k] = v; };
        s.getText = [](int id) {
            static const std::map<int, std::string> texts = {{1900, "On"},   {1901, "Off"},    {1921, "-"},
                                                             {1903, "High"}, {1904, "Medium"}, {1905, "Low"},
                                                             {1923, "Play"}};
            auto it = texts.find(id);
            // An id without an entry still gives a recognisable text: 7 becomes "text 7".
            return it == texts.end() ? "text " + std::to_string(id) : it->second;
        };
        return s;
    }
};

// Records what the options logic shows, and plays the player's part.
class FakeDialog : public Platform::IOptionsDialog {
public:
    struct List {
        std::vector<std::string> items;
        int selected = -1;
    };
    // Opening comes first because the handler fills the lists there and the script picks from
    // them. The result is whatever End last stored, or -1 if it was not called; a dialog that
    // cannot be created also gives -1, without any call to the handler.
    int Run(const Platform::OptionsDialogLayout& l, Handler& h) override {
        if (!creatable) return -1;
        layout = l;
        handler = &h;
        h.OnOpen(*this);
        if (script) script(*this);
        return result;
    }
    void SetListItems(int id, const std::vector<std::string>& items, int selected) override {
        lists[id] = {items, selected};
    }
    std::string GetSelectedText(int id) override {
        const List& l = lists[id];
        // A list not filled yet is created empty with nothing selected, so the answer is an empty
        // text.
        return l.selected >= 0 ? l.items[static_cast<size_t>(l.selected)] : std::string();
    }
    void FocusButton(int id) override { focused = id; }
    void End(int r) override { result = r; }

    // The player picks an item of a list.
    void Choose(int id, const std::string& text) {
        List& l = lists[id];
        for (size_t i = 0; i < l.items.size(); ++i)
            if (l.items[i] == text) l.selected = static_cast<int>(i);
        // The handler is told even if no item matched and the selection stayed as it was. It is
        // set by Run, so Choose and Press belong in the script or after it.
        handler->OnSelectionChanged(*this, id);
    }
    void Press(int id) { handler->OnButton(*this, id); }

    bool creatable = true;
    std::function<void(FakeDialog&)> script;
    Platform::OptionsDialogLayout layout;
    Handler* handler = nullptr;
    std::map<int, List> lists;
    int focused = 0;
    int result = -1;
};

} // namespace GraphicsFakes
