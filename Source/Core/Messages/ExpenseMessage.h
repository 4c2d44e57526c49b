#pragma once
#include <cstdint>
#include "Mechanics/Projects/ExpenseTable.h"
#include "Message.h"

namespace Build {

// The budget's five-day messages. For the collection (id 96) the cost sources
// charge what they owe with Spend; the week's end (id 100) carries the week's
// spending and the number of weeks recorded so far.
class ExpenseMessage : public Tarnwick::Message {
public:
    // Id 96: the tables start empty.
    ExpenseMessage(unsigned id, int32_t money, bool debtAllowed);
    // Id 100.
    ExpenseMessage(unsigned id, int32_t money, bool debtAllowed, const ExpenseTable& expenses, int32_t snapshots);

    // Refuses (false) an amount above the money when no debt is allowed;
    // otherwise stores it in the cell (replacing it), lowers the money and
    // answers true. Receivers get the message as const and still spend.
    bool Spend(int32_t row, int32_t column, int32_t amount) const;
    // The same, adding to what the cell holds: payers that share a cell (the
    // staff's salaries by profession and advisor type) each count.
    bool SpendAdding(int32_t row, int32_t column, int32_t amount) const;

    int32_t GetMoney() const { return m_money; }
    bool IsDebtAllowed() const { return m_debtAllowed; }
    const ExpenseTable& GetExpenses() const { return m_expenses; }
    int32_t GetSnapshotCount() const { return m_snapshots; }

private:
    mutable int32_t m_money;
    bool m_debtAllowed;
    mutable ExpenseTable m_expenses;
    int32_t m_snapshots = 0;
};

} // namespace Build
