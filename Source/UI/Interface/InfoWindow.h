#pragma once
#include <CEGUI/Event.h>
#include <CEGUI/EventArgs.h>
#include <functional>
#include <map>
#include <memory>
#include <utility>
#include <vector>
#include "Construction/Geometry/GridPosition.h"
#include "IReceiver.h"
#include "UI/Interface/InfoNavigator.h"

namespace CEGUI {
class Window;
}

namespace Tarnwick {
class Serializer;
}

namespace Build {

class CrewManagement;

// The HUD window that tells about one thing of the site in two panels: a
// crew and one of its members, a floor and one of its sectors, or the
// building and one of the site's facilities, each kind with its pair of page
// navigators (owned). It follows the crew selection and the crews' changes;
// its widgets belong to the in-game sheet.
class InfoWindow : public Tarnwick::IReceiver {
public:
    enum Kind : int32_t { Crews, Floors, Building, None };
    static constexpr const char* WindowName = "MainInfoWindow";
    // The title text of each kind.
    static const char* const Titles[];

    // The crews' changes are read from the crews given (none: they are ignored).
    explicit InfoWindow(CrewManagement* crews = nullptr);
    ~InfoWindow() override;
    InfoWindow(const InfoWindow&) = delete;
    InfoWindow& operator=(const InfoWindow&) = delete;

    void Init();
    int32_t ShowKind(int32_t kind);
    // Kinds 1 and 2 only: the block's floor and the position of the secondary page.
    void ShowAt(const GridPosition& block, int32_t secondary, int32_t kind);
    // No marks: visibility, then the kind and the two positions of the last save.
    void Serialize(Tarnwick::Serializer& serializer);

    // Told before a page button moves a navigator (the game leaves the sector mode).
    void SetPageStarted(std::function<void()> started) { m_pageStarted = std::move(started); }
    int32_t GetKind() const { return m_kind; }
    InfoNavigator* GetMain(int32_t kind) const;
    InfoNavigator* GetSecondary(int32_t kind) const;
    bool IsShown() const;

    bool IsInterestedIn(unsigned id) const override;
    void HandleMessage(const Tarnwick::Message& message) override;

private:
    void UpdatePageButtons(bool main);
    bool OnClose(const CEGUI::EventArgs& args);
    bool OnPage(bool main, bool next);
    bool OnHidden(const CEGUI::EventArgs& args);

    CEGUI::Window* m_window = nullptr;
    CEGUI::Window* m_close = nullptr;
    CEGUI::Window* m_nextMain = nullptr;
    CEGUI::Window* m_previousMain = nullptr;
    CEGUI::Window* m_nextSecondary = nullptr;
    CEGUI::Window* m_previousSecondary = nullptr;
    CEGUI::Window* m_mainContainer = nullptr;
    CEGUI::Window* m_secondaryContainer = nullptr;
    int32_t m_savedKind = 0;
    uint16_t m_savedMain = 0;
    uint16_t m_savedSecondary = 0;
    std::vector<CEGUI::Event::Connection> m_connections;
    int32_t m_kind = None;
    std::map<int32_t, std::pair<std::unique_ptr<InfoNavigator>, std::unique_ptr<InfoNavigator>>> m_navigators;
    CrewManagement* m_crews;
    std::function<void()> m_pageStarted;
};

} // namespace Build
