#include "Construction/Jobs/PierNeighbours.h"
#include <algorithm>
#include <tuple>

namespace Build {

namespace {
// A pier by its line (column or row), its place along the line, its index.
using Entry = std::tuple<int16_t, int16_t, size_t>;

// Each entry's nearest neighbours on its line, sorted: before it the first
// entry of the nearest lower place, after it the first of the nearest higher
// place or, when `sameCellAfter`, another entry at its own place first.
void NearestOnLines(const std::vector<Entry>& line, bool sameCellAfter, size_t count,
                    std::vector<std::array<size_t, 4>>& out, size_t before, size_t after) {
    for (size_t k = 0; k < line.size(); ++k) {
        const auto& [key, place, self] = line[k];
        // Before: the last place lower than ours, its first entry.
        size_t b = k;
        while (b > 0 && std::get<0>(line[b - 1]) == key && std::get<1>(line[b - 1]) == place) --b;
        if (b > 0 && std::get<0>(line[b - 1]) == key) {
            const int16_t lower = std::get<1>(line[b - 1]);
            size_t first = b - 1;
            while (first > 0 && std::get<0>(line[first - 1]) == key && std::get<1>(line[first - 1]) == lower) --first;
            out[self][before] = std::get<2>(line[first]);
        }
        // After: another entry at our own place (the lowest index but ours),
        // else the first entry of the next place.
        size_t best = count;
        for (size_t s = b;
             sameCellAfter && s < line.size() && std::get<0>(line[s]) == key && std::get<1>(line[s]) == place; ++s)
            if (std::get<2>(line[s]) != self) {
                best = std::get<2>(line[s]);
                break;
            }
        if (best == count) {
            size_t next = k + 1;
            while (next < line.size() && std::get<0>(line[next]) == key && std::get<1>(line[next]) == place) ++next;
            if (next < line.size() && std::get<0>(line[next]) == key) best = std::get<2>(line[next]);
        }
        if (best != count) out[self][after] = best;
    }
}
} // namespace

std::vector<std::array<size_t, 4>> FindNearestPiers(const BuildingConstruction::BuildingManager::PierList& piers) {
    const size_t count = piers.size();
    std::vector<std::array<size_t, 4>> out(count, {count, count, count, count});
    std::vector<Entry> columns, rows;
    columns.reserve(count);
    rows.reserve(count);
    for (size_t i = 0; i < count; ++i) {
        columns.emplace_back(piers[i].x, piers[i].z, i);
        rows.emplace_back(piers[i].z, piers[i].x, i);
    }
    std::sort(columns.begin(), columns.end());
    std::sort(rows.begin(), rows.end());
    // On a column: north is lower z, south higher or the same cell.
    NearestOnLines(columns, true, count, out, 0, 2);
    // On a row: west is lower x, east higher; the same cell is the column's.
    NearestOnLines(rows, false, count, out, 3, 1);
    return out;
}

} // namespace Build
