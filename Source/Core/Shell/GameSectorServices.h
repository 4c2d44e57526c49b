#pragma once
#include <map>
#include <memory>
#include "Construction/Sectors/ISectorServices.h"

namespace Build {

class DecorableManager;
class GameUI;
class SectorView;

// What the sectors of a running level ask of the game: the building
// manager's stacked sectors and supply areas, the fixed sectors' marks and
// plans on the site, a label for every sector, which it owns, and the level's
// decoration manager. Installed while a level runs; the grid draws the
// sectors' marks again after each edit.
class GameSectorServices : public ISectorServices {
public:
    // The labels go to the interface, when there is one; the decorables to the manager, when there is one.
    explicit GameSectorServices(GameUI* ui, DecorableManager* decorations = nullptr);
    ~GameSectorServices() override;

    void CreateStackedSectors(const std::shared_ptr<Sector>& sector) override;
    void CollectSupplyAreaZones(int16_t floor, const GridPoint& point, RectZone& zone) override;
    void MoveView(Sector& sector) override;
    void AttachView(Sector& sector) override;
    void DetachView(Sector& sector) override;
    void ShowFixedSector(SectorFixed& fixed) override;
    void RestoreCells(SectorFixed& fixed, const Rectangle& rectangle, SectorCategory category) override;
    void SetFixedSectorPlanVisible(SectorFixed& fixed, bool visible) override;
    void RegisterDecorable(IDecorable& decorable) override;
    void UnregisterDecorable(IDecorable& decorable) override;
    bool IsDecorableRegistered(const IDecorable& decorable) const override;

    SectorView* FindView(const Sector& sector) const;
    size_t GetViewCount() const { return m_views.size(); }

private:
    GameUI* m_ui;
    DecorableManager* m_decorations;
    std::map<const Sector*, std::unique_ptr<SectorView>> m_views;
};

} // namespace Build
