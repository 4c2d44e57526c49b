#pragma once
#include <cstdint>
#include <set>
#include <utility>
#include "Construction/Geometry/GridPosition.h"
#include "Tools/Vector.h"

namespace CEGUI {
class Window;
}

namespace Tarnwick {
class Serializer;
}

namespace Build {

// Where an attached widget's window goes relative to its point: a world
// offset added before projection, the anchors (horizontal 0 start, 1 centre,
// 2 end; vertical 0 top, 1 centre, 2 bottom) and a screen offset in relative
// screen units added after it.
struct AttachedWidgetPlacement {
    Tarnwick::Vector3D<float> worldOffset;
    int32_t horizontalAnchor = 0;
    int32_t verticalAnchor = 0;
    float screenOffsetX = 0;
    float screenOffsetY = 0;
};

// A window that the in-game interface keeps over a point of the 3D site,
// shown only while its floor is on display. An abstract base: a subclass
// gives the window and its run-time type id, registers with the interface
// and unregisters when it goes. The floor flags given with a position are
// the floor itself, or, negative (bit 15 set), ask for the floor of the
// position.
class AttachedWidget {
public:
    using Point = Tarnwick::Vector3D<float>;
    static constexpr int16_t FloorFromPosition = int16_t(0x8000);
    // The bytes of the saved form.
    static constexpr size_t SavedSize = 43;

    AttachedWidget(const Point& point, const AttachedWidgetPlacement& placement, int16_t floorFlags);
    // At the block's centre (with the ground height).
    AttachedWidget(const GridPosition& block, const AttachedWidgetPlacement& placement, int16_t floorFlags);
    AttachedWidget(const AttachedWidget&) = delete;
    AttachedWidget& operator=(const AttachedWidget&) = delete;
    virtual ~AttachedWidget() = default;

    virtual CEGUI::Window* GetWindow() const = 0;
    // The window, in relative metrics, at GetScreenPosition.
    virtual void UpdateScreenPosition();
    // The projected point plus offset, moved by the anchors and the screen offset.
    virtual std::pair<float, float> GetScreenPosition() const;
    // No marks: point, offset, anchors, screen offset, floor and flag.
    virtual void Serialize(Tarnwick::Serializer& serializer);
    // Stores the flag and shows or hides the window.
    virtual void SetVisible(bool visible);
    virtual bool IsVisible() const { return m_visible; }
    virtual void SetBlockPosition(const GridPosition& block, int16_t floorFlags);
    // Keeps the point and its floor; the window moves at the next placing.
    virtual void SetPosition(const Point& point, int16_t floorFlags);
    virtual int GetTypeId() const = 0;

    int16_t GetFloor() const { return m_floor; }
    const Point& GetWorldPoint() const { return m_point; }
    const AttachedWidgetPlacement& GetPlacement() const { return m_placement; }

    // A new run-time type id, from a counter starting at 0.
    static int NewTypeId();
    // The types of the need views, which the modes other than the sector
    // mode show; each need view class enters its own id.
    static std::set<int>& NeedViewTypes();
    // The window's relative place for a projected point, by the anchors.
    static std::pair<float, float> Anchor(std::pair<float, float> projected, float width, float height,
                                          const AttachedWidgetPlacement& placement);

private:
    Point m_point;
    AttachedWidgetPlacement m_placement;
    int16_t m_floor = 0;
    bool m_visible = true;
};

} // namespace Build
