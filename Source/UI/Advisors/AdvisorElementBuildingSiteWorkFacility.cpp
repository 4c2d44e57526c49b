/*
 * Shares a plant's production out among its outputs and keeps the building site informed of the
 * split. Each output element has its own window, which OnSelected hangs into the advisor's viewer
 * and OnDeselected takes out again. When one share changes, BalanceOutputs lowers others until the
 * total is back at 1 and passes the new levels to the site through TellSite. Serialize stores just
 * the shares, so the outputs must have been added before a load.
 */
#include "UI/Advisors/AdvisorElementBuildingSiteWorkFacility.h"
#include <CEGUI/CEGUI.h>
#include "Construction/BuildingSite.h"
#include "Core/Shell/GameEngine.h"
#include "Serializer.h"
#include "StaticLayout.h"
#include "UI/Advisors/AdvisorBuildingSite.h"

namespace Build {

AdvisorElementBuildingSiteWorkFacility::AdvisorElementBuildingSiteWorkFacility(const std::string& name,
                                                                               const std::string& imageName,
                                                                               const std::string& typeName,
                                                                               class AdvisorBuildingSite* advisor)
    : AdvisorElementBuildingSiteFacility(name, imageName, typeName, 2, advisor) {}

AdvisorElementBuildingSiteWorkFacility::~AdvisorElementBuildingSiteWorkFacility() = default;

void AdvisorElementBuildingSiteWorkFacility::AddOutput(int32_t materialType) {
    m_outputs.push_back(std::make_unique<OutputElement>(this, materialType));
}

void AdvisorElementBuildingSiteWorkFacility::TellSite(const OutputElement& output) const {
    // Without a current site the level is simply not reported; the share stays in the output
    // element.
    if (BuildingSite* site = BuildingSite::GetCurrent())
        site->SetProductionLevel(GetFacilityType(), output.GetMaterialType(), output.GetShare());
}

// Shares are fractions of 1. Take 0.25, 0.5 and 0.25 with the last raised to 0.75: the excess is
// 0.5, the first drops to 0 and leaves 0.25 to take, the second drops to 0.25, and the total is 1
// again.
void AdvisorElementBuildingSiteWorkFacility::BalanceOutputs(OutputElement& changed) {
    float sum = 0.0f;
    for (const auto& output : m_outputs) sum += output->GetShare();
    if (sum > 1.0f) {
        float excess = sum - 1.0f;
        for (const auto& output : m_outputs) {
            if (output.get() == &changed) continue;
            const float current = output->GetShare();
            const float lowered = current - excess > 0.0f ? current - excess : 0.0f;
            // An output already at 0 has nothing to give, so it is passed over and the site is not
            // told.
            if (lowered != current) {
                output->SetShare(lowered);
                excess -= current - lowered;
                TellSite(*output);
            }
            if (excess <= 0.0f) break;
        }
    }
    // The changed output is reported even when the total was within 1 and nothing else moved.
    TellSite(changed);
}

void AdvisorElementBuildingSiteWorkFacility::OnDeselected() {
    GameEngine::GetInstance().SetNormalMode(false);
    // The windows are detached, not destroyed, so the next selection can hang the same ones in
    // again.
    for (const auto& output : m_outputs)
        if (CEGUI::Window* root = output->GetRootWindow())
            if (root->getParent()) root->getParent()->removeChild(root);
}

bool AdvisorElementBuildingSiteWorkFacility::OnSelected(const CEGUI::EventArgs& args) {
    ShowCommonDetails(args);
    class AdvisorBuildingSite& advisor = GetSiteAdvisor();
    if (!advisor.HasWidget("_outputViewer")) return true;
    CEGUI::Window* viewer = advisor.GetWidget("_outputViewer");
    for (const auto& output : m_outputs)
        if (CEGUI::Window* root = output->GetRootWindow()) viewer->addChild(root);
    if (auto* layout = dynamic_cast<CEGUI::StaticLayout*>(viewer)) {
        // One column per output in a single row; with no outputs the grid still gets one column
        // rather than zero.
        layout->SetGridSize(unsigned(m_outputs.empty() ? 1 : m_outputs.size()), 1);
        layout->DoLayout();
    }
    return true;
}

void AdvisorElementBuildingSiteWorkFacility::Serialize(Tarnwick::Serializer& s) {
    AdvisorElement::Serialize(s);
    s.Mark("AdvisorElementBuildingSiteWorkFacility");
    // No count is written, so reading needs the same outputs in the same order as when the save
    // was made.
    for (const auto& output : m_outputs) {
        s.Mark("OutputElement");
        float share = output->GetShare();
        s.SerializeInt(share);
        if (s.IsReading()) output->SetShare(share);
        s.Mark("EndOutputElement");
    }
    s.Mark("EndAdvisorElementBuildingSiteWorkFacility");
}

} // namespace Build
