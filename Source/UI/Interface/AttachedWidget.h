#pragma once
#include <cstdint>
#include <set>
#include "Construction/Geometry/GridPosition.h"
#include "Tools/Vector.h"

namespace CEGUI {
class Window;
}

namespace Build {

// A widget pinned to a point of the site: each refresh puts its window over
// the point's place on the screen, anchored there by its left, centre or
// right (0, 1, 2) and its top, middle or bottom (0, 1, 2), shifted by a pixel
// offset. The interface shows it on the floor of its block, in the modes
// that show its type. A subclass gives the window and its type id, registers
// with the interface and unregisters when it goes. It has no save block.
class AttachedWidget {
public:
    using Point = Tarnwick::Vector3D<float>;

    AttachedWidget(const GridPosition& block, const Point& worldOffset, int32_t horizontalAnchor,
                   int32_t verticalAnchor, const Tarnwick::Vector<int16_t>& pixelOffset, int32_t flags);
    virtual ~AttachedWidget() = default;
    AttachedWidget(const AttachedWidget&) = delete;
    AttachedWidget& operator=(const AttachedWidget&) = delete;

    virtual CEGUI::Window* GetWindow() const = 0;
    virtual void UpdateScreenPosition();
    virtual void SetVisible(bool visible);
    virtual bool IsVisible() const;
    // The world centre of the block, raised by the world offset.
    virtual void SetBlockPosition(const GridPosition& block, int32_t flags);
    virtual void SetPosition(const Point& world, int32_t flags);
    // The id of the widget's class, taken from NewTypeId once for the class.
    virtual int32_t GetTypeId() const = 0;

    static int32_t NewTypeId();
    // The types of the need views, which the modes other than the sector
    // mode show; each need view class enters its own id.
    static std::set<int32_t>& NeedViewTypes();
    const GridPosition& GetBlock() const { return m_block; }
    int16_t GetFloor() const { return m_block.floor; }
    const Point& GetWorldPosition() const { return m_world; }

private:
    GridPosition m_block;
    Point m_worldOffset;
    Point m_world;
    int32_t m_horizontalAnchor;
    int32_t m_verticalAnchor;
    Tarnwick::Vector<int16_t> m_pixelOffset;
    int32_t m_flags;
};

} // namespace Build
