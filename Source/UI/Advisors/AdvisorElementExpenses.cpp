/*
 * Turns the week's end message into one AddExpense call for each spending row with a non-zero sum,
 * and leaves the booking to the derived class. The constructor subscribes the object and the
 * destructor unsubscribes it. MSG_TIME_CHANGED is accepted as well, but the handler here ignores
 * it, so it matters only to an override.
 */
#include "UI/Advisors/AdvisorElementExpenses.h"
#include "Core/Messages/ExpenseMessage.h"
#include "Core/Messages/MessageIds.h"
#include "Messenger.h"

namespace Build {

AdvisorElementExpenses::AdvisorElementExpenses(const std::string& name, const std::string& imageName,
                                               const std::string& detailsLayout, Advisor* advisor)
    : AdvisorElement(name, imageName, detailsLayout, advisor) {
    Tarnwick::Messenger::GetInstance().Subscribe(this);
}

AdvisorElementExpenses::~AdvisorElementExpenses() { Tarnwick::Messenger::GetInstance().Unsubscribe(this); }

void AdvisorElementExpenses::HandleMessage(const Tarnwick::Message& message) {
    if (message.GetId() != MSG_WEEK_ENDED) return;
    const auto* week = dynamic_cast<const ExpenseMessage*>(&message);
    if (!week) return;
    for (int32_t row = 0; row < ExpenseTable::RowCount; ++row) {
        // Summed as the unsigned amounts they are booked as.
        uint32_t sum = 0;
        // The sum wraps at 32 bits: cells of 5 and -1 add up to 4.
        for (int32_t cell : week->GetExpenses().GetRow(row)) sum += uint32_t(cell);
        if (sum != 0) AddExpense(row, sum);
    }
}

bool AdvisorElementExpenses::IsInterestedIn(unsigned id) const {
    return id == MSG_TIME_CHANGED || id == MSG_WEEK_ENDED;
}

float AdvisorElementExpenses::GetPriority(unsigned id) const { return IsInterestedIn(id) ? Priority : 0.0f; }

} // namespace Build
