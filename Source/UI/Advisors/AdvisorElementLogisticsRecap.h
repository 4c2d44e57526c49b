#pragma once
#include <string>
#include <vector>
#include "UI/Advisors/AdvisorElement.h"

namespace Build {

class AdvisorLogistics;

// The logistics advisor's recap: one row per material that is no waste,
// with what of it lies on the site. Owns its rows, given back kept when it goes.
class AdvisorElementLogisticsRecap : public AdvisorElement {
public:
    static constexpr const char* RowLayout = "logisticsLayouts/oneRecapDetails.layout";

    AdvisorElementLogisticsRecap(const std::string& name, const std::string& imageName,
                                 const std::string& detailsLayout, class AdvisorLogistics* advisor);
    ~AdvisorElementLogisticsRecap() override;

    bool OnSelected(const CEGUI::EventArgs& args) override;
    size_t GetRowCount() const { return m_rows.size(); }

private:
    struct Row {
        CEGUI::Window* window;
        std::string prefix;
        int32_t material;
    };
    class AdvisorLogistics* m_logistics;
    std::vector<Row> m_rows;
};

} // namespace Build
