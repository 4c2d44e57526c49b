#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include "Construction/Geometry/GridPoint.h"
#include "Construction/Geometry/Rectangle.h"
#include "Construction/Sectors/SectorCategory.h"

namespace Build {

class IDecorable;
class RectZone;
class Sector;
class SectorFixed;

// What the sectors ask of the site around them: the building manager's
// stacked sectors and supply areas, the marks and labels that show sectors on
// the site, the decoration manager and the vehicle park. The game installs
// one while a level runs; without it, and in tests that install none, every
// request does nothing.
class ISectorServices {
public:
    virtual ~ISectorServices() = default;

    // The building manager makes on the sector's floor the sectors that the
    // floor below must have stacked over it.
    virtual void CreateStackedSectors(const std::shared_ptr<Sector>& sector) { (void)sector; }
    // Adds to the zone the cells of the floor's supply area nearest to the
    // point and of its default supply area.
    virtual void CollectSupplyAreaZones(int16_t floor, const GridPoint& point, RectZone& zone) {
        (void)floor, (void)point, (void)zone;
    }

    // The sector's marks on the floor are drawn again after its zone changed.
    virtual void RedrawFloorMarks(Sector& sector) { (void)sector; }
    // The sector's label follows its zone; it is made with the sector (and
    // once a load is over) and goes with it.
    virtual void MoveView(Sector& sector) { (void)sector; }
    virtual void AttachView(Sector& sector) { (void)sector; }
    virtual void DetachView(Sector& sector) { (void)sector; }

    // A fixed sector shows itself on the site once a sector holds it; the
    // cells of a rectangle get back the plan marks of a category.
    virtual void ShowFixedSector(SectorFixed& fixed) { (void)fixed; }
    virtual void RestoreCells(SectorFixed& fixed, const Rectangle& rectangle, SectorCategory category) {
        (void)fixed, (void)rectangle, (void)category;
    }
    virtual void SetFixedSectorPlanVisible(SectorFixed& fixed, bool visible) { (void)fixed, (void)visible; }

    virtual void RegisterDecorable(IDecorable& decorable) { (void)decorable; }
    virtual void UnregisterDecorable(IDecorable& decorable) { (void)decorable; }
    virtual bool IsDecorableRegistered(const IDecorable& decorable) const {
        (void)decorable;
        return false;
    }

    // The vehicle park: whether a vehicle of the kind was ever rented, and the
    // name of its model of that kind.
    virtual bool HasRentedVehicleOfKind(int32_t kind) const {
        (void)kind;
        return false;
    }
    virtual std::string GetVehicleModelNameOfKind(int32_t kind) const {
        (void)kind;
        return std::string();
    }

    // The services in use.
    static ISectorServices& Get();
    // Null goes back to the services that do nothing.
    static void Install(ISectorServices* services);
};

} // namespace Build
