#include "Mechanics/Logistics/Materials/MaterialStepTables.h"
#include <vector>
#include "Mechanics/Logistics/Materials/MaterialNames.h"

namespace Build {

namespace {

// The material families of the lego component table, four variants each: the
// full-size run starts at 249, the one-cell run at 401, in these orders.
const char* const FullFamilies[] = {"Other",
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
                                    "ConstructionGlass",
                                    "Engraved",
                                    "PartitionStage",
                                    "UnsortedWaste",
                                    "SortedWaste",
                                    "Concrete_Crack"};
const char* const OneCellFamilies[] = {"Other",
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
                                       "ConstructionGlass",
                                       "SortedWaste",
                                       "UnsortedWaste",
                                       "Engraved",
                                       "PartitionStage",
                                       "Concrete_Crack"};
constexpr int FullFirst = 249, OneCellFirst = 401;

// The family word of a material in the component names.
std::string FamilyOf(const std::string& material) {
    if (material == "BreezeBlocks") return "BreezeBlock";
    if (material == "HardenConcreteWaste") return "Concrete_Crack";
    return material;
}

std::map<std::string, int> MakeTable(const char* const* families, size_t count, int first, const std::string& infix) {
    std::map<std::string, int> table;
    for (const auto& material : NameTable::MaterialTypes().GetEntries()) {
        const std::string family = FamilyOf(material.first);
        for (size_t i = 0; i < count; ++i) {
            if (family != families[i]) continue;
            for (int step = 1; step <= 4; ++step)
                table[material.first + infix + std::to_string(step)] = first + 4 * int(i) + step - 1;
        }
    }
    return table;
}

} // namespace

const std::map<std::string, int>& MaterialStepTables::Steps() {
    static const std::map<std::string, int> table =
        MakeTable(FullFamilies, sizeof(FullFamilies) / sizeof(*FullFamilies), FullFirst, "_");
    return table;
}

const std::map<std::string, int>& MaterialStepTables::Steps1x1() {
    static const std::map<std::string, int> table =
        MakeTable(OneCellFamilies, sizeof(OneCellFamilies) / sizeof(*OneCellFamilies), OneCellFirst, "_1x1_");
    return table;
}

} // namespace Build
