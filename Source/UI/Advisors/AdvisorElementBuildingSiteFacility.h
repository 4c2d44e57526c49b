#pragma once
#include <cstdint>
#include <string>
#include "IReceiver.h"
#include "UI/Advisors/AdvisorElement.h"

namespace Build {

class AdvisorBuildingSite;

// A facility type the building-site advisor offers to buy: its details show
// what it costs and gives in facility credits, and its button (or selecting it
// while the window is folded) enters the facility placement with its type. It
// is on offer while the site's free credits cover it.
class AdvisorElementBuildingSiteFacility : public AdvisorElement, public Tarnwick::IReceiver {
public:
    static constexpr const char* DetailsLayout = "buildingSiteLayouts/FacilityDetails";
    static constexpr const char* WorkDetailsLayout = "buildingSiteLayouts/workFacilityDetails";
    // The text colours of a credit line the free credits do not cover, and of any other.
    static constexpr uint32_t ShortColour = 0xFFEB623E;
    static constexpr uint32_t PlainColour = 0xFFFFF594;

    // The category is that of the facility catalogue (0 to 3); its word becomes the "category" criterion.
    AdvisorElementBuildingSiteFacility(const std::string& name, const std::string& imageName,
                                       const std::string& typeName, int32_t category,
                                       class AdvisorBuildingSite* advisor);
    ~AdvisorElementBuildingSiteFacility() override;

    // The "category" criterion of a catalogue category; empty for none.
    static const char* CategoryCriterion(int32_t category);

    int32_t GetCategory() const { return m_category; }
    int32_t GetFacilityType() const { return m_type; }
    const std::string& GetFacilityTypeName() const { return m_typeName; }
    // The site's free credits cover the type's cost; true without a site, false for a type the file does not place.
    bool IsAffordable() const;
    // Hides (a water pump: folds) the window unless folded, then asks for the placement.
    virtual void Activate();

    void OnDeselected() override;
    bool IsRetractable() const override { return IsAvailable(); }
    void OnRetractChanged(bool retracted, int notify) override;
    bool OnSelected(const CEGUI::EventArgs& args) override;

    void HandleMessage(const Tarnwick::Message& message) override;
    bool IsInterestedIn(unsigned id) const override;

protected:
    class AdvisorBuildingSite& GetSiteAdvisor() const {
        return *m_siteAdvisor;
    }
    // The title, then the placing button.
    void ShowCommonDetails(const CEGUI::EventArgs& args);

private:
    bool OnTraceClicked(const CEGUI::EventArgs& args);

    class AdvisorBuildingSite* m_siteAdvisor;
    std::string m_typeName;
    int32_t m_type;
    int32_t m_category;
};

} // namespace Build
