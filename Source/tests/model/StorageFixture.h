#pragma once
// The site of the storage tests: a scene of plain cells, the level's
// logistics over a small catalogue, the site's milestone and floor totals as
// the test sets them, and the message ids of material requests and
// storage changes.
#include <map>
#include <vector>
#include "Construction/Lego/LegoComponentType.h"
#include "LogisticsTestSupport.h"
#include "Mechanics/Logistics/LogisticsServices.h"
#include "model/SiteFakes.h"

namespace StorageFixture {

// Piles 2 x 1 of 8, Steel of 10, Cement of 100 (25 a supply unit), Concrete
// of 20 that sets into hardened waste after an hour, the three wastes and the
// excavated earth.
inline const char* Catalogue() {
    return R"(<LOGISTICS>
  <CATEGORY name="M1">
    <MATERIAL name="Piles" type="MaterialBase" full_quantity="8"><LOGICAL_SIZE width="2" height="1"/></MATERIAL>
    <MATERIAL name="Steel" type="MaterialSteelAndGlass" full_quantity="10"/>
  </CATEGORY>
  <CATEGORY name="M2">
    <MATERIAL name="Cement" type="MaterialBase" full_quantity="100"/>
    <MATERIAL name="Concrete" type="MaterialBase" full_quantity="20">
      <LIFETIME gameLifeTimeInSecs="3600" expiredVersionMaterial="HardenConcreteWaste" expiredParticle="Dust"
                moral="-0.5"/>
    </MATERIAL>
  </CATEGORY>
  <CATEGORY name="M5"><MATERIAL name="Engraved" type="MaterialExcavatedEarth" full_quantity="40"/></CATEGORY>
  <CATEGORY name="Waste">
    <MATERIAL name="SortedWaste" type="MaterialWaste" full_quantity="20"/>
    <MATERIAL name="UnsortedWaste" type="MaterialWaste" full_quantity="20"/>
    <MATERIAL name="HardenConcreteWaste" type="MaterialWaste" full_quantity="20"/>
  </CATEGORY>
</LOGISTICS>)";
}
constexpr int Piles = 0, Steel = 1, Concrete = 3, Cement = 13, SortedWaste = 17, UnsortedWaste = 18,
              HardenConcreteWaste = 19, Engraved = 20;
constexpr int M1 = 0, M2 = 1, M5 = 4, Waste = 5;

struct Site {
    Site() {
        site.ground = 5;
        Build::LogisticsServices& services = Build::LogisticsServices::Get();
        services.siteMilestone = [this] { return milestone; };
        services.addFloorMaterialAmount = [this](int16_t floor, float amount) { floorTotals[floor] += amount; };
    }
    ~Site() {
        Build::LogisticsServices& services = Build::LogisticsServices::Get();
        services.siteMilestone = nullptr;
        services.addFloorMaterialAmount = nullptr;
        services.deliveryArea = nullptr;
    }
    // Sizes in cells of a type, the same in every direction.
    void Size(Build::LegoComponentType type, int16_t width, int16_t depth) {
        site.sizes[{type, Build::LegoDirections::Unspecified}] = Build::GridPoint(width, depth);
    }
    SiteFakes::FakeLego& Lego(int x, int z, int layer) { return site.At(x, site.ground, z, layer); }

    LogisticsTest::LevelLogistics logistics{Catalogue()};
    LogisticsTest::Clock clock;
    SiteFakes::FakeSite site;
    int milestone = 0;
    std::map<int16_t, float> floorTotals;
};

} // namespace StorageFixture
