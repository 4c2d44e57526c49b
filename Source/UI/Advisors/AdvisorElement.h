#pragma once
#include <CEGUI/Event.h>
#include <CEGUI/EventArgs.h>
#include <CEGUI/String.h>
#include <map>
#include <string>
#include <vector>
#include <boost/signals2/connection.hpp>

namespace CEGUI {
class Window;
}

namespace Tarnwick {
class Serializer;
}

namespace Build {

class Advisor;

// One entry of an advisor's element list: its button in the list (made on
// first use), its highlight frame, its details layout, title and image, and
// the criteria (whole-match regular expressions by key) that decide under
// which tree nodes it is listed and which highlight requests concern it.
// The advisor owns its elements; an element gives its windows back to the
// widget handler, kept for reuse, when it goes.
class AdvisorElement {
public:
    using Criteria = std::map<std::string, std::string>;
    static constexpr const char* HighlightLayout = "standardLayouts/globalmarkeeElement.layout";
    static constexpr const char* UnavailableImage = "ListSymbolNo";
    static constexpr const char* ListImageset = "Lists";
    // The copy's title until the player names it.
    static constexpr const char* CopyTitle = "UnnamedElementCopy";

    AdvisorElement(const std::string& name, const std::string& imageName, const std::string& detailsLayout,
                   Advisor* advisor);
    // A duplicate under the name "<name>_clone_<n>", n counting every copy made in the program.
    AdvisorElement(const AdvisorElement& other);
    AdvisorElement& operator=(const AdvisorElement&) = delete;
    virtual ~AdvisorElement();

    // Mode 0: every given criterion matches its own key's pattern; 1: some
    // given value matches some pattern; 2: the element's own mode.
    virtual bool Matches(const Criteria& given, int mode) const;
    virtual CEGUI::Window* GetWindow();
    virtual void OnDeselected() {}
    virtual void Serialize(Tarnwick::Serializer& serializer);
    virtual bool KeepsShowcase() const { return false; }
    virtual bool IsRetractable() const { return false; }
    virtual void OnRetractChanged(bool retracted, int notify) { (void)retracted, (void)notify; }
    virtual bool IsAvailable() const { return m_available; }
    virtual CEGUI::Window* CreateWindow();
    virtual bool OnSelected(const CEGUI::EventArgs& args);
    virtual bool IsTitleEditable() const { return false; }
    virtual bool IsWindowBuilt() const { return m_windowBuilt; }
    virtual int GetMatchMode() const { return 0; }

    const std::string& GetName() const { return m_name; }
    const std::string& GetDetailsLayout() const { return m_detailsLayout; }
    const std::string& GetImageName() const { return m_imageName; }
    // The icon the list shows from now on; the button's image list is the caller's.
    void SetImageName(const std::string& name) { m_imageName = name; }
    const CEGUI::String& GetTitle() const { return m_title; }
    void SetTitle(const CEGUI::String& title);
    const Criteria& GetCriteria() const { return m_criteria; }
    void SetCriterion(const std::string& key, const std::string& value) { m_criteria[key] = value; }
    void SetCriteria(const Criteria& criteria);
    void SetHighlightFrame(bool on);
    bool IsHighlighted() const;
    void SetAvailable(bool available);
    Advisor* GetAdvisor() const { return m_advisor; }
    // Null until built.
    CEGUI::Window* GetBuiltWindow() const { return m_window; }
    void AddConnection(const CEGUI::Event::Connection& connection) { m_connections.push_back(connection); }
    void DisconnectAll();
    bool OnSelectStateChanged(const CEGUI::EventArgs& args);

protected:
    // Before the button is built: the button's widget is named after the element.
    void SetName(const std::string& name) { m_name = name; }

private:
    void LoadHighlightFrame();
    void BuildWindow();
    void RefreshAvailability();
    void AddListImage(const std::string& image);

    std::string m_name;
    std::string m_detailsLayout;
    CEGUI::String m_title;
    std::string m_imageName;
    Criteria m_criteria;
    Advisor* m_advisor;
    CEGUI::Window* m_highlightFrame = nullptr;
    std::vector<CEGUI::Event::Connection> m_connections;
    bool m_windowBuilt = false;
    bool m_available = true;
    CEGUI::Window* m_window = nullptr;
    // Until the save being read is complete; cut when the element goes first.
    boost::signals2::scoped_connection m_postLoad;
};

} // namespace Build
