#pragma once
#include <cstdint>
#include <map>
#include <memory>

namespace Tarnwick {
class Serializer;
}

namespace Build::BuildingConstruction {

class FloorState;

// The in-game control bar (floor, crew and work bars) as the building
// manager, which owns it, sees it. The bar itself draws and lives with the
// interface; the manager only saves it, refreshes its floor views, collapses
// it and selects the floor button of the displayed floor.
class IControlBar {
public:
    virtual ~IControlBar() = default;

    virtual void Serialize(Tarnwick::Serializer& serializer) = 0;
    // Collapsed, the bar takes no room and no mouse; expanded while a crew is dragged.
    virtual void SetCollapsed(bool collapsed) = 0;
    // With needsOnly, only the view's need icons.
    virtual void RefreshFloorStateView(int16_t floor, bool needsOnly) = 0;
    virtual void SetFloorStates(const std::map<int16_t, std::shared_ptr<FloorState>>& states) = 0;
    // Selects the floor button of the floor; nothing for a floor without one.
    virtual void SelectFloorButton(int16_t floor) = 0;
};

} // namespace Build::BuildingConstruction
