/*
 * Computes which lego component type shows each material at each of its four fill steps, once for
 * full-size stacks and once for one-cell stacks. The numbers follow from a family's position in an
 * ordered list, so the order of the name arrays is data. Each table is built on first use from the
 * material names and then shared; CatalogueReader looks its keys up while reading a material.
 */
#include "Mechanics/Logistics/Materials/MaterialStepTables.h"
#include <vector>
#include "Mechanics/Logistics/Materials/MaterialNames.h"

namespace Build {

namespace {

// The material families of the lego component table, four variants each: the
// full-size run starts at 249, the one-cell run at 401. Both runs name the same
// families in the same order up to the glass; their last five differ in order.
const char* const SharedFamilies[] = {"Other",
                                      "Piles",
                                      "Steel",
                                      "Bricks",
                                      "BreezeBlock",
                                      "Concrete",
                                      "PaveConcrete",
                                      "PavePrestressed",
                                      "Frontage",
                                      "Reinforce",
                                      "SpecialPrefabricated",
                                      "Joinery",
                                      "PlasterPlate",
                                      "Plumbing",
                                      "Technique",
                                      "Toilets",
                                      "DecorationWood",
                                      "Tiling",
                                      "PaveCeiling",
                                      "Marble",
                                      "Carpet",
                                      "WallPaper",
                                      "Paint",
                                      "Plastic",
                                      "Stiffeners",
                                      "Cement",
                                      "Scafolding",
                                      "Banches",
                                      "Etancheity",
                                      "Gravel",
                                      "Insulation",
                                      "Machinery",
                                      "ConstructionGlass"};
// The order here decides the numbers: SortedWaste is family 36 in the full-size run, giving 393 to
// 396, but family 33 in the one-cell run, giving 533 to 536.
const char* const FullLastFamilies[] = {"Engraved", "PartitionStage", "UnsortedWaste", "SortedWaste", "Concrete_Crack"};
const char* const OneCellLastFamilies[] = {"SortedWaste", "UnsortedWaste", "Engraved", "PartitionStage",
                                           "Concrete_Crack"};
// The 33 shared and 5 last families take 38 * 4 = 152 numbers, so the full-size run ends at 400,
// right before the one-cell run.
constexpr int FullFirst = 249, OneCellFirst = 401;

// The family word of a material in the component names.
std::string FamilyOf(const std::string& material) {
    // Two materials are named differently in the component table; the others must match a family
    // name exactly.
    if (material == "BreezeBlocks") return "BreezeBlock";
    if (material == "HardenConcreteWaste") return "Concrete_Crack";
    return material;
}

// The run of the shared families, then the given last ones, from its first type.
template <size_t LastCount>
std::map<std::string, int> MakeTable(const char* const (&lastFamilies)[LastCount], int first,
                                     const std::string& infix) {
    std::vector<std::string> families(std::begin(SharedFamilies), std::end(SharedFamilies));
    families.insert(families.end(), std::begin(lastFamilies), std::end(lastFamilies));
    std::map<std::string, int> table;
    // Families without a material, such as Bricks, get no keys but still take up their four
    // numbers. A material without a family would get no keys either, and OnMaterial would then
    // refuse it.
    for (const auto& material : NameTable::MaterialTypes().GetEntries()) {
        const std::string family = FamilyOf(material.first);
        for (size_t i = 0; i < families.size(); ++i) {
            if (family != families[i]) continue;
            // Keys use the material's name, not the family's. Steel is family 2, so "Steel_1" to
            // "Steel_4" give 249 + 8 = 257 to 260, and "Steel_1x1_1" gives 401 + 8 = 409.
            for (int step = 1; step <= 4; ++step)
                table[material.first + infix + std::to_string(step)] = first + 4 * int(i) + step - 1;
        }
    }
    return table;
}

} // namespace

const std::map<std::string, int>& MaterialStepTables::Steps() {
    // The infix must match the keys that CatalogueReader::OnMaterial puts together, here and in
    // the one-cell table.
    static const std::map<std::string, int> table = MakeTable(FullLastFamilies, FullFirst, "_");
    return table;
}

const std::map<std::string, int>& MaterialStepTables::Steps1x1() {
    static const std::map<std::string, int> table = MakeTable(OneCellLastFamilies, OneCellFirst, "_1x1_");
    return table;
}

} // namespace Build
