#pragma once
#include <CEGUI/EventArgs.h>
#include <cstdint>
#include <functional>
#include <list>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>
#include "Graphics/GUIEventSubscriber.h"
#include "IReceiver.h"
#include "UI/Organization/IOrganizationColumn.h"

namespace CEGUI {
class Window;
class StaticLayout;
} // namespace CEGUI

namespace Tarnwick {
class Serializer;
}

namespace Build {

class AdvisorManager;
class BuildingSite;
class CrewManagement;
class HumanResource;
class PlayerProfile;
class VehiclePark;
class WorkerInfo;

// What the window and its columns reach of the game; unset parts do nothing.
struct OrganizationServices {
    HumanResource* workers = nullptr;
    CrewManagement* crews = nullptr;
    BuildingSite* site = nullptr;
    AdvisorManager* advisors = nullptr;
    // Whose points pay the advisors.
    PlayerProfile* profile = nullptr;
    VehiclePark* vehicles = nullptr;
    std::function<void()> pause;
    std::function<void()> resume;
    // The window's voice for an event name and the worker concerned (null for none).
    std::function<void(const std::string&, const WorkerInfo*)> voice;
    // The number of the current project in its campaign; -1 outside one.
    std::function<int32_t()> campaignPosition;
};

// The frame window in which the player organises the company: columns of
// item panels side by side (the fixed ones on the left, the others in a
// scrolling panel) in a stable order, joined for drag and drop by a fixed
// table of rules, the four columns of each crew made and dropped as crews
// come and go, a control bar that chooses what is shown. Open, the game is
// paused. Owns its columns, its control bar and its filter state; the
// columns' items are the item manager's, the widgets the widget handler's.
class OrganizationWindow : public Tarnwick::IReceiver, public Tarnwick::GUIEventSubscriber {
public:
    static constexpr const char* Layout = "OrganizationWindow.layout";

    using Services = OrganizationServices;

    // A drop rule joins a source kind's items to a target kind's column.
    struct DropRule {
        ColumnKind source;
        ColumnKind target;
        bool oneWay;
    };
    static const std::vector<DropRule>& DropRules();

    // The item types of the filters.
    enum ItemFilter : int32_t { Workers, Vehicles, Bonuses, Orders };

    // The filters the control bar sets, from which the visible columns follow.
    struct Filters {
        std::set<int32_t> hiddenTypes;
        std::map<uint8_t, bool> crewShown;
        bool catalog = false;
        bool advisors = false;
        bool career = false;
        bool allCrews = false;
    };

    class ControlBar;

    explicit OrganizationWindow(const std::string& prefix = std::string(), Services services = Services());
    ~OrganizationWindow() override;
    OrganizationWindow(const OrganizationWindow&) = delete;
    OrganizationWindow& operator=(const OrganizationWindow&) = delete;

    void HandleMessage(const Tarnwick::Message& message) override;
    float GetPriority(unsigned id) const override;
    bool IsInterestedIn(unsigned id) const override;
    virtual void Show();
    virtual void Hide();
    virtual void AddColumn(const std::shared_ptr<IOrganizationColumn>& column);
    virtual void RemoveColumn(const std::shared_ptr<IOrganizationColumn>& column);
    virtual void Serialize(Tarnwick::Serializer& serializer);

    void ShowPage(int32_t page);
    void ArrangeColumns();
    void SetColumnHeights();
    void ConnectDropTargets(IOrganizationColumn& column);
    static void SetScrollBarsOnTop(CEGUI::Window* pane, bool onTop);
    void AutoScrollDuringDrag(float mouseX);
    std::string GetVehicleItemName(uint8_t crew, const std::string& model, uint16_t vehicle) const;
    void ApplyFilters();
    int32_t ComputeSortKey(const IOrganizationColumn& column) const;

    bool IsVisible() const;
    CEGUI::Window* GetWindow() const { return m_root; }
    CEGUI::Window* GetColumnsPanel() const { return m_columnsPanel; }
    CEGUI::Window* GetColumnsPanelFrame() const { return m_columnsPanelFrame; }
    CEGUI::Window* GetFixedPanel() const { return m_fixedPanel; }
    const std::string& GetPrefix() const { return m_prefix; }
    const std::list<std::shared_ptr<IOrganizationColumn>>& GetColumns() const { return m_columns; }
    // The first column of a kind (for a crew-related kind, of that crew); null for none.
    IOrganizationColumn* FindColumn(ColumnKind kind, int crew = -1) const;
    IOrganizationColumn* FindColumn(const std::string& name) const;
    Filters& GetFilters() { return m_filters; }
    ControlBar& GetControlBar() const { return *m_controlBar; }
    // Every column forgets its items before the item manager reads a save.
    void ReleaseItems();
    const Services& GetServices() const { return m_services; }
    void SetServices(Services services) { m_services = std::move(services); }

private:
    bool OnSized(const CEGUI::EventArgs& args);
    bool OnCloseClicked(const CEGUI::EventArgs& args);
    // The closing told, and the game resumed when the window was shown.
    void Closed(bool wasVisible);
    void OnCrewCreated(uint8_t crew);
    void OnCrewDeleted(uint8_t crew);
    void InsertColumn(const std::shared_ptr<IOrganizationColumn>& column);
    static bool IsColumnRemovable(const IOrganizationColumn& column);
    void SerializeColumns(Tarnwick::Serializer& serializer);

    CEGUI::Window* m_root = nullptr;
    CEGUI::Window* m_columnsPanel = nullptr;
    CEGUI::Window* m_columnsPanelFrame = nullptr;
    CEGUI::Window* m_fixedPanel = nullptr;
    std::string m_prefix;
    Services m_services;
    std::unique_ptr<ControlBar> m_controlBar;
    std::list<std::shared_ptr<IOrganizationColumn>> m_columns;
    Filters m_filters;
};

} // namespace Build
