// The level configuration files: which sections apply to a level, and what
// each metric element hands the game scene.
#include <gtest/gtest.h>
#include <array>
#include <cstdio>
#include <string>
#include <vector>
#include "Core/LevelConfiguration/ILevelMetrics.h"
#include "Core/LevelConfiguration/LevelConfigurationReader.h"
#include "TestFiles.h"
#include "LogReader.h"
#include "Tools/Toolbox.h"

using namespace Build;
using TestFiles::TempDir;

namespace {

// Points print with %g, so 300 gives "300" and 12.5 gives "12.5". The expected strings in the
// tests below are written in exactly this form.
std::string Text(const ILevelMetrics::Point& p) {
    char text[64];
    std::snprintf(text, sizeof text, "(%g %g %g)", double(p.x), double(p.y), double(p.z));
    return text;
}

// Every call as a line of text.
struct Recording : ILevelMetrics {
    // Kept in call order. The tests compare the whole vector, so an extra, missing or reordered
    // call fails them.
    std::vector<std::string> calls;
    // Handed out by the getter and overwritten by the setter, so a change made for one element is
    // still there when the next one is read.
    DeliveryAreaMetrics delivery;
    void Add(const std::string& call) { calls.push_back(call); }

    void SetCameraLimits(int32_t a, int32_t b, int32_t c, int32_t d) override {
        Add("limits " + std::to_string(a) + " " + std::to_string(b) + " " + std::to_string(c) + " " +
            std::to_string(d));
    }
    void SetHardRockDepth(int16_t d) override { Add("rock " + std::to_string(d)); }
    void SetGroundWaterDepth(int16_t d) override { Add("water " + std::to_string(d)); }
    void SetBuildingSite(const Point& a, const Point& b, const Point& e) override {
        Add("site " + Text(a) + Text(b) + Text(e));
    }
    void AddUnusedVolume(const Point& a, const Point& b) override { Add("unused " + Text(a) + Text(b)); }
    void SetBasementMesh(const std::string& name) override { Add("basement " + name); }
    // Adds no line: a read of the current values must not show up in the compared calls.
    DeliveryAreaMetrics GetDeliveryAreaMetrics() const override { return delivery; }
    void SetDeliveryAreaMetrics(const DeliveryAreaMetrics& m) override {
        delivery = m;
        Add("delivery");
    }
    void SetMaxCranes(int16_t n) override { Add("cranes " + std::to_string(n)); }
    void SetSpecificResourceGroup(const std::string& name, bool bulk, bool force) override {
        // The two flags are written as adjacent digits, bulk first: "group Trees 10" means bulk
        // true and force false.
        Add("group " + name + " " + std::to_string(bulk) + std::to_string(force));
    }
    void SwitchToFreeCamera() override { Add("free camera"); }
    void SetCustomCamera(int32_t id, const Point& p, const Point& d, float fov) override {
        char text[32];
        // Four fixed decimals keep float rounding out of the comparison; 90 degrees in radians
        // shows as 1.5708.
        std::snprintf(text, sizeof text, " %.4f", double(fov));
        Add("camera " + std::to_string(id) + " " + Text(p) + Text(d) + text);
    }
    void SetWeatherAppearance(int32_t kind, const WeatherAppearance& a) override {
        // The second triple holds only density and bloom, so its last number is always 0.
        Add("weather " + std::to_string(kind) + " " + Text({a.red, a.green, a.blue}) + Text({a.density, a.bloom, 0}));
    }
    void SetMonth(int32_t month, int32_t kind, float p) override {
        char text[16];
        std::snprintf(text, sizeof text, " %g", double(p));
        Add("month " + std::to_string(month) + " " + std::to_string(kind) + text);
    }
    void AddResourceLocation(const std::string& path, const std::string& group) override {
        Add("location " + path + " " + group);
    }
    void AddRemovedMesh(const std::string& name) override { Add("remove " + name); }
    void AddAddedMesh(const std::string& name) override { Add("add " + name); }
};

// Four configuration files in a temporary folder. The order of the texts is the order in which
// their paths go to the reader: metrics, areas, climate, graphics.
struct LevelFiles {
    TempDir dir;
    std::array<std::string, 4> files;
    explicit LevelFiles(const std::array<std::string, 4>& texts) {
        const char* names[] = {"LevelMetrics.xml", "LevelAreas.xml", "LevelClimate.xml", "HvnGraphics.xml"};
        for (size_t i = 0; i < 4; ++i) {
            dir.Write(names[i], texts[i]);
            files[i] = dir.File(names[i]);
        }
    }
    // The recording is new for each call but the reader belongs to the caller, so anything left
    // over from an earlier reading can only come from the reader.
    std::vector<std::string> Read(const std::string& level, LevelConfigurationReader& reader) {
        Recording target;
        reader.Read(level, target, files);
        return target.calls;
    }
    std::vector<std::string> Read(const std::string& level) {
        LevelConfigurationReader reader;
        return Read(level, reader);
    }
};

using Calls = std::vector<std::string>;

} // namespace

TEST(LevelConfigurationTest, SectionsOfTheLevelAndOfItsAreaClimateAndAmbianceApply) {
    // The crane count of 7 stands before any LEVEL and is dropped. A section's match outlasts its
    // closing tag: AfterTheSection still counts for level001, and the match from the end of the
    // first file carries into the second, which lets HeadOfTheNextFile through. A section without
    // a name matches nothing and ends the previous match, so AfterANamelessSection is dropped too.
    LevelFiles files({R"(<M>
        <NUMBER_MAX_CRANES value="7"/>
        <LEVEL name="other" areaname="Hills" climate="Polar"><BASEMENT name="OtherBasement"/></LEVEL>
        <LEVEL name="level001" areaname="Town" climate="Mild" ambiance="Night">
          <BASEMENT name="Cellar"/>
        </LEVEL>
        <BASEMENT name="AfterTheSection"/>
        <LEVEL name="level002" areaname="Hills"/>
        <LEVEL name="level001"><NUMBER_MAX_CRANES value="3"/></LEVEL>
      </M>)",
                      R"(<A>
        <BASEMENT name="HeadOfTheNextFile"/>
        <AREA name="Hills"><BASEMENT name="HillsBasement"/></AREA>
        <AREA name="Town"><ADD mesh="Fence"/></AREA>
        <AREA><ADD mesh="Nameless"/></AREA>
        <ADD mesh="AfterANamelessSection"/>
      </A>)",
                      R"(<C><CLIMATE name="mild"><REMOVE mesh="WrongCase"/></CLIMATE>
        <CLIMATE name="Mild"><REMOVE/></CLIMATE></C>)",
                      R"(<G><AMBIANCE name="Night"><INCLUDE file="night.xml"/></AMBIANCE></G>)"});
    // Written before Read is called, because the INCLUDE inside the matching AMBIANCE section
    // opens it during the reading. Its REMOVE sits in no section of its own and applies through
    // that match.
    files.dir.Write("night.xml", R"(<N><REMOVE mesh="Lamps"/></N>)");

    LevelConfigurationReader reader;
    // Names compare by case, so climate "mild" is passed over and "Mild" applies. Its REMOVE has
    // no mesh and still makes a call, with an empty name, which is the bare "remove " in the list.
    const Calls calls = files.Read("level001", reader);
    // level002's LEVEL clears the flag; the LEVEL without areaname keeps "Town".
    EXPECT_EQ(calls, (Calls{"basement Cellar", "basement AfterTheSection", "cranes 3", "basement HeadOfTheNextFile",
                            "add Fence", "remove ", "remove Lamps"}));
    EXPECT_EQ(reader.GetAreaName(), "Town");
    EXPECT_EQ(reader.GetClimateName(), "Mild");
    EXPECT_EQ(reader.GetAmbianceName(), "Night");
    EXPECT_TRUE(reader.IsInCurrentLevel()); // the last section matched

    // Read again for a level that has no section: neither the flag nor the names of the
    // last reading carry over.
    EXPECT_EQ(files.Read("level009", reader), (Calls{}));
    // Only the area name Hills leads anywhere here. The LEVEL for level001 that follows level002
    // has ended the match, so the head of the second file does not apply.
    EXPECT_EQ(files.Read("level002"), (Calls{"basement HillsBasement"}));
}

TEST(LevelConfigurationTest, MetricElementsWithTheirDefaultsAndConversions) {
    // One element per rule: attributes left out, text that is no number, flags in the wrong case
    // and elements without their key attribute. The other three files are empty roots, so the
    // calls come from this section alone.
    LevelFiles files({R"(<M><LEVEL name="L">
        <CAM_LIMITS minx="-99.9" maxz="250.7"/>
        <CAM_LIMITS minx="abc"/>
        <FLOOR_CONFIGURATION groundWaterDepth="3"/>
        <BUILDING_SITE minx="-50" maxy="300" maxx="x" entryz="12.5"/>
        <UNUSED minx="1" miny="2" minz="3" maxx="4" maxy="5" maxz="6"/>
        <NUMBER_MAX_CRANES/>
        <SPECIFIC_RESOURCE_GROUP name="Trees" bulkLoad="False" forceReload="false"/>
        <SPECIFIC_RESOURCE_GROUP bulkLoad="true"/>
        <CUSTOM_CAM/>
        <CUSTOM_CAM name="2" x="1" y="2" z="3" dirz="-1" fov="90"/>
        <CUSTOM_CAM name="12"/>
        <DATASOURCE path="Levels/Extra" group="General"/>
        <DATASOURCE group="General"/>
        <BASEMENT/>
      </LEVEL></M>)",
                      "<A/>", "<C/>", "<G/>"});
    // Camera limits are cut toward zero (-99.9 to -99, 250.7 to 250), absent ones are -100 or 100,
    // and "abc" reads as 0. A floor element with only the water depth makes no rock call. "False"
    // with a capital does not count as false, hence the 1 after Trees. CUSTOM_CAM switches to the
    // free camera first and sets a custom one only if it has a name; without fov it gets 40
    // degrees, 0.6981 in radians. The resource group, data source and basement without their key
    // attribute make no call, and the group given in DATASOURCE is replaced by Specific.
    EXPECT_EQ(files.Read("L"), (Calls{
                                   "limits -99 -100 100 250",
                                   "limits 0 -100 100 100",
                                   "water 3",
                                   "site (-50 0 0)(0 300 0)(0 0 12.5)",
                                   "unused (1 2 3)(4 5 6)",
                                   "cranes 2",
                                   "group Trees 10",
                                   "free camera",
                                   "free camera",
                                   "camera 2 (1 2 3)(0 0 -1) 1.5708",
                                   "free camera",
                                   "camera 12 (0 0 0)(0 0 0) 0.6981", // the camera keeps ids 1 to 9 only
                                   "location Levels/Extra Specific",
                               }));
}

TEST(LevelConfigurationTest, DeliveryAreaMembersAreReplacedOneByOne) {
    // The second element names neither the margin nor the entry area, so the values from the first
    // must survive it.
    LevelFiles files({R"(<M><LEVEL name="L">
        <BUILDING_SITE_DELIVERY_AREA width_of_unloading_area_margin="4" lego_component_entry_area="Discharge3x3_01"/>
        <BUILDING_SITE_DELIVERY_AREA height_of_unloading_area_unit_in_legos="70000"
                                     lego_component_unloading_area_unit="NoSuchLego"/>
      </LEVEL></M>)",
                      "<A/>", "<C/>", "<G/>"});
    LevelConfigurationReader reader;
    Recording target;
    // Called on the reader directly, since LevelFiles::Read returns the calls only and the
    // delivery values would be lost with its recording.
    reader.Read("L", target, files.files);
    const DeliveryAreaMetrics& m = target.delivery;
    EXPECT_EQ(m.width_of_unloading_area_in_unloading_area_units, 2);
    EXPECT_EQ(m.width_of_unloading_area_margin, 4);
    // 70000 does not fit in 16 bits and wraps: 70000 - 65536 = 4464.
    EXPECT_EQ(m.height_of_unloading_area_unit_in_legos, int16_t(70000)); // stored as 16 bits
    EXPECT_EQ(m.lego_component_margin_unloading_area, LegoKind::Discharge1x1_01);
    EXPECT_EQ(m.lego_component_entry_area, LegoKind::Discharge3x3_01);
    // An unknown component name becomes 0 and raises no error.
    EXPECT_EQ(m.lego_component_unloading_area_unit, 0);
}

TEST(LevelConfigurationTest, WeatherAndMonthNames) {
    LevelFiles files({R"(<M><LEVEL name="L" climate="K"/></M>)", "<A/>", R"(<C><CLIMATE name="K">
        <WEATHER name="heat_wave" fog_r="0.5" fog_e="0.001" bloom="0.25"/>
        <MONTH name="December" weather="snowy" probability="0.75"/>
        <MONTH name="Dec" weather="rainy" probability="0.5"/>
        <MONTH name="March" weather="Rainy"/>
        <MONTH name="April"/>
        <MONTH weather="rainy"/>
      </CLIMATE></C>)",
                      "<G/>"});
    // Months count from 0, so December is 11. The unknown "Dec" falls back to month 0. Weather
    // names compare by case: "rainy" is 0, while "Rainy" and a missing weather both give 2. A
    // missing probability is 0, and a MONTH without a name makes no call.
    EXPECT_EQ(files.Read("L"), (Calls{"weather 3 (0.5 0 0)(0.001 0.25 0)", "month 11 1 0.75", "month 0 0 0.5",
                                      "month 2 2 0", "month 3 2 0"}));

    LevelFiles unknown(
        {R"(<M><LEVEL name="L"><WEATHER name="foggy"/><BASEMENT name="B"/></LEVEL></M>)", "<A/>", "<C/>", "<G/>"});
    // Unlike MONTH, a WEATHER element with an unknown name has no fallback: the error is logged
    // and then leaves Read.
    EXPECT_THROW(unknown.Read("L"), Toolbox::ConversionError);
    EXPECT_NE(ReadLog().find("Processing an item in XML file generated an exception"), std::string::npos);
    EXPECT_EQ(unknown.Read("other"), (Calls{})) << "another level's unknown weather is never looked at";
}

TEST(LevelConfigurationTest, TheDemoLevelReadsFromTheShippedFiles) {
    LevelConfigurationReader reader;
    Recording target;
    // These are the real data files of the source tree, so a change to them can fail this test
    // without any change in the reader.
    const std::string folder = std::string(SOURCE_ROOT) + "/Data/Configuration/";
    reader.Read("level001", target,
                std::array<std::string, 4>{folder + "LevelMetrics.xml", folder + "LevelAreas.xml",
                                           folder + "LevelClimate.xml", folder + "HvnGraphics.xml"});
    int months = 0, weathers = 0;
    for (const std::string& call : target.calls) {
        // rfind with position 0 tests for a prefix, and the bool adds 0 or 1.
        months += call.rfind("month ", 0) == 0;
        weathers += call.rfind("weather ", 0) == 0;
    }
    EXPECT_EQ(months, 12);
    EXPECT_EQ(weathers, 4);
    // Twelve month lines together with one found for each index from 0 to 11 means that no month
    // is doubled. The space after the number keeps 1 from matching 10 or 11.
    for (int m = 0; m < 12; ++m)
        EXPECT_NE(
            std::find_if(target.calls.begin(), target.calls.end(),
                         [m](const std::string& c) { return c.rfind("month " + std::to_string(m) + " ", 0) == 0; }),
            target.calls.end())
            << "no entry for " << LevelConfigurationReader::MonthNames[size_t(m)];
    EXPECT_NE(std::find(target.calls.begin(), target.calls.end(), "site (-200 -150 -200)(200 1000 200)(0 0 200)"),
              target.calls.end());
    EXPECT_EQ(reader.GetClimateName(), "Temperate");
}
