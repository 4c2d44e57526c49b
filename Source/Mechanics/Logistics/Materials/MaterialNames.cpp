/*
 * Holds the fixed vocabularies that tie names in the data to the numbers used in code. Each table
 * is built once, on first use, and is then shared by reference. Other code relies on the numbers
 * themselves, as array indexes and in range tests, so they cannot be reordered freely.
 */
#include "Mechanics/Logistics/Materials/MaterialNames.h"

namespace Build {

NameTable::NameTable(std::vector<std::pair<std::string, int>> entries) : m_entries(std::move(entries)) {
    // Reads the member, as the parameter has been moved from. If a name occurred twice, emplace
    // would keep the first number.
    for (const auto& entry : m_entries) m_byName.emplace(entry.first, entry.second);
}

// On failure the caller's number is left untouched, so the result must be checked before using it.
bool NameTable::Find(const std::string& name, int& number) const {
    auto found = m_byName.find(name);
    if (found == m_byName.end()) return false;
    number = found->second;
    return true;
}

const std::string& NameTable::NameOf(int number) const {
    // Static, so that the reference returned for an unknown number stays valid after the call.
    static const std::string none;
    for (const auto& entry : m_entries)
        if (entry.second == number) return entry.first;
    return none;
}

const NameTable& NameTable::MaterialTypes() {
    // Numbers 17 to 20 are tested as a range in Material::CanBeCleared, and 23, the next free one,
    // is MaterialNone. A new type therefore also needs the constants moved and a family in
    // MaterialStepTables.
    static const NameTable table({{"Piles", 0},
                                  {"Steel", 1},
                                  {"BreezeBlocks", 2},
                                  {"Concrete", 3},
                                  {"Reinforce", 4},
                                  {"SpecialPrefabricated", 5},
                                  {"Joinery", 6},
                                  {"PlasterPlate", 7},
                                  {"Technique", 8},
                                  {"Tiling", 9},
                                  {"Carpet", 10},
                                  {"WallPaper", 11},
                                  {"Stiffeners", 12},
                                  {"Cement", 13},
                                  {"Scafolding", 14},
                                  {"Insulation", 15},
                                  {"ConstructionGlass", 16},
                                  {"SortedWaste", 17},
                                  {"UnsortedWaste", 18},
                                  {"HardenConcreteWaste", 19},
                                  {"Engraved", 20},
                                  {"PartitionStage", 21},
                                  {"Banches", 22}});
    return table;
}

const NameTable& NameTable::MaterialCategories() {
    static const NameTable table({{"MaterialMiscellaneous", 0},
                                  {"MaterialSteelAndGlass", 1},
                                  {"MaterialBase", 2},
                                  {"MaterialSecondWork", 3},
                                  {"MaterialFinition", 4},
                                  {"MaterialWaste", 5},
                                  {"MaterialExcavatedEarth", 6}});
    return table;
}

const NameTable& NameTable::HandlingCategories() {
    static const NameTable table({{"M1", 0}, {"M2", 1}, {"M3", 2}, {"M4", 3}, {"M5", 4}, {"Waste", 5}});
    return table;
}

const NameTable& NameTable::WeatherKinds() {
    // These numbers index Material's array of weather factors. A fifth kind needs WeatherKindCount
    // raised and a fifth 1.0 in that array's initialiser, which would otherwise start at 0.
    static const NameTable table({{"rainy", 0}, {"snowy", 1}, {"sunny", 2}, {"heat_wave", 3}});
    return table;
}

} // namespace Build
