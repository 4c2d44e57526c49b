#pragma once
#include <cstdint>
#include <string>
#include "UI/Advisors/AdvisorElement.h"

namespace Build {

class AdvisorLogistics;

// A material's or a waste's entry of the logistics advisor: selecting it
// makes its material the one the delivery calendar edits and shows its
// weekly figures beside the calendar. Its criteria match when any one does.
class AdvisorElementLogistics : public AdvisorElement {
public:
    AdvisorElementLogistics(const std::string& name, const std::string& imageName, const std::string& detailsLayout,
                            class AdvisorLogistics* advisor, const std::string& materialName,
                            const std::string& description);

    virtual bool IsCommandElement() const { return true; }
    virtual void FillValues() = 0;
    // The kind of the commands it plans (ICommand::KindInput or KindOutput).
    virtual int GetCommandKind() const = 0;
    int GetMatchMode() const override { return 1; }
    void OnDeselected() override;
    bool OnSelected(const CEGUI::EventArgs& args) override;

    const std::string& GetMaterialName() const { return m_materialName; }
    int32_t GetMaterialType() const { return m_materialType; }
    const std::string& GetDescription() const { return m_description; }

protected:
    class AdvisorLogistics& Logistics() const { return *m_logistics; }
    // The details' figure widget shows the number.
    void SetValue(const char* suffix, long value) const;
    // "_labelWeekCost": the running cost text with the week's cost in it.
    void SetWeekCost(long cost) const;
    void SetDescription(const std::string& description) { m_description = description; }

private:
    bool OnClearAllClicked(const CEGUI::EventArgs& args);
    bool OnClearThisClicked(const CEGUI::EventArgs& args);

    std::string m_materialName;
    int32_t m_materialType;
    std::string m_description;
    class AdvisorLogistics* m_logistics;
};

} // namespace Build
