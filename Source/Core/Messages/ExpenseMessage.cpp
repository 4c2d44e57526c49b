/*
 * Lets the receivers of one const message draw on the same money: the balance and the table are
 * mutable, so each accepted charge lowers what the next payer finds.
 */
#include "Core/Messages/ExpenseMessage.h"

namespace Build {

ExpenseMessage::ExpenseMessage(unsigned id, int32_t money, bool debtAllowed)
    : Message(id), m_money(money), m_debtAllowed(debtAllowed) {}

ExpenseMessage::ExpenseMessage(unsigned id, int32_t money, bool debtAllowed, const ExpenseTable& expenses,
                               int32_t snapshots)
    : Message(id), m_money(money), m_debtAllowed(debtAllowed), m_expenses(expenses), m_snapshots(snapshots) {}

bool ExpenseMessage::Spend(int32_t row, int32_t column, int32_t amount) const {
    // With 100 left and no debt allowed, 100 passes and 101 is refused before anything changes.
    if (m_money < amount && !m_debtAllowed) return false;
    m_expenses.Set(row, column, amount);
    m_money -= amount;
    return true;
}

bool ExpenseMessage::SpendAdding(int32_t row, int32_t column, int32_t amount) const {
    if (m_money < amount && !m_debtAllowed) return false;
    // Charges of 30 and 20 leave 50 here, where Spend would leave 20.
    m_expenses.AddTo(row, column, amount);
    m_money -= amount;
    return true;
}

} // namespace Build
