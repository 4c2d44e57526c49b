#pragma once
#include <CEGUI/Event.h>

namespace CEGUI {
class Window;
}

namespace Build {

// The buttons that trace a stock area on the site (message 38 for the stock
// areas) and place a tower crane (message 40 for the demo's crane model). A
// stand-in until the interface's site and vehicle panels come.
class SiteToolButtons {
public:
    static constexpr const char* LayoutFile = "SiteToolButtons.layout";
    static constexpr const char* Prefix = "SiteToolButtons_";
    static constexpr const char* StockAreaButton = "StockArea";
    static constexpr const char* CraneButton = "Crane";
    // The crane model rented, and the name it is rented under.
    static constexpr const char* CraneModel = "Crane";

    explicit SiteToolButtons(CEGUI::Window* parent);
    ~SiteToolButtons();
    SiteToolButtons(const SiteToolButtons&) = delete;
    SiteToolButtons& operator=(const SiteToolButtons&) = delete;

private:
    CEGUI::Window* m_root = nullptr;
    CEGUI::Event::Connection m_stockConnection;
    CEGUI::Event::Connection m_craneConnection;
};

} // namespace Build
