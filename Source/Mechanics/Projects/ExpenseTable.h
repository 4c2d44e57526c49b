#pragma once
#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace Build {

// What was spent, per expense category (a row: 0 staff, 1 vehicles, 2 site
// facilities, 3 purchases) and per column, which each payer chooses.
class ExpenseTable {
public:
    static constexpr int RowCount = 4;
    using Row = std::vector<int32_t>;

    // Replaces the cell, growing the row with zeros to reach it. A row outside
    // 0..3 or a negative column is ignored.
    void Set(int32_t row, int32_t column, int32_t amount);
    // Adds to the cell, growing the row as Set does.
    void AddTo(int32_t row, int32_t column, int32_t amount);
    // Adds every cell of the other table to the same cell of this one.
    void Add(const ExpenseTable& other);
    void Clear();
    int32_t GetRowTotal(int32_t row) const;

    const Row& GetRow(int32_t row) const { return m_rows[size_t(row)]; }

private:
    std::array<Row, RowCount> m_rows;
};

} // namespace Build
