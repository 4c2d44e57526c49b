#pragma once
#include <cstdint>
#include <memory>
#include "Construction/Building/ConnectionInfo.h"
#include "Construction/Geometry/RectZone.h"
#include "Construction/Placeables/IPlacable.h"

namespace Build {

// The trench that joins the excavation to an outside network (type 0 and 1
// the two the excavation asks for) at the border of the site's connection
// zone. While it is moved it snaps onto a straight strip of the connection
// zone through the mouse cell, as wide as it is; it may be placed when one
// end lies on the zone's border and the other stops at the excavation's edge.
// Placed, the building manager and the excavation share it; it owns its
// allowed zone and, through its placeable part, its plan graphics.
class ExternalLinking : public IPlacable, public std::enable_shared_from_this<ExternalLinking> {
public:
    // The current tag and the marks of the trench while it is not settled.
    static constexpr int32_t TrenchTag = 37;

    // Type 2, no width: for loading.
    ExternalLinking();
    // As the placing mode makes one: width by width cells at (0, 0, 0).
    ExternalLinking(int32_t type, int16_t width);
    ~ExternalLinking() override;

    void SetOrientation(int32_t orientation) override;
    void Rotate() override;
    void RotatePlanGraphics() override {}
    // Snaps onto the connection zone's strip through the cell; false, and
    // refused, where there is none.
    bool SetPosition(const GridPosition& cell) override;
    bool IsPlacementValid() override { return CanPlace(); }
    bool CanPlace();
    // Then the building manager takes it and it occupies the first zone pair.
    void Place(int32_t tag, int32_t subtype) override;
    void OnPlaced() override { DrawComponents(0); }
    // Its cells become floor again and free in both zone pairs.
    void Uninstall();
    // 0 the trench marks, 1 no marks, 2 the marks settled.
    void DrawComponents(int mode);
    ConnectionInfo GetConnectionInfo() const;
    // The placeable part from version 32 on, then its own block.
    void Serialize(Tarnwick::Serializer& serializer) override;

    int32_t GetType() const { return m_type; }
    int16_t GetWidth() const { return m_width; }
    int16_t GetHalfWidth() const { return m_halfWidth; }
    bool IsRefused() const { return m_refused; }
    const RectZone& GetAllowedZone() const { return m_allowed; }

private:
    void ComputeAllowedZone();
    // Whether the line of cells is one cell thick and wholly on the connection zone's border.
    static bool IsOnBorder(const RectZone& zone, const Rectangle& line);

    int32_t m_type = 2;
    RectZone m_allowed;
    int16_t m_width = 0;
    int16_t m_halfWidth = 0;
    int16_t m_minX = 0, m_minZ = 0, m_maxX = 0, m_maxZ = 0;
    bool m_refused = false;
};

} // namespace Build
