#pragma once
#include <CEGUI/Size.h>
#include <CEGUI/Vector.h>
#include <cstdint>
#include <string>
#include "Graphics/GUIEventSubscriber.h"
#include "Tools/Vector.h"

namespace CEGUI {
class Image;
}

namespace Tarnwick {
class GUIWidgetHandler;
class Serializer;
} // namespace Tarnwick

namespace Build {

// Makes sure the imageset of that name is loaded, loading name + ".imageset"
// from the default resource group on first use; never unloads it. CEGUI 0.8
// keeps images, not imagesets: the set is the prefix of its images' names.
void FindOrLoadImageset(const std::string& name);
// An image of a set, loading the set first; CEGUI's error for an unknown image.
const CEGUI::Image& FindImage(const std::string& imageset, const std::string& image);

// The base of the bars of the building control bar: the site's floor range,
// the same six size and position operations on each bar's own window, the
// floor range in saves, and the geometry of the vertical floor scale drawn
// with the lift images of "TambleLook" (one row per floor, the top floor at
// the top, a cap above it).
class HudElement : public Tarnwick::GUIEventSubscriber {
public:
    static constexpr const char* ImagesetName = "TambleLook";
    static constexpr const char* TopImage = "LiftTop";
    static constexpr const char* RowImage = "LiftMiddleNormal";

    HudElement(int16_t bottomFloor, int16_t topFloor, int16_t groundFloor);
    ~HudElement() override = 0;

    // The three floors as 2-byte values, no marks.
    virtual void Serialize(Tarnwick::Serializer& serializer);
    // The bar's own window, in absolute pixels.
    virtual CEGUI::Sizef GetSize() const = 0;
    virtual void SetSize(const CEGUI::Sizef& size) = 0;
    virtual void SetWidth(float width) = 0;
    virtual void SetHeight(float height) = 0;
    virtual CEGUI::Vector2f GetPosition() const = 0;
    virtual void SetPosition(const CEGUI::Vector2f& position) = 0;

    // (0, height of the cap).
    static CEGUI::Vector2f GetScaleTopOffset();
    // The size of a floor's row.
    static CEGUI::Vector2f GetFloorRowSize();
    // The top of the floor's row: (0, row height x (top - floor) + cap).
    CEGUI::Vector2f GetFloorPosition(int16_t floor) const;
    // The bottom of the bottom floor's row.
    CEGUI::Vector2f GetScaleBottom() const;
    // The floor whose row holds the screen point's y, the scale's window
    // starting at scaleTop on screen; clamped to the range, setting the flag
    // of the side it passed (flags are only set, never cleared).
    int16_t GetFloorAt(const Tarnwick::Vector<short>& point, float scaleTop, bool* aboveTop = nullptr,
                       bool* belowBottom = nullptr) const;

    int16_t GetBottomFloor() const { return m_bottomFloor; }
    int16_t GetTopFloor() const { return m_topFloor; }
    int16_t GetGroundFloor() const { return m_groundFloor; }

protected:
    int16_t m_bottomFloor;
    int16_t m_topFloor;
    int16_t m_groundFloor;
    Tarnwick::GUIWidgetHandler* m_widgets;
};

} // namespace Build
