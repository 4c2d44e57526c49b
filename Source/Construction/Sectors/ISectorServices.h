#pragma once
#include <cstdint>
#include <memory>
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
// the site, and the decoration manager. The game installs one; until then,
// and in tests that install none, every request does nothing.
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
    // The sector's label follows its zone; once a load is over it is shown again.
    virtual void MoveView(Sector& sector) { (void)sector; }
    virtual void AttachView(Sector& sector) { (void)sector; }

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

    // The services in use.
    static ISectorServices& Get();
    // Null goes back to the services that do nothing.
    static void Install(ISectorServices* services);
};

} // namespace Build
