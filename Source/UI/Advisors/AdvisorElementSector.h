#pragma once
#include <string>
#include <boost/signals2/connection.hpp>
#include "UI/Advisors/AdvisorElementArchitect.h"

namespace Build {

class ISectorInfo;

// A sector type of the project in the architect advisor: its build choices
// (the choice set named like it) and the button that starts tracing sectors
// of this type. Refers to the project's type; does not own it.
class AdvisorElementSector : public AdvisorElementArchitect {
public:
    static constexpr const char* DetailsLayout = "architectLayouts/SectorDetails";

    AdvisorElementSector(ISectorInfo* type, const CEGUI::String& title, const std::string& imageName,
                         class AdvisorArchitect* advisor);

    ISectorInfo* GetSectorType() const { return m_type; }
    bool IsRetractable() const override { return true; }
    // Retracted with a notice while selected: tracing starts again.
    void OnRetractChanged(bool retracted, int notify) override;
    bool OnSelected(const CEGUI::EventArgs& args) override;
    // The sector mode with this type; the window folds and the panel closes.
    bool StartSectorTrace(const CEGUI::EventArgs& args);

private:
    void Trace();

    ISectorInfo* m_type;
    // Until the frame after the click that traces.
    boost::signals2::scoped_connection m_closing;
};

} // namespace Build
