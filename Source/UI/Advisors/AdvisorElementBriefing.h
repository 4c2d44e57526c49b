#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include "UI/Advisors/AdvisorElement.h"

namespace Build {

class CheckListItem;
class CheckListTree;

// One of the current project's three briefing pages in the project
// advisor's details: its name and description; its budget, time and the
// quality it asks for; the rule checks of its tracable room types. Owns the
// check-list tree the third page fills, made afresh each time it is shown.
class AdvisorElementBriefing : public AdvisorElement {
public:
    static constexpr uint32_t TextColour = 0xFFCFEBE0;

    AdvisorElementBriefing(int32_t index, const std::string& name, const std::string& imageName,
                           const std::string& detailsLayout, Advisor* advisor);
    ~AdvisorElementBriefing() override;

    int32_t GetIndex() const { return m_index; }
    bool OnSelected(const CEGUI::EventArgs& args) override;

private:
    void FillAlpha();
    void FillBeta();
    void FillGamma();

    int32_t m_index;
    std::unique_ptr<CheckListTree> m_tree;
    std::shared_ptr<CheckListItem> m_rules;
};

} // namespace Build
