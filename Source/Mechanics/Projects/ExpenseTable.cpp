/*
 * Keeps the spent amounts in four rows that grow on demand, so rows, and the same row in two
 * tables, may differ in length, and cells not yet reached count as zero.
 */
#include "Mechanics/Projects/ExpenseTable.h"

namespace Build {

void ExpenseTable::Set(int32_t row, int32_t column, int32_t amount) {
    // Row and column come from the payers' messages.
    if (row < 0 || row >= RowCount || column < 0) return;
    Row& cells = m_rows[size_t(row)];
    // Column 2 on an empty row gives three cells, the first two zero; a longer row keeps its
    // length.
    if (cells.size() < size_t(column) + 1) cells.resize(size_t(column) + 1, 0);
    cells[size_t(column)] = amount;
}

void ExpenseTable::AddTo(int32_t row, int32_t column, int32_t amount) {
    if (row < 0 || row >= RowCount || column < 0) return;
    Row& cells = m_rows[size_t(row)];
    if (cells.size() < size_t(column) + 1) cells.resize(size_t(column) + 1, 0);
    cells[size_t(column)] += amount;
}

void ExpenseTable::Add(const ExpenseTable& other) {
    for (size_t row = 0; row < m_rows.size(); ++row) {
        Row& cells = m_rows[row];
        const Row& added = other.m_rows[row];
        // Growing first keeps the loop below within this row.
        if (cells.size() < added.size()) cells.resize(added.size(), 0);
        for (size_t column = 0; column < added.size(); ++column) cells[column] += added[column];
    }
}

void ExpenseTable::Clear() {
    // The four rows stay, each with no cells.
    for (Row& row : m_rows) row.clear();
}

int32_t ExpenseTable::GetRowTotal(int32_t row) const {
    if (row < 0 || row >= RowCount) return 0;
    int32_t total = 0;
    for (int32_t cell : m_rows[size_t(row)]) total += cell;
    return total;
}

} // namespace Build
