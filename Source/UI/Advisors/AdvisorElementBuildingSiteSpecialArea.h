#pragma once
#include <cstdint>
#include "UI/Advisors/AdvisorElement.h"

namespace Build {

class AdvisorBuildingSite;
class SpecialArea;
class SpecialAreaCatalog;

// A kind of special area in the building-site advisor (stock, ballast,
// erasor): its picture and description, and the button (or selecting it while
// the window is folded) that enters the special-area mode with its kind.
class AdvisorElementBuildingSiteSpecialArea : public AdvisorElement {
public:
    static constexpr const char* DetailsLayout = "buildingSiteLayouts/SpecialAreaDetails";

    // The catalogue, which holds the definition, outlives the element.
    AdvisorElementBuildingSiteSpecialArea(const SpecialArea& definition, int32_t type,
                                          const SpecialAreaCatalog& catalog, class AdvisorBuildingSite* advisor);

    int32_t GetSpecialAreaType() const { return m_type; }
    // Asks for the special-area mode with the kind whose text suffix is the name, then folds the window.
    void Activate();

    bool IsRetractable() const override { return IsAvailable(); }
    void OnRetractChanged(bool retracted, int notify) override;
    bool OnSelected(const CEGUI::EventArgs& args) override;
    void Serialize(Tarnwick::Serializer& serializer) override;

private:
    bool OnTraceClicked(const CEGUI::EventArgs& args);

    class AdvisorBuildingSite* m_siteAdvisor;
    const SpecialAreaCatalog* m_catalog;
    int32_t m_type;
    // The kind the last request carried.
    int32_t m_requested = 0;
    // While the window folds after a request.
    bool m_activating = false;
};

} // namespace Build
