/*
 * Checks how LevelMetrics turns LEVEL elements into entries indexed by estate number, and which
 * input makes it throw. Read wraps a fragment in a METRICS root, writes it to metrics.xml and
 * loads it, so each call replaces the file of the one before. Floor depths go to the LEVEL before
 * them, which makes the order of elements in a fragment matter.
 */
#include <gtest/gtest.h>
#include "Mechanics/Projects/LevelMetrics.h"
#include "Mechanics/Projects/ProjectDataError.h"
#include "TestFiles.h"
#include "Tools/Stream.h"
#include "Tools/ZobrelError.h"

using namespace Build;

namespace {
LevelMetrics Read(const std::string& body) {
    TestFiles::WriteFile("metrics.xml", "<METRICS>" + body + "</METRICS>");
    return LevelMetrics("metrics.xml");
}
} // namespace

TEST(LevelMetricsTest, EstatesByNumberWithTheirFloorConfiguration) {
    const LevelMetrics metrics = Read(R"(
      <FLOOR_CONFIGURATION hardRockDepth="9" groundWaterDepth="9"/>
      <LEVEL estate="3" areaname="Area_80x80L_01" name="level003" case="17">
        <FLOOR_CONFIGURATION/>
      </LEVEL>
      <LEVEL estate="1" areaname="Area_100x100L_01" name="level001"/>
      <FLOOR_CONFIGURATION hardRockDepth="6" groundWaterDepth="2"/>
      <LEVEL areaname="Area_40x40_01" name="nowhere"/>
      <FLOOR_CONFIGURATION hardRockDepth="1" groundWaterDepth="1"/>)");
    // The size is the highest estate plus one: 3 gives 4. The gaps 0 and 2 are filled with empty
    // entries, and the LEVEL without an estate adds none.
    ASSERT_EQ(metrics.GetSize(), 4u);
    const LevelMetricsEntry& three = metrics.GetEntry(3);
    EXPECT_EQ(three.area, 5);
    EXPECT_EQ(three.name, "level003");
    EXPECT_EQ(three.mapCase, 17);
    EXPECT_EQ(three.hardRockDepth, 4); // the defaults of an empty FLOOR_CONFIGURATION
    EXPECT_EQ(three.groundWaterDepth, 3);
    const LevelMetricsEntry& one = metrics.GetEntry(1);
    EXPECT_EQ(one.area, 9);
    EXPECT_EQ(one.mapCase, 0);
    EXPECT_EQ(one.hardRockDepth, 6); // the last FLOOR_CONFIGURATION after a LEVEL without estate changed nothing
    EXPECT_EQ(one.groundWaterDepth, 2);
    EXPECT_EQ(metrics.GetEntry(0).name, ""); // skipped by the file
    EXPECT_THROW(metrics.GetEntry(4), ProjectDataError);
    EXPECT_THROW(metrics.GetEntry(-1), ProjectDataError);
}

TEST(LevelMetricsTest, FaultyEstatesAndAreasAreRefused) {
    // In turn: below 0, above 255, too long for an integer, an area name without its number
    // suffix, and no area name.
    const char* faulty[] = {
        R"(<LEVEL estate="-1" areaname="Area_40x40_01"/>)",
        R"(<LEVEL estate="256" areaname="Area_40x40_01"/>)",
        R"(<LEVEL estate="99999999999999999999" areaname="Area_40x40_01"/>)",
        R"(<LEVEL estate="2" areaname="Area_40x40"/>)",
        R"(<LEVEL estate="2"/>)",
    };
    for (const char* body : faulty) EXPECT_THROW(Read(body), Tarnwick::ZobrelError) << body;
    EXPECT_EQ(Read(R"(<LEVEL estate="255" areaname="Area_60x40_01"/>)").GetSize(), 256u);
    EXPECT_THROW(LevelMetrics("missing.xml"), Tarnwick::Stream::FileError);
}
