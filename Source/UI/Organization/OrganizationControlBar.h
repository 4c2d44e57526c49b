#pragma once
#include <CEGUI/EventArgs.h>
#include <cstdint>
#include <map>
#include "Graphics/GUIEventSubscriber.h"
#include "IReceiver.h"
#include "UI/Organization/OrganizationWindow.h"

namespace CEGUI {
class RadioButtonEx;
class Window;
} // namespace CEGUI

namespace Build {

// The strip of toggle buttons at the top of the organisation window: the
// catalogues, the advisors, the careers, all crews, one button per crew, and
// the item-type filters of the crew columns. Sets the window's filters and
// has it apply them. Owns its crew buttons' connections; its widgets belong
// to the widget handler.
class OrganizationWindow::ControlBar : public Tarnwick::IReceiver, public Tarnwick::GUIEventSubscriber {
public:
    static constexpr const char* Prefix = "OrganizationWindow_";
    static constexpr const char* CrewButtonPrefix = "OrganizationWindow::ControlBar_CrewButton_";
    static constexpr int CatalogGroup = 200, AdvisorsGroup = 201, CareerGroup = 202, CrewsGroup = 203;
    static constexpr int WorkerFilterGroup = 204, CrewButtonGroup = 208;

    explicit ControlBar(OrganizationWindow& window);
    ~ControlBar() override;

    void HandleMessage(const Tarnwick::Message& message) override;
    float GetPriority(unsigned id) const override;
    bool IsInterestedIn(unsigned id) const override;

    void ResizePanels();
    void UpdateFilterButtons();
    void AddCrewButton(uint8_t crew);
    void RemoveCrewButton(uint8_t crew);
    void PlaceCrewButtons();
    void SetAllCrewButtons(bool selected, bool fire);
    void Serialize(Tarnwick::Serializer& serializer);
    void ShowPage(int32_t page);
    // After a load: the buttons from the filters, their handlers run.
    void RestoreButtons();

    // The clicks, as their buttons' events call them.
    void ClickCatalog(bool left = true);
    void ClickFilter(int32_t type, bool ctrl, bool left = true);
    void ClickDataButton(CEGUI::RadioButtonEx* button, bool ctrl, bool left = true);
    void ClickCrewButton(uint8_t crew, bool ctrl, bool left = true);

    CEGUI::Window* GetPanel() const { return m_panel; }
    CEGUI::RadioButtonEx* GetCatalogButton() const { return m_catalog; }
    CEGUI::RadioButtonEx* GetFilterButton(int32_t type) const { return m_filters[type]; }
    CEGUI::RadioButtonEx* GetAdvisorsButton() const { return m_advisors; }
    CEGUI::RadioButtonEx* GetCareerButton() const { return m_career; }
    CEGUI::RadioButtonEx* GetCrewsButton() const { return m_crews; }
    CEGUI::RadioButtonEx* GetCrewButton(uint8_t crew) const;
    const std::map<uint8_t, CEGUI::RadioButtonEx*>& GetCrewButtons() const { return m_crewButtons; }
    CEGUI::Window* GetInfoText() const { return m_info; }

private:
    bool OnCatalogClicked(const CEGUI::EventArgs& args);
    bool OnFilterClicked(const CEGUI::EventArgs& args);
    bool OnDataButtonClicked(const CEGUI::EventArgs& args);
    bool OnCrewButtonClicked(const CEGUI::EventArgs& args);
    void SetInfo(const char* textId);
    void Finish();
    // Selects a button and runs its handler as a plain left click.
    void Click(CEGUI::RadioButtonEx* button);

    OrganizationWindow& m_window;
    std::map<uint8_t, CEGUI::RadioButtonEx*> m_crewButtons;
    CEGUI::Window* m_panel = nullptr;
    CEGUI::RadioButtonEx* m_catalog = nullptr;
    CEGUI::Window* m_filterPanel = nullptr;
    CEGUI::RadioButtonEx* m_filters[4] = {};
    CEGUI::Window* m_dataPanel = nullptr;
    CEGUI::RadioButtonEx* m_advisors = nullptr;
    CEGUI::RadioButtonEx* m_career = nullptr;
    CEGUI::RadioButtonEx* m_crews = nullptr;
    CEGUI::Window* m_crewPanel = nullptr;
    CEGUI::Window* m_info = nullptr;
};

} // namespace Build
