/*
 * Keeps a registry of CEGUI windows by full name, beside CEGUI's own ownership of them. Creating a
 * widget or loading a layout fills the registry, lookups read it before they scan the window
 * manager, and destroying a window takes its whole subtree out of it. Loaded layouts are tracked
 * from key to root name and back, so that a repeated load finds its old tree and a destroyed root
 * makes its layout loadable again. Destroying a single window only raises a flag, and the next
 * frame start empties CEGUI's dead pool.
 */
#include "Graphics/GUIWidgetHandler.h"
#include <CEGUI/Exceptions.h>
#include <CEGUI/GUIContext.h>
#include <CEGUI/System.h>
#include <CEGUI/WindowManager.h>
#include <CEGUI/widgets/Tooltip.h>
#include <algorithm>
#include <fstream>
#include <iterator>
#include <memory>
#include <set>
#include <vector>
#include "Graphics/Engine.h"
#include "Text/LocalizedWidgetManager.h"
#include "Tools/Error.h"
#include "Tools/Stream.h"

namespace Tarnwick {

namespace {
const std::string InterfaceFolder = "Data/Interface/";

// Visits a window before its children. The callback may rename windows but must not add or remove
// children, as they are walked by index.
template <class F>
void ForEachInTree(CEGUI::Window* window, F&& f) {
    f(window);
    for (size_t i = 0; i < window->getChildCount(); ++i) ForEachInTree(window->getChildAtIdx(i), f);
}
} // namespace

GUIWidgetHandler& GUIWidgetHandler::GetInstance() {
    static std::unique_ptr<GUIWidgetHandler> instance(new GUIWidgetHandler());
    return *instance;
}

GUIWidgetHandler::GUIWidgetHandler() {
    // The scoped connection is cut when the handler dies, so the captured pointer is not called
    // afterwards.
    m_frameStarted = Graphics::Engine::GetInstance().FrameStartedSignal.connect(
        [this](const Ogre::FrameEvent&) { OnFrameStarted(); });
}

GUIWidgetHandler::~GUIWidgetHandler() = default;

std::string GUIWidgetHandler::FullName(const CEGUI::Window* window) {
    // Auto windows chain upwards to the first ancestor that is not one: "__auto_text__" inside
    // "Shop" is registered as "Shop__auto_text__".
    if (window->isAutoWindow() && window->getParent()) return FullName(window->getParent()) + window->getName().c_str();
    return window->getName().c_str();
}

bool GUIWidgetHandler::HasWidget(const CEGUI::String& name) const { return m_names.count(name.c_str()) != 0; }

CEGUI::Window* GUIWidgetHandler::FindInWindowManager(const std::string& name) const {
    CEGUI::WindowManager& manager = CEGUI::WindowManager::getSingleton();
    CEGUI::Window* found = nullptr;
    for (CEGUI::WindowManager::WindowIterator it = manager.getIterator(); !it.isAtEnd(); ++it) {
        CEGUI::Window* window = *it;
        if (!manager.isAlive(window) || FullName(window) != name) continue;
        // The scan goes on after the first match, because CEGUI accepts equal names under
        // different parents and picking one of them would be arbitrary.
        if (found) throw TARNWICK_ERROR(Error, "The GUI widget name \"" + name + "\" is given to several windows");
        found = window;
    }
    return found;
}

CEGUI::Window* GUIWidgetHandler::GetWidget(const CEGUI::String& cname) {
    const std::string name = cname.c_str();
    auto cached = m_names.find(name);
    if (cached != m_names.end()) return cached->second;

    if (CEGUI::Window* window = FindInWindowManager(name)) {
        // Registered now, so that the next lookup of this name needs no scan.
        m_names[name] = window;
        return window;
    }

    // A short name: the prefixed names of the loaded layouts.
    CEGUI::Window* found = nullptr;
    std::set<std::string> prefixes;
    for (const auto& root : m_layoutRoots) {
        const std::string& key = root.second;
        const size_t layout = key.find(".layout");
        // The key is the path followed by the prefix, so the prefix starts after the 7 characters
        // of ".layout": "Data/Interface/Shop.layoutLeft_" gives "Left_".
        const std::string prefix = layout == std::string::npos ? std::string() : key.substr(layout + 7);
        auto prefixed = m_names.find(prefix + name);
        if (prefixed == m_names.end()) continue;
        // Layouts sharing a prefix lead to the same registry entry, hence the same window, and
        // that is no ambiguity.
        if (found && prefixed->second != found) prefixes.insert(prefix);
        if (!found) {
            found = prefixed->second;
            prefixes.insert(prefix);
        }
    }
    // Taking the first of several would hand out a window of another layout.
    if (prefixes.size() > 1) {
        std::string list;
        for (const std::string& prefix : prefixes) list += (list.empty() ? "\"" : ", \"") + prefix + "\"";
        throw TARNWICK_ERROR(Error, "The GUI widget name \"" + name + "\" is ambiguous: layouts with the prefixes " +
                                        list + " all have it");
    }
    // Not registered under the short name: a layout loaded later may make that name ambiguous, and
    // a stored entry would hide it.
    if (found) return found;
    throw TARNWICK_ERROR(Error, "Unable to find the GUI widget named \"" + name + "\"");
}

void GUIWidgetHandler::Detach(CEGUI::Window* window) {
    if (CEGUI::Window* parent = window->getParent()) parent->removeChild(window);
}

CEGUI::Window* GUIWidgetHandler::CreateWidget(const CEGUI::String& type, const CEGUI::String& cname) {
    const std::string name = cname.c_str();
    CEGUI::Window* window;
    auto cached = m_names.find(name);
    if (cached == m_names.end()) {
        window = CEGUI::WindowManager::getSingleton().createWindow(type, cname);
        m_names[name] = window;
    } else {
        // The name alone decides on reuse; the requested type plays no part for a window already
        // registered.
        window = cached->second;
        if (m_reuseCallback) m_reuseCallback(window);
    }
    LocalizedWidgetManager::GetInstance().LocalizeWindow(window, "");
    // A reused window may still hang where it was last used, and the caller expects to place it
    // afresh.
    Detach(window);
    return window;
}

void GUIWidgetHandler::Remember(CEGUI::Window* root) {
    ForEachInTree(root, [this](CEGUI::Window* window) { m_names[FullName(window)] = window; });
}

CEGUI::Window* GUIWidgetHandler::LoadLayout(const std::string& file, const std::string& prefix,
                                            const CEGUI::String& group, PropertyCallback* callback, void* userData) {
    // "Shop.layout" and "Data/Interface/Shop.layout" both become the longer form, so they share
    // one key and one tree.
    const std::string path =
        file.compare(0, InterfaceFolder.size(), InterfaceFolder) == 0 ? file : InterfaceFolder + file;
    const std::string key = path + prefix;
    const bool loadedNow = m_loadedLayouts.count(key) == 0;
    if (loadedNow) {
        CEGUI::Window* root = nullptr;
        if (path.find('/', InterfaceFolder.size()) != std::string::npos) {
            // A layout in a folder below the interface's: the resource groups
            // know their folders' files by plain names only.
            std::ifstream in(Stream::FindFile(path), std::ios::binary);
            if (!in) throw TARNWICK_ERROR(Error, "Unable to read the layout " + path);
            const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
            root = CEGUI::WindowManager::getSingleton().loadLayoutFromString(text, callback, userData);
        } else {
            root = CEGUI::WindowManager::getSingleton().loadLayoutFromFile(file, group, callback, userData);
        }
        // The layout's own names get the prefix; auto windows keep theirs, CEGUI finds them by them.
        if (!prefix.empty())
            ForEachInTree(root, [&prefix](CEGUI::Window* window) {
                // The full name of an auto window begins with its parent's, so renaming the parent
                // is enough to carry the prefix into the registry.
                if (!window->isAutoWindow()) window->setName(prefix + window->getName().c_str());
            });
        // Names are unique across layouts, as they were when CEGUI kept them.
        std::string taken;
        // This set catches equal names inside the new layout, the registry catches names taken by
        // earlier windows. The check runs after the prefixing, as the prefixed names are the ones
        // registered.
        std::set<std::string> seen;
        ForEachInTree(root, [&](CEGUI::Window* window) {
            const std::string name = FullName(window);
            auto cached = m_names.find(name);
            const bool clash = !seen.insert(name).second || (cached != m_names.end() && cached->second != window);
            if (clash && taken.empty()) taken = name;
        });
        if (!taken.empty()) {
            // Nothing of this tree has been registered yet, so it can be destroyed without calling
            // Forget.
            CEGUI::WindowManager::getSingleton().destroyWindow(root);
            m_cleanupRequested = true;
            throw CEGUI::AlreadyExistsException("GUIWidgetHandler::LoadLayout - The layout " + path +
                                                " holds a window named '" + taken +
                                                "', the name of a window loaded before");
        }
        m_loadedLayouts[key] = FullName(root);
        m_layoutRoots[FullName(root)] = key;
        Remember(root);
    }

    // A root whose name a later layout's root took is not found again.
    const std::string& rootName = m_loadedLayouts.find(key)->second;
    const auto owner = m_layoutRoots.find(rootName);
    const auto cached = m_names.find(rootName);
    if (owner == m_layoutRoots.end() || owner->second != key || cached == m_names.end()) return nullptr;
    CEGUI::Window* root = cached->second;

    Detach(root);
    LocalizedWidgetManager& localizer = LocalizedWidgetManager::GetInstance();
    // A reused tree may carry changes from its last use, so it goes back to the file's properties
    // before it is localised. A tree just loaded has them already.
    if (!loadedNow) {
        if (m_reuseCallback) m_reuseCallback(root);
        localizer.RestoreLayoutProperties(path, root, prefix, false);
    }
    localizer.LocalizeWindow(root, prefix);
    return root;
}

// Unregisters a window with its subtree. If a layout root is among them, its key goes too, so the
// next LoadLayout reads the file again instead of looking for a dead tree.
void GUIWidgetHandler::Forget(CEGUI::Window* window) {
    const std::string name = FullName(window);
    auto cached = m_names.find(name);
    // The name may meanwhile stand for another window, whose entry has to stay.
    if (cached != m_names.end() && cached->second == window) m_names.erase(cached);
    auto root = m_layoutRoots.find(name);
    if (root != m_layoutRoots.end()) {
        m_loadedLayouts.erase(root->second);
        m_layoutRoots.erase(root);
    }
    for (size_t i = 0; i < window->getChildCount(); ++i) Forget(window->getChildAtIdx(i));
}

void GUIWidgetHandler::DestroyWidget(CEGUI::Window* window, bool keep) {
    // The tooltip would otherwise keep pointing at a window that is about to be detached or
    // destroyed.
    if (CEGUI::Tooltip* tooltip = window->getTooltip())
        if (tooltip->getTargetWindow() == window) tooltip->setTargetWindow(nullptr);
    if (keep) {
        // Modal state is given up while the window still hangs in its tree, so that input is not
        // left bound to a window no longer shown.
        if (window->getModalState()) window->setModalState(false);
        Detach(window);
        return;
    }
    // Must come before the destruction, as it reads names and children from the window.
    Forget(window);
    CEGUI::WindowManager::getSingleton().destroyWindow(window);
    m_cleanupRequested = true;
}

void GUIWidgetHandler::DestroyWidgetNamed(const CEGUI::String& cname, bool keep) {
    const std::string name = cname.c_str();
    auto cached = m_names.find(name);
    // The scan also finds windows that were made without the handler. Unlike GetWidget, this takes
    // full names only and does not try layout prefixes.
    CEGUI::Window* window = cached != m_names.end() ? cached->second : FindInWindowManager(name);
    if (!window)
        throw CEGUI::UnknownObjectException("WindowManager::getWindow - A Window object with the name '" + cname +
                                            "' does not exist within the system");
    DestroyWidget(window, keep);
}

void GUIWidgetHandler::ForgetAll() {
    m_names.clear();
    m_loadedLayouts.clear();
    m_layoutRoots.clear();
    m_cleanupRequested = false;
}

void GUIWidgetHandler::DestroyAllWindows() {
    ForgetAll();
    CEGUI::System::getSingleton().getDefaultGUIContext().setRootWindow(nullptr);
    CEGUI::WindowManager& windows = CEGUI::WindowManager::getSingleton();
    // Roots are gathered first, because destroying windows while iterating would change the
    // collection under the iterator. Children are left out, as they go with their root.
    std::vector<CEGUI::Window*> roots;
    for (auto window = windows.getIterator(); !window.isAtEnd(); ++window)
        if (!window.getCurrentValue()->getParent()) roots.push_back(window.getCurrentValue());
    for (CEGUI::Window* root : roots) {
        windows.destroyWindow(root);
        // Destroying only moves a tree to the dead pool; emptying the pool in each round makes the
        // deletions follow the order of the list.
        windows.cleanDeadPool();
    }
}

void GUIWidgetHandler::OnFrameStarted() {
    if (!m_cleanupRequested) return;
    // Cleared before the cleanup, so that a window destroyed during it can ask for another one at
    // the next frame.
    m_cleanupRequested = false;
    CEGUI::WindowManager::getSingleton().cleanDeadPool();
}

} // namespace Tarnwick
