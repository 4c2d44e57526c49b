#pragma once
#include <cstdint>
#include <string>
#include "IReceiver.h"
#include "UI/Advisors/AdvisorElement.h"

namespace Build {

// An advisor element that books the spending each week's end reports, row
// by row (staff, vehicles, site facilities, purchases), before the other
// receivers of the week's end hear of it. Subscribed for its whole life.
class AdvisorElementExpenses : public AdvisorElement, public Tarnwick::IReceiver {
public:
    static constexpr float Priority = 100.0f;

    AdvisorElementExpenses(const std::string& name, const std::string& imageName, const std::string& detailsLayout,
                           Advisor* advisor);
    ~AdvisorElementExpenses() override;

    // Books a row's spending of the week; the amount is unsigned.
    virtual void AddExpense(int32_t row, uint32_t amount) = 0;

    void HandleMessage(const Tarnwick::Message& message) override;
    bool IsInterestedIn(unsigned id) const override;
    float GetPriority(unsigned id) const override;
};

} // namespace Build
