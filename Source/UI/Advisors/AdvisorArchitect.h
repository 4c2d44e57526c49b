#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>
#include <boost/signals2/connection.hpp>
#include "UI/Advisors/Advisor.h"

namespace Build {

class Architect;
class Option;

// The architect advisor: the design desk. Its tree's trace leaves start the
// foundation and sector tracing modes and follow the site's milestones; its
// elements (foundation, structure, exterior) show the build choices of their
// choice sets as rows of drop-downs that it lends them from a pool.
class AdvisorArchitect : public Advisor {
public:
    static constexpr const char* ButtonName = "ArchitectButton";
    static constexpr const char* WindowName = "ArchitectWindow";
    static constexpr const char* TreeFile = "Interface/treeCriterionsArchitect.xml";
    static constexpr const char* DetailsLayout = "architectLayouts/defaultDetails";
    static constexpr const char* Tracables = "_tracables";
    static constexpr const char* TraceFoundation = "_tracable_foundation";
    static constexpr const char* TraceSectors = "_tracable_sectors";
    static constexpr const char* Landscaping = "_landscaping";
    static constexpr const char* BuildChoicesLayout = "_buildChoicesLayout";
    static constexpr const char* BuildChoicesFrame = "_buildChoicesFrame";
    // A drop-down's button: the list arrow, or the padlock of a locked choice.
    static constexpr const char* LockImageset = "Advisors";
    static constexpr const char* UnlockedImage = "ArrowList";
    static constexpr const char* LockImage = "SymbolLock";
    // Rows made when the tree is read.
    static constexpr size_t FirstRows = 10;

    AdvisorArchitect();
    ~AdvisorArchitect() override;

    void HandleMessage(const Tarnwick::Message& message) override;
    bool IsInterestedIn(unsigned id) const override;
    // The site's guidance ends on the foundation's node, then the sectors'.
    bool ShowsGuidance() const override { return true; }
    void Refresh() override;
    void Serialize(Tarnwick::Serializer& serializer) override;
    void SelectElement(bool showDetails, AdvisorElement* element) override;
    void OnPanelToggled() override;
    void OnLeave() override {}
    void Initialize() override;
    void ReadCriteriaTree(const std::string& fileName) override;
    void OnNodeMessage(const std::string& message) override;
    void SerializeElements(Tarnwick::Serializer& serializer) override;

    // ---- for the elements
    void AddBuildChoiceRow(const Option& option, bool locked);
    // A window of an element's own (a sheathing row's title or container) joins the rows.
    void AddToBuildChoicesLayout(CEGUI::Window* window);
    // A padlock and the lock's tooltip on a locked drop-down's button, else the list arrow.
    void SetLockSymbol(CEGUI::Window* button, bool locked);
    void ClearBuildChoiceRows();
    void EnableTreeNodes(CEGUI::Window* node);
    // The scouring mode with the foundation's type and depth; nothing without an architect.
    void PostFoundationTrace() const;
    void SetCurrentChoiceSet(int32_t set) { m_currentSet = set; }
    Architect* GetArchitect() const { return m_architect; }
    size_t GetRowCount() const { return m_rows.size(); }
    // The work runs at the next frame: a button's click must not change the
    // selection that holds the click's own connection while it runs.
    void AtNextFrame(std::function<void()> work);

private:
    struct BuildChoiceRow {
        CEGUI::Window* label = nullptr;
        CEGUI::Window* values = nullptr;
        int32_t option = -1;
        bool attached = false;
    };

    void UpdateTraceNodes(bool levelStart, bool foundationTraced, bool workDone);
    BuildChoiceRow& CreateBuildChoiceRow();
    void FillBuildChoiceRow(BuildChoiceRow& row, const Option& option, bool locked);
    // Two grid cells of a row's height for each pair of windows the layout holds.
    void FitBuildChoicesLayout(CEGUI::Window* layout);
    bool OnTraceNodeSelected(const CEGUI::EventArgs& args);
    bool OnBuildChoiceChanged(const CEGUI::EventArgs& args);
    void MuteDeselect(const char* suffix);

    Architect* m_architect;
    int32_t m_currentSet = 0;
    std::vector<std::unique_ptr<BuildChoiceRow>> m_rows;
    uint8_t m_reservedA = 0;
    uint8_t m_reservedB = 1;
    int16_t m_reservedValue = 0;
    std::string m_reservedText;
    std::vector<std::function<void()>> m_nextFrameWork;
    boost::signals2::scoped_connection m_nextFrame;
};

} // namespace Build
