#pragma once
#include <map>
#include <memory>
#include "Construction/Sectors/ISectorServices.h"

namespace Build {

class GameUI;
class SectorView;

// What the sectors of a running level ask of the game: the building
// manager's stacked sectors and supply areas, the fixed sectors' marks and
// plans on the site, and a label for every sector, which it owns. Installed
// while a level runs; the grid draws the sectors' marks again after each edit.
class GameSectorServices : public ISectorServices {
public:
    // The labels go to the interface, when there is one.
    explicit GameSectorServices(GameUI* ui);
    ~GameSectorServices() override;

    void CreateStackedSectors(const std::shared_ptr<Sector>& sector) override;
    void CollectSupplyAreaZones(int16_t floor, const GridPoint& point, RectZone& zone) override;
    void MoveView(Sector& sector) override;
    void AttachView(Sector& sector) override;
    void DetachView(Sector& sector) override;
    void ShowFixedSector(SectorFixed& fixed) override;
    void RestoreCells(SectorFixed& fixed, const Rectangle& rectangle, SectorCategory category) override;
    void SetFixedSectorPlanVisible(SectorFixed& fixed, bool visible) override;

    SectorView* FindView(const Sector& sector) const;
    size_t GetViewCount() const { return m_views.size(); }

private:
    GameUI* m_ui;
    std::map<const Sector*, std::unique_ptr<SectorView>> m_views;
};

} // namespace Build
