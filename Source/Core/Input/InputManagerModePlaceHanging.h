#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include "Construction/Geometry/GridPoint.h"
#include "Core/Input/InputManagerPlaceFixedSizeItem.h"

namespace Build {

class BuildingSite;

// Input mode 7, where the player hangs a hoist or a discharge spout against
// the building: a one-cell preview follows the pointer and is valid beside a
// building cell of the scaffold or facade kinds (its anchor) that no other
// such machine holds, over ground; placed, the machine stands in the anchor
// cell at the top of its column, facing the preview's cell.
class InputManagerModePlaceHanging : public InputManagerPlaceFixedSizeItem {
public:
    static constexpr const char* HoisterType = "HangingTypeHoister";
    static constexpr const char* DischargeType = "HangingTypeDischarge";
    // The settled tags of the building cells a machine hangs on, and of the ground under it.
    static constexpr int32_t ScaffoldTag = 23;
    static constexpr int32_t FacadeTag = 24;
    static constexpr int32_t GroundTag = 1;

    explicit InputManagerModePlaceHanging(IInputSurface* surface = nullptr);
    ~InputManagerModePlaceHanging() override;

    void SetBuildingSite(std::function<BuildingSite*()> site) { m_site = std::move(site); }
    void SetHangingType(const std::string& name) { m_hangingType = name; }
    const std::string& GetHangingType() const { return m_hangingType; }

    // A new preview, then the base.
    void SetFloor(int16_t floor) override;
    void PrepareNextItem(const IPlacable& placed) override;
    bool IsItemValid() override;
    // On load a preview of the mode is read.
    void SerializeItem(Tarnwick::Serializer& serializer) override;

    // The first of the four neighbours of the cell, from (0, +1) on by quarter
    // turns, whose building lego has a hanging tag; false when none has.
    bool FindAnchor(const GridPosition& cell, GridPoint& direction) const;
    // The machine of the hanging type at the top of the anchor's column.
    void Hang();

private:
    void MakePreview(const GridPosition& cell);
    BuildingSite* Site() const { return m_site ? m_site() : nullptr; }

    std::string m_hangingType;
    std::function<BuildingSite*()> m_site;
};

} // namespace Build
