#pragma once
#include <cstdint>
#include <string>
#include "Mechanics/Logistics/Schedule/LogisticsSchedule.h"
#include "UI/Advisors/Advisor.h"

namespace CEGUI {
class ButtonEx;
}

namespace Build {

class AdvisorElementLogistics;
class Logistics;

// The logistics advisor: where the player orders materials and the removal
// of wastes. Its details show the delivery calendar, five weekdays by the
// four delivery hours, in which the player plans the selected material's
// deliveries (or the waste's removals) with the mouse; OK gives the edited
// plan to the level's logistics manager, which runs it every week, Cancel
// takes the manager's plan back. The game pauses while its window is open.
// Owns the edited plan and the calendar's windows.
class AdvisorLogistics : public Advisor {
public:
    static constexpr const char* ButtonName = "LogisticsButton";
    static constexpr const char* WindowName = "LogisticsWindow";
    static constexpr const char* TreeFile = "Interface/treeCriterionsLogistics.xml";
    static constexpr const char* DetailsLayout = "logisticsLayouts/defaultDetails";
    static constexpr const char* WasteLayout = "logisticsLayouts/wasteDetails";
    static constexpr const char* RecapLayout = "logisticsLayouts/recapDetails";
    static constexpr const char* CalendarLayout = "logisticsLayouts/calendar.layout";
    static constexpr const char* CancelLayout = "logisticsLayouts/cancelButton.layout";
    static constexpr const char* Imageset = "Advisors";
    static constexpr uint32_t UniqueTextColour = 0xFFCFEBE0;
    // The tutorial's hint that the player ordered something.
    static constexpr int32_t OrderedTutorialText = 2291;

    AdvisorLogistics();
    ~AdvisorLogistics() override;

    void Initialize() override;
    bool PausesGameWhenOpen() const override { return true; }
    void HandleMessage(const Tarnwick::Message& message) override;
    bool IsInterestedIn(unsigned id) const override;
    void SetDetailsLayout(const std::string& name) override;
    void ReadCriteriaTree(const std::string& fileName) override;
    void FillElementList(const Criteria& criteria) override;
    void Serialize(Tarnwick::Serializer& serializer) override;
    void SerializeElements(Tarnwick::Serializer& serializer) override;
    // Adds the element with its material's criteria; a waste's category is the wastes'.
    void AddMaterialElement(AdvisorElementLogistics* element, int32_t materialType);

    // The level's manager; null where no level runs.
    Logistics* GetLogistics() const { return m_logistics; }
    LogisticsSchedule& GetEditedSchedule() { return m_schedule; }
    bool IsModified() const { return m_modified; }
    void SetModified(bool modified);
    // The calendar edits this material from now on; all cells are drawn again.
    void SelectMaterial(int32_t type);
    void DeselectMaterial();
    int32_t GetCurrentMaterialType() const { return m_materialType; }
    LogisticsSchedule::Key GetCurrentCell() const { return m_currentCell; }
    void DrawCell(int32_t weekday, int32_t slot);
    void DrawAllCells();
    bool IsCellEditable(int32_t weekday, int32_t slot) const;
    CEGUI::ButtonEx* GetCell(int32_t weekday, int32_t slot) const;
    // The selected element when it is a material's or a waste's.
    AdvisorElementLogistics* GetSelectedCommandElement() const;

    // The handlers of the calendar and of the OK and Cancel buttons.
    bool OnCellClicked(const CEGUI::EventArgs& args);
    bool OnCellDoubleClicked(const CEGUI::EventArgs& args);
    bool OnCalendarDrop(const CEGUI::EventArgs& args);
    bool OnCellDropCancelled(const CEGUI::EventArgs& args);
    bool OnOkClicked(const CEGUI::EventArgs& args);
    bool OnCancelClicked(const CEGUI::EventArgs& args);

private:
    void BuildCalendar();
    // The cell of a calendar button from its place in the grid; false for another window.
    bool CellOf(const CEGUI::Window* window, LogisticsSchedule::Key& cell) const;
    void OnTimeChanged(int64_t seconds);
    void OnWorkOver();
    void EnableCommandNodes(bool enabled);

    Logistics* m_logistics = nullptr;
    CEGUI::Window* m_calendarRoot = nullptr;
    CEGUI::Window* m_calendar = nullptr;
    CEGUI::Window* m_cancelRoot = nullptr;
    LogisticsSchedule m_schedule;
    bool m_modified = false;
    LogisticsSchedule::Key m_currentCell{0, 0};
    std::string m_materialName;
    int32_t m_materialType;
};

} // namespace Build
