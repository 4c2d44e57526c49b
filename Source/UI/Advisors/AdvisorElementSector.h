#pragma once
#include <string>
#include <vector>
#include <boost/signals2/connection.hpp>
#include "UI/Advisors/AdvisorElementArchitect.h"

namespace Build {

class ISectorInfo;

// A sector type of the project in the architect advisor: its build choices
// and sheathings (the choice set named like it), the gauges of the qualities
// they give, the showcase of its finishings, and the buttons that trace
// sectors of the type and clone it. A clone is the player's own type: it can
// be renamed in the title and removed. Refers to the project's type; does
// not own it.
class AdvisorElementSector : public AdvisorElementArchitect {
public:
    static constexpr const char* DetailsLayout = "architectLayouts/SectorDetails";
    static constexpr const char* GaugeImageset = "Advisors";
    // The gauges, their labels' widgets and the labels' text ids: life quality, usage, then ecology.
    static constexpr const char* LifeGauge = "_quality_life_here";
    static constexpr const char* LifeText = "_quality_life_text";
    static constexpr const char* UsageGauge = "_quality_usage_here";
    static constexpr const char* UsageText = "_quality_usage_text";
    static constexpr const char* EcologyGauge = "_quality_ecology_here";
    static constexpr const char* EcologyText = "_quality_ecology_text";

    AdvisorElementSector(ISectorInfo* type, const CEGUI::String& title, const std::string& imageName,
                         class AdvisorArchitect* advisor);
    // The player's copy: a new type and choice set made from the source's.
    explicit AdvisorElementSector(const AdvisorElementSector& source);

    ISectorInfo* GetSectorType() const { return m_type; }
    bool IsClone() const { return m_clone; }
    bool IsTitleEditable() const override { return m_clone; }
    bool IsRemovable() const { return m_clone; }
    bool IsClonable() const;
    // Not retractable: selecting a type unfolds the window and shows its
    // details (a folded window would trace at once the type the list selects
    // by itself); its trace button traces.
    // Retracted with a notice while selected: tracing starts again.
    void OnRetractChanged(bool retracted, int notify) override;
    bool OnSelected(const CEGUI::EventArgs& args) override;
    void OnDeselected() override;
    void BuildChoiceRows() override;
    std::vector<ShowcasePiece> GetShowcasePieces() const override;
    std::string GetShowcaseCamera() const override { return "SECTOR_CAMERA"; }
    void Serialize(Tarnwick::Serializer& serializer) override;
    // The gauges of life quality, usage and the project's ecology factor.
    void ShowQualityGauges();
    // The sector mode with this type; the window folds and the panel closes.
    bool StartSectorTrace(const CEGUI::EventArgs& args);
    bool OnCloneClicked(const CEGUI::EventArgs& args);
    bool OnTitleEdited(const CEGUI::EventArgs& args);
    bool OnRemoveClicked(const CEGUI::EventArgs& args);

private:
    void Trace();
    void ComputeScores();
    void ShowGauge(const char* gauge, const char* label, const char* textId, int keyFactor);
    // The element's own title field, in its details; null when the layout has none.
    CEGUI::Window* TitleField() const;

    ISectorInfo* m_type;
    bool m_clone = false;
    // Until the frame after the click that traces.
    boost::signals2::scoped_connection m_closing;
};

} // namespace Build
