#pragma once
// The scene, logistics, project and types of the sector grid and building
// manager tests: a room, stairs that stack from floor to floor, an external
// porch for the ground floor's ring; the ground floor is 5.
#include <memory>
#include <string>
#include "Construction/Building/BuildingManager.h"
#include "Construction/Building/ExcavationArea.h"
#include "Construction/Sectors/SectorFixed.h"
#include "Construction/Sectors/SectorGrid.h"
#include "LogisticsTestSupport.h"
#include "model/SectorFixtures.h"
#include "model/SiteFakes.h"

namespace SectorGridFixture {

using Build::GridPosition;
using Build::Rectangle;
using Build::RectZone;

struct Floors {
    Floors() {
        site.ground = 5;
        site.bottom = 0;
        room = &project.AddType("Room");
        stairs = &project.AddType("Stairs", {{"category", "SectorCommunication"},
                                             {"geometry", "fixedsize"},
                                             {"size", "2,3"},
                                             {"is_stairs", "yes"},
                                             {"tracable", "false"},
                                             {"stack_policy", "auto"}});
        porch = &project.AddType("Porch", {{"category", "SectorCommunication"},
                                           {"geometry", "fixedsize"},
                                           {"size", "3,2"},
                                           {"external", "true"},
                                           {"tracable", "false"}});
    }
    ~Floors() { Build::BuildingConstruction::BuildingManager::DeleteInstance(); }

    static Build::SectorGrid::ZoneList Zones(std::initializer_list<Rectangle> rectangles) {
        Build::SectorGrid::ZoneList zones;
        for (const Rectangle& r : rectangles) zones.emplace_back(r);
        return zones;
    }
    // The ground floor's grid over the excavated plot, as the first milestone makes it.
    std::shared_ptr<Build::SectorGrid> GroundGrid(const RectZone& plot) {
        Manager().GetExcavationArea()->SetFootprint(plot);
        Manager().GetExcavationArea()->SetValidated(true);
        Manager().ReachMilestone(0);
        return Manager().GetSectorGrid(site.ground);
    }
    static Build::BuildingConstruction::BuildingManager& Manager() {
        return Build::BuildingConstruction::BuildingManager::GetInstance();
    }
    int16_t Count(Build::SectorInfo& type, int16_t floor) { return type.GetCount(floor); }

    // First made, last gone: the floors' supply areas live in it.
    LogisticsTest::LevelLogistics logistics;
    SiteFakes::FakeSite site;
    SectorFixtures::CurrentProject project;
    Build::SectorInfo *room, *stairs, *porch;
};

} // namespace SectorGridFixture
