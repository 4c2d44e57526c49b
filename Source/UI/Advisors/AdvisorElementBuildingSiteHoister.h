#pragma once
#include <string>
#include "IReceiver.h"
#include "UI/Advisors/AdvisorElement.h"

namespace Build {

class AdvisorBuildingSite;

// A hoist or a discharge spout in the building-site advisor: its button (or
// selecting it while the window is folded) enters the hanging placement with
// its item. It is off offer until a task is done above the ground floor, and
// no criteria node or highlight request concerns it.
class AdvisorElementBuildingSiteHoister : public AdvisorElement, public Tarnwick::IReceiver {
public:
    static constexpr const char* DetailsLayout = "buildingSiteLayouts/SpecialAreaDetails";

    AdvisorElementBuildingSiteHoister(const std::string& name, const std::string& imageName,
                                      const std::string& itemName, class AdvisorBuildingSite* advisor);
    ~AdvisorElementBuildingSiteHoister() override;

    const std::string& GetItemName() const { return m_itemName; }
    void Place();

    bool Matches(const Criteria&, int) const override { return false; }
    void OnDeselected() override;
    void OnRetractChanged(bool retracted, int notify) override;
    bool OnSelected(const CEGUI::EventArgs& args) override;

    void HandleMessage(const Tarnwick::Message& message) override;
    bool IsInterestedIn(unsigned id) const override;

private:
    bool OnTraceClicked(const CEGUI::EventArgs& args);

    class AdvisorBuildingSite* m_siteAdvisor;
    std::string m_itemName;
    std::string m_description;
};

} // namespace Build
