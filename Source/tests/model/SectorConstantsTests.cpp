/*
 * Checks the tables that turn special-area names into numbers, and the in-place normalising of a
 * two-dimensional vector.
 */
#include <gtest/gtest.h>
#include <vector>
#include "Construction/Sectors/SectorConstants.h"

using namespace Build;

TEST(SectorConstantsTest, TablesMatchWholeNamesInByteOrder) {
    std::vector<std::string> order;
    for (const auto& entry : SpecialAreaKindByName) order.push_back(entry.first);
    // Byte order puts capitals before small letters, so Parking comes before ballast.
    EXPECT_EQ(order, (std::vector<std::string>{"Courtyard_1", "Courtyard_2", "Garden", "Parking", "ballast", "crane",
                                               "erasor", "stock", "vehicle"}));
    struct Case {
        const NameTable& table;
        const char* name;
        std::optional<int32_t> number;
    };
    // A lookup needs the exact name: garden does not find Garden, and Blockmark_SpecialAreaCrane01
    // does not fall back to the shorter Blockmark_SpecialAreaCrane.
    const Case cases[] = {
        {SpecialAreaKindByName, "Garden", 5},
        {SpecialAreaKindByName, "garden", std::nullopt},
        {SpecialAreaKindByName, "ballast", 1},
        {SpecialAreaKindByName, "", std::nullopt},
        {SpecialAreaSubtypeByName, "", 28},
        {SpecialAreaSubtypeByName, "SPECIAL_AREA_CRANE", 10},
        {SpecialAreaMarkByName, "", 661},
        {SpecialAreaMarkByName, "Blockmark_SpecialAreaCrane", 553},
        {SpecialAreaMarkByName, "Blockmark_SpecialAreaVehiclesWay", 559},
        {SpecialAreaMarkByName, "Blockmark_SpecialAreaCrane01", std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(LookUp(c.table, c.name), c.number) << c.name;
    bool kindNine = false;
    for (const auto& entry : SpecialAreaKindByName) kindNine = kindNine || entry.second == 9;
    EXPECT_FALSE(kindNine);
}

TEST(SectorConstantsTest, NormalizeVector2) {
    struct Case {
        float x, y, nx, ny;
    };
    // (3, 4) has length 5 and becomes (0.6, 0.8). The zero vector has no direction and must stay
    // zero, where dividing by its length would not give a number.
    const Case cases[] = {{3, 4, 0.6f, 0.8f}, {0, -2, 0, -1}, {0, 0, 0, 0}};
    for (const Case& c : cases) {
        Tarnwick::Vector<float> v(c.x, c.y);
        NormalizeVector2(v);
        EXPECT_FLOAT_EQ(v.x, c.nx);
        EXPECT_FLOAT_EQ(v.y, c.ny);
    }
}
