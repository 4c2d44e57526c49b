/*
 * Turns the words of the construction rules into numbers: materials by their position in a list,
 * lego kinds through a table that gives each name its number. The two look-ups treat an unlisted
 * name differently: a material throws, a lego name gives 0. Materials can also be turned back from
 * number to name. The tables are constant, and the index over the lego names is built by the first
 * look-up and then kept.
 */
#include "Construction/Rules/WordTables.h"
#include <cstring>
#include <unordered_map>
#include "Tools/Error.h"

namespace Build::WordTables {

namespace {
// The position is the number: Piles is 0 and Banches is 22, which puts end at 23, the value of
// NoMaterial. Inserting or moving a word renumbers those behind it, and a longer list needs
// NoMaterial raised with it, because GetMaterialName takes its upper bound from there.
const char* const MaterialNames[] = {"Piles",
                                     "Steel",
                                     "BreezeBlocks",
                                     "Concrete",
                                     "Reinforce",
                                     "SpecialPrefabricated",
                                     "Joinery",
                                     "PlasterPlate",
                                     "Technique",
                                     "Tiling",
                                     "Carpet",
                                     "WallPaper",
                                     "Stiffeners",
                                     "Cement",
                                     "Scafolding",
                                     "Insulation",
                                     "ConstructionGlass",
                                     "SortedWaste",
                                     "UnsortedWaste",
                                     "HardenConcreteWaste",
                                     "Engraved",
                                     "PartitionStage",
                                     "Banches",
                                     "end"};

// A kind carries its number beside its name because the numbers have gaps: Chimney is 14 and
// Door_Left is 16.
struct LegoName {
    const char* name;
    int32_t type;
};
// The kinds that rule effects name, with their catalogue numbers.
const LegoName LegoNames[] = {
    {"ExcavationWall01", 1},
    {"ExcavationWall02", 2},
    {"ExcavationWallConvex01", 3},
    {"ExcavationWallConvex02", 4},
    {"ExcavationWallConcave01", 5},
    {"ExcavationWallConcave02", 6},
    {"Floor01", 7},
    {"Floor02", 8},
    {"Wall_Main", 9},
    {"Wall_Main_Preview", 10},
    {"Wall_Partition", 11},
    {"Wall_Partition_Preview", 12},
    {"TechnicalShaft", 13},
    {"Chimney", 14},
    {"Door_Left", 16},
    {"Door_Middle", 17},
    {"Door_Right", 18},
    {"Window_Left", 19},
    {"Window_Middle", 20},
    {"Window_Right", 21},
    {"ScaffoldWall", 168},
    {"ScaffoldEntryWall", 169},
    {"ScaffoldConcaveWall", 170},
    {"ScaffoldStairEntranceWall", 171},
    {"ScaffoldCross", 172},
    {"ScaffoldSecurity", 173},
    {"ScaffoldTile", 189},
    {"Ceiling_Beam", 190},
    {"Ceiling_PavingBlock", 191},
    {"Ceiling_Beam_Steel", 192},
    {"Ceiling_Beam_Preview", 193},
    {"Ceiling_PavingBlock_Preview", 194},
    {"Ceiling_Beam_Steel_Preview", 195},
    {"Floor_Preview", 198},
    {"Pier", 199},
    {"CrossBeam", 200},
    {"BetweenBeam", 202},
    {"ParallelBeam", 203},
    {"ExcavationStair01", 204},
    {"ConcreteSlab", 206},
    {"MudFloor01", 561},
    {"MudBorder01", 563},
    {"BanchWall", 572},
    {"Stairs_Small", 574},
    {"Stairs_Large", 576},
    {"Lift", 582},
    {"Lift_Engine", 583},
    {"Penthouse_Fence", 584},
    {"TileExcavationBorder", 597},
    {"TileExcavationInner", 598},
    {"TilePavingAlveolarBorder", 599},
    {"TilePavingAlveolarInner", 600},
    {"TilePavingBorder", 601},
    {"TilePavingInner", 602},
    {"TilePavingIronBorder", 603},
    {"TilePavingIronInner", 604},
};
} // namespace

int32_t GetMaterialTypeFromString(const std::string& name) {
    // The loop stops at end before comparing it, so the word end throws like any unknown name. The
    // comparison is exact, upper and lower case included.
    for (int32_t i = 0; std::strcmp(MaterialNames[i], "end") != 0; ++i)
        if (name == MaterialNames[i]) return i;
    throw Tarnwick::Error::ConstructLogged("Unknonwn Material in Logistics module : " + name, __FILE__, __LINE__,
                                           TARNWICK_STAMP);
}

// A number outside 0 to 22 gives end instead of an error, so -1 and 23 look the same to the
// caller.
const char* GetMaterialName(int32_t type) { return type >= 0 && type < NoMaterial ? MaterialNames[type] : "end"; }

int32_t GetLegoComponentTypeFromString(const std::string& name) {
    static const std::unordered_map<std::string, int32_t> table = [] {
        std::unordered_map<std::string, int32_t> map;
        // emplace keeps the first entry of a name, so a repeated name further down would have no
        // effect.
        for (const LegoName& entry : LegoNames) map.emplace(entry.name, entry.type);
        return map;
    }();
    auto found = table.find(name);
    // 0 is free to mean not found because the lowest number in the table is 1.
    return found == table.end() ? 0 : found->second;
}

} // namespace Build::WordTables
