/*
 * Turns floors into pixel positions on the vertical floor scale and screen points back into
 * floors, with row and cap heights taken from the rendered lift images. The image helpers load an
 * imageset on demand, so the geometry calls need CEGUI's image manager to exist. Floors count
 * upwards while y grows downwards, so positions are measured from the top floor.
 */
#include "UI/Interface/ControlBar/HudElement.h"
#include <CEGUI/Image.h>
#include <CEGUI/ImageManager.h>
#include <set>
#include "Graphics/GUIWidgetHandler.h"
#include "Serializer.h"

namespace Build {

namespace {
// Sizes of the lift images, truncated to whole pixels.
CEGUI::Vector2f ImageSize(const char* name) {
    const CEGUI::Sizef size = FindImage(HudElement::ImagesetName, name).getRenderedSize();
    return CEGUI::Vector2f(float(int16_t(size.d_width)), float(int16_t(size.d_height)));
}
} // namespace

void FindOrLoadImageset(const std::string& name) {
    // Sets already handled are remembered, so the walk over the image manager's images is not
    // repeated for them.
    static std::set<std::string> known;
    if (known.count(name)) return;
    CEGUI::ImageManager& images = CEGUI::ImageManager::getSingleton();
    // The slash keeps a set named "Lift" from matching the images of a set named "LiftB".
    const std::string prefix = name + "/";
    bool loaded = false;
    for (CEGUI::ImageManager::ImageIterator it = images.getIterator(); !it.isAtEnd() && !loaded; ++it)
        loaded = it.getCurrentKey().compare(0, prefix.size(), prefix) == 0;
    if (!loaded) images.loadImageset(name + ".imageset", "");
    known.insert(name);
}

const CEGUI::Image& FindImage(const std::string& imageset, const std::string& image) {
    FindOrLoadImageset(imageset);
    return CEGUI::ImageManager::getSingleton().get(imageset + "/" + image);
}

HudElement::HudElement(int16_t bottomFloor, int16_t topFloor, int16_t groundFloor)
    : m_bottomFloor(bottomFloor), m_topFloor(topFloor), m_groundFloor(groundFloor),
      m_widgets(&Tarnwick::GUIWidgetHandler::GetInstance()) {}

HudElement::~HudElement() = default;

void HudElement::Serialize(Tarnwick::Serializer& s) {
    s.ReadWrite16(m_bottomFloor);
    s.ReadWrite16(m_topFloor);
    s.ReadWrite16(m_groundFloor);
}

CEGUI::Vector2f HudElement::GetScaleTopOffset() { return CEGUI::Vector2f(0, ImageSize(TopImage).d_y); }

CEGUI::Vector2f HudElement::GetFloorRowSize() { return ImageSize(RowImage); }

CEGUI::Vector2f HudElement::GetFloorPosition(int16_t floor) const {
    const int16_t row = int16_t(GetFloorRowSize().d_y);
    const int16_t top = int16_t(GetScaleTopOffset().d_y);
    // With rows of 20, a cap of 10 and top floor 5, floor 3 starts at 20 x 2 + 10 = 50.
    return CEGUI::Vector2f(0, float(int16_t(row * (m_topFloor - floor) + top)));
}

CEGUI::Vector2f HudElement::GetScaleBottom() const {
    return CEGUI::Vector2f(0, float(int(GetFloorPosition(m_bottomFloor).d_y + GetFloorRowSize().d_y)));
}

int16_t HudElement::GetFloorAt(const Tarnwick::Vector<short>& point, float scaleTop, bool* aboveTop,
                               bool* belowBottom) const {
    const float row = GetFloorRowSize().d_y;
    const float d = float(int(point.y - int16_t(GetScaleTopOffset().d_y))) - scaleTop;
    // With rows of 20, a cap of 10, top floor 5 and scaleTop 100, a point at y 155 gives d = 45,
    // two whole rows, and so floor 3. A row height of zero counts as no rows, which avoids
    // dividing by it.
    const int rows = row > 0 ? int(d / row) : 0;
    int16_t floor = int16_t(m_topFloor - rows);
    if (floor < m_bottomFloor) {
        floor = m_bottomFloor;
        if (belowBottom) *belowBottom = true;
    }
    if (floor > m_topFloor) {
        floor = m_topFloor;
        if (aboveTop) *aboveTop = true;
    }
    return floor;
}

} // namespace Build
