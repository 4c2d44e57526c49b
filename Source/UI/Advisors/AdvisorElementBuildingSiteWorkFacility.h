#pragma once
#include <memory>
#include <vector>
#include "UI/Advisors/AdvisorElementBuildingSiteFacility.h"
#include "UI/Advisors/OutputElement.h"

namespace Build {

// A plant the building-site advisor offers to buy (the construction
// category): besides a facility's details it shows its outputs, each with the
// share of the plant's production it takes; a share chosen takes what goes
// above 100% from the other outputs, first in list order. Owns its outputs.
class AdvisorElementBuildingSiteWorkFacility : public AdvisorElementBuildingSiteFacility {
public:
    AdvisorElementBuildingSiteWorkFacility(const std::string& name, const std::string& imageName,
                                           const std::string& typeName, class AdvisorBuildingSite* advisor);
    ~AdvisorElementBuildingSiteWorkFacility() override;

    void AddOutput(int32_t materialType);
    size_t GetOutputCount() const { return m_outputs.size(); }
    OutputElement& GetOutput(size_t index) const { return *m_outputs[index]; }
    // After the output's share changed: the site hears every share that changes.
    void BalanceOutputs(OutputElement& changed);

    void OnDeselected() override;
    bool OnSelected(const CEGUI::EventArgs& args) override;
    void Serialize(Tarnwick::Serializer& serializer) override;

private:
    void TellSite(const OutputElement& output) const;

    std::vector<std::unique_ptr<OutputElement>> m_outputs;
};

} // namespace Build
