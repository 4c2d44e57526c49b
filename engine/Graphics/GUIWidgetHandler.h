#pragma once
#include <CEGUI/WindowManager.h>
#include <boost/signals2/connection.hpp>
#include <map>
#include <string>
#include <unordered_map>
#include <vector>

namespace Tarnwick {

// The only way the program creates, finds and destroys CEGUI windows. CEGUI
// 0.8 names windows among their siblings only and loads layouts without a
// prefix, so the handler keeps the registry of windows by full name and
// prefixes the windows of a layout itself. An auto window's full name is its
// parent's followed by its own, as CEGUI used to name them.
class GUIWidgetHandler {
public:
    // Told when a kept window or layout is handed out again.
    using ReuseCallback = void (*)(CEGUI::Window* window);
    using PropertyCallback = CEGUI::WindowManager::PropertyCallback;

    static GUIWidgetHandler& GetInstance();

    // A window by full name, or by its name without its layout's prefix; never null.
    CEGUI::Window* GetWidget(const CEGUI::String& name);
    bool HasWidget(const CEGUI::String& name) const;
    // A window of the type, or the one of that name made before; detached and localised.
    CEGUI::Window* CreateWidget(const CEGUI::String& type, const CEGUI::String& name);
    // Loads a layout once per file and prefix; later calls hand out the same tree,
    // reset to the file's properties. Null when the tree cannot be found again.
    CEGUI::Window* LoadLayout(const std::string& file, const std::string& prefix, const CEGUI::String& group = "",
                              PropertyCallback* callback = nullptr, void* userData = nullptr);
    // keep: detached and kept for reuse; otherwise forgotten and destroyed.
    void DestroyWidget(CEGUI::Window* window, bool keep);
    void DestroyWidgetNamed(const CEGUI::String& name, bool keep);

    // The GUI system is about to go, and every window with it: nothing it
    // holds is handed out again, and a later system loads its layouts afresh.
    void ForgetAll();
    // ForgetAll, then every window goes, kept ones too, tree by tree from the
    // oldest: each deleted window leaves one global CEGUI event that looks
    // for it from its oldest subscriber on, so CEGUI's own newest-first
    // tear-down takes minutes once the kept item panels number thousands.
    void DestroyAllWindows();

    void SetReuseCallback(ReuseCallback callback) { m_reuseCallback = callback; }
    // Frees the windows destroyed since the last frame; runs at every frame start.
    void OnFrameStarted();
    bool IsDeadPoolCleanupRequested() const { return m_cleanupRequested; }

    // The name a window is registered under.
    static std::string FullName(const CEGUI::Window* window);

    GUIWidgetHandler(const GUIWidgetHandler&) = delete;
    GUIWidgetHandler& operator=(const GUIWidgetHandler&) = delete;
    ~GUIWidgetHandler();

private:
    GUIWidgetHandler();

    void Remember(CEGUI::Window* window);
    void Forget(CEGUI::Window* window);
    // The live CEGUI window of that full name, or null.
    CEGUI::Window* FindInWindowManager(const std::string& name) const;
    static void Detach(CEGUI::Window* window);

    boost::signals2::scoped_connection m_frameStarted;
    bool m_cleanupRequested = false;
    ReuseCallback m_reuseCallback = nullptr;
    // Hashed: item panels look their widgets up by long names sharing long prefixes.
    std::unordered_map<std::string, CEGUI::Window*> m_names;
    // Both ways, hashed one way: an item's layout is looked up at each of its
    // loads, and every item panel loaded is a layout of its own.
    std::unordered_map<std::string, std::string> m_loadedLayouts; // layout path followed by the prefix -> root's name
    std::map<std::string, std::string> m_layoutRoots;             // root's name -> layout key
};

} // namespace Tarnwick
