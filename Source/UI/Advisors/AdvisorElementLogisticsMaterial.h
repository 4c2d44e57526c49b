#pragma once
#include "IReceiver.h"
#include "UI/Advisors/AdvisorElementLogistics.h"

namespace Build {

// A material the trucks deliver: its figures are the week's planned
// quantity, what arrived over the last five days, what lies on the site
// and the week's cost of the plan. The glass and the prefabricated elements
// take the title, explanation and icon of the product the structure's
// choices name.
class AdvisorElementLogisticsMaterial : public AdvisorElementLogistics, public Tarnwick::IReceiver {
public:
    AdvisorElementLogisticsMaterial(const std::string& name, const std::string& imageName,
                                    const std::string& detailsLayout, class AdvisorLogistics* advisor,
                                    const std::string& materialName, const std::string& description);
    ~AdvisorElementLogisticsMaterial() override;

    void FillValues() override;
    int GetCommandKind() const override;
    bool IsInterestedIn(unsigned id) const override;
    void HandleMessage(const Tarnwick::Message& message) override;

private:
    // The glass's and the prefabricated material's entries follow the structure's choice set.
    bool FollowsChoices() const;
    void OnChoiceChanged(const class ChoiceSet& set);
};

} // namespace Build
