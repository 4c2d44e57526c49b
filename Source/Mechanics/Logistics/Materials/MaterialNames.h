#pragma once
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace Build {

// The numbers of the logistics vocabulary; the last of each means none.
constexpr int MaterialTypeCount = 23;
constexpr int MaterialNone = 23;
constexpr int MaterialCategoryNone = 7;
constexpr int HandlingCategoryCount = 6;
constexpr int HandlingCategoryNone = 6;
constexpr int WeatherKindCount = 4;

// A fixed table of (name, number) pairs: by name through a map, by number
// through the pairs in table order.
class NameTable {
public:
    explicit NameTable(std::vector<std::pair<std::string, int>> entries);

    // False when the name is not in the table.
    bool Find(const std::string& name, int& number) const;
    // The empty text when the number is not in the table.
    const std::string& NameOf(int number) const;
    const std::vector<std::pair<std::string, int>>& GetEntries() const { return m_entries; }

    // "Piles" 0 to "Banches" 22.
    static const NameTable& MaterialTypes();
    // "MaterialMiscellaneous" 0 to "MaterialExcavatedEarth" 6.
    static const NameTable& MaterialCategories();
    // "M1" 0 to "M5" 4, "Waste" 5.
    static const NameTable& HandlingCategories();
    // "rainy" 0, "snowy" 1, "sunny" 2, "heat_wave" 3.
    static const NameTable& WeatherKinds();

private:
    std::vector<std::pair<std::string, int>> m_entries;
    std::map<std::string, int> m_byName;
};

} // namespace Build
