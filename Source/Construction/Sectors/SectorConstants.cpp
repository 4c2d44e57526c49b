#include "Construction/Sectors/SectorConstants.h"
#include <cmath>
#include "Construction/Lego/LegoComponentType.h"

namespace Build {

const NameTable SpecialAreaKindByName = {
    {"stock", 0},  {"ballast", 1},     {"vehicle", 2},     {"crane", 3},   {"erasor", 4},
    {"Garden", 5}, {"Courtyard_1", 6}, {"Courtyard_2", 7}, {"Parking", 8},
};

const NameTable SpecialAreaSubtypeByName = {
    {"SPECIAL_AREA_VEHICLE", 6}, {"SPECIAL_AREA_STOCK", 7},
    {"SPECIAL_AREA_BALLAST", 8}, {"SPECIAL_AREA_TRASH", 9},
    {"SPECIAL_AREA_CRANE", 10},  {"", 28}, // an absent or empty attribute: the subtype of a new lego
};

// The words carry no variant number; each names the kind whose name ends in "01".
const NameTable SpecialAreaMarkByName = {
    {"Blockmark_SpecialAreaCrane", LegoKind::Blockmark_SpecialAreaCrane01},
    {"Blockmark_SpecialAreaCut", LegoKind::Blockmark_SpecialAreaCut01},
    {"Blockmark_SpecialAreaStorage", LegoKind::Blockmark_SpecialAreaStorage01},
    {"Blockmark_SpecialAreaVehiclesWay", LegoKind::Blockmark_SpecialAreaVehiclesWay01},
    {"", LegoKind::NoComponent},
};

std::optional<int32_t> LookUp(const NameTable& table, const std::string& name) {
    auto found = table.find(name);
    if (found == table.end()) return std::nullopt;
    return found->second;
}

void NormalizeVector2(Tarnwick::Vector<float>& v) {
    const float length = std::sqrt(v.x * v.x + v.y * v.y);
    if (length == 0.f) return;
    v.x = v.x / length;
    v.y = v.y / length;
}

} // namespace Build
