/*
 * Keeps a window over a point of the 3D site. The point and its floor are stored by the position
 * setters, and the window moves only when UpdateScreenPosition projects the point through the
 * camera. The result is in fractions of the screen and is shifted by the anchors and offsets of
 * the placement. Subclasses supply the window, which may be null throughout.
 */
#include "UI/Interface/AttachedWidget.h"
#include <CEGUI/CEGUI.h>
#include "Core/Camera/GameCamera.h"
#include "Core/Scene/GameScene.h"
#include "Graphics/Engine.h"
#include "Serializer.h"

namespace Build {

AttachedWidget::AttachedWidget(const Point& point, const AttachedWidgetPlacement& placement, int16_t floorFlags)
    : m_placement(placement) {
    // Named with its class because a virtual call in a constructor does not reach a subclass's
    // override anyway.
    AttachedWidget::SetPosition(point, floorFlags);
}

AttachedWidget::AttachedWidget(const GridPosition& block, const AttachedWidgetPlacement& placement, int16_t floorFlags)
    : m_placement(placement), m_floor(floorFlags) {
    AttachedWidget::SetBlockPosition(block, floorFlags);
}

void AttachedWidget::SetBlockPosition(const GridPosition& block, int16_t floorFlags) {
    const int16_t floor = floorFlags < 0 ? block.floor : floorFlags;
    SetPosition(GameScene::GetInstance().GetBlockCentre(block, true), floor);
}

// A floor of 0 or more is taken as given. A negative one asks for the point's own floor, where a
// height of exactly 0 means the ground floor and any other height is looked up in the scene.
void AttachedWidget::SetPosition(const Point& point, int16_t floorFlags) {
    m_point = point;
    if (floorFlags >= 0)
        m_floor = floorFlags;
    else if (point.y == 0.0f)
        m_floor = GameScene::GetInstance().GetGroundFloor();
    else
        m_floor = GameScene::GetInstance().WorldToBlock(point).floor;
}

// A point at (0.5, 0.4) with a 0.2 by 0.1 window, anchors 1 and 2 and an x offset of 0.01 gives
// (0.41, 0.3). Other anchor values leave the point as the window's top left corner.
std::pair<float, float> AttachedWidget::Anchor(std::pair<float, float> p, float width, float height,
                                               const AttachedWidgetPlacement& placement) {
    if (placement.horizontalAnchor == 1) p.first -= width / 2;
    if (placement.horizontalAnchor == 2) p.first -= width;
    if (placement.verticalAnchor == 1) p.second -= height / 2;
    if (placement.verticalAnchor == 2) p.second -= height;
    return {p.first + placement.screenOffsetX, p.second + placement.screenOffsetY};
}

std::pair<float, float> AttachedWidget::GetScreenPosition() const {
    // Stays at the screen's corner when there is no camera to project with.
    std::pair<float, float> projected(0.0f, 0.0f);
    GameCamera* camera = GameScene::GetInstance().GetCamera().get();
    if (camera && camera->GetOgreCamera()) {
        const Point at(m_point.x + m_placement.worldOffset.x, m_point.y + m_placement.worldOffset.y,
                       m_point.z + m_placement.worldOffset.z);
        projected = Tarnwick::Graphics::Engine::GetInstance().WorldToScreen(
            Tarnwick::Graphics::Point3(at.x, at.y, at.z), camera);
    }
    float width = 0, height = 0;
    if (CEGUI::Window* window = GetWindow()) {
        const CEGUI::Sizef screen = CEGUI::System::getSingleton().getRenderer()->getDisplaySize();
        const CEGUI::Sizef size = window->getPixelSize();
        // Pixels become a fraction of the screen, as the projected point is: 120 of 1200 gives
        // 0.1. A display of zero size leaves 0 instead of dividing by it.
        if (screen.d_width > 0) width = size.d_width / screen.d_width;
        if (screen.d_height > 0) height = size.d_height / screen.d_height;
    }
    return Anchor(projected, width, height, m_placement);
}

void AttachedWidget::UpdateScreenPosition() {
    CEGUI::Window* window = GetWindow();
    if (!window) return;
    const auto [x, y] = GetScreenPosition();
    // Only the relative parts are set, and they count from the parent's size, so the parent must
    // cover the screen for the window to meet its point.
    window->setPosition(CEGUI::UVector2(CEGUI::UDim(x, 0), CEGUI::UDim(y, 0)));
}

// The order is the saved format: 12 bytes each for point and world offset, 8 each for anchors and
// screen offsets, 2 for the floor and 1 for the flag, 43 in all.
void AttachedWidget::Serialize(Tarnwick::Serializer& s) {
    s.SerializeInt(m_point.x);
    s.SerializeInt(m_point.y);
    s.SerializeInt(m_point.z);
    s.SerializeInt(m_placement.worldOffset.x);
    s.SerializeInt(m_placement.worldOffset.y);
    s.SerializeInt(m_placement.worldOffset.z);
    s.SerializeInt(m_placement.horizontalAnchor);
    s.SerializeInt(m_placement.verticalAnchor);
    s.SerializeInt(m_placement.screenOffsetX);
    s.SerializeInt(m_placement.screenOffsetY);
    s.ReadWrite16(m_floor);
    s.SerializeByte(m_visible);
    // The flag alone would not change the window, so it is applied through the virtual setter.
    if (s.IsReading()) SetVisible(m_visible);
}

void AttachedWidget::SetVisible(bool visible) {
    m_visible = visible;
    if (CEGUI::Window* window = GetWindow()) window->setVisible(visible);
}

int AttachedWidget::NewTypeId() {
    // Ids follow the order of the calls, so they hold for one run only and must not be saved.
    static int next = 0;
    return next++;
}

std::set<int>& AttachedWidget::NeedViewTypes() {
    // Created on the first call, so classes can enter their ids even during static initialisation.
    static std::set<int> types;
    return types;
}

} // namespace Build
