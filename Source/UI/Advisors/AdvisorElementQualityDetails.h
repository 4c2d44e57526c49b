#pragma once
#include "UI/Advisors/AdvisorElement.h"

namespace Build {

// The project advisor's entry that shows, in its details' "_qualityInfo"
// tree, the project's full balance: the qualities, the money and the days left, and the total.
class AdvisorElementQualityDetails : public AdvisorElement {
public:
    static constexpr const char* TreeSuffix = "_qualityInfo";

    using AdvisorElement::AdvisorElement;

    // Fills the tree from the current project (empty without one); the title stays as it is.
    bool OnSelected(const CEGUI::EventArgs& args) override;
};

} // namespace Build
