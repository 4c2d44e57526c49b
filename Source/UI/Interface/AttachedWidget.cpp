#include "UI/Interface/AttachedWidget.h"
#include <CEGUI/CEGUI.h>
#include "Core/Scene/GameScene.h"
#include "Core/Camera/GameCamera.h"
#include "Graphics/Engine.h"

namespace Build {

AttachedWidget::AttachedWidget(const GridPosition& block, const Point& worldOffset, int32_t horizontalAnchor,
                               int32_t verticalAnchor, const Tarnwick::Vector<int16_t>& pixelOffset, int32_t flags)
    : m_block(block), m_worldOffset(worldOffset), m_horizontalAnchor(horizontalAnchor),
      m_verticalAnchor(verticalAnchor), m_pixelOffset(pixelOffset), m_flags(flags) {}

int32_t AttachedWidget::NewTypeId() {
    static int32_t next = 0;
    return next++;
}

std::set<int32_t>& AttachedWidget::NeedViewTypes() {
    static std::set<int32_t> types;
    return types;
}

void AttachedWidget::SetBlockPosition(const GridPosition& block, int32_t flags) {
    m_block = block;
    Point world = GameScene::GetInstance().GetBlockCentre(block, false);
    world.x += m_worldOffset.x;
    world.y += m_worldOffset.y;
    world.z += m_worldOffset.z;
    SetPosition(world, flags);
}

void AttachedWidget::SetPosition(const Point& world, int32_t flags) {
    m_world = world;
    m_flags = flags;
    UpdateScreenPosition();
}

void AttachedWidget::UpdateScreenPosition() {
    CEGUI::Window* window = GetWindow();
    GameCamera* camera = GameScene::GetInstance().GetCamera().get();
    if (!window || !camera || !camera->GetOgreCamera()) return;
    const auto [fx, fy] = Tarnwick::Graphics::Engine::GetInstance().WorldToScreen(
        Tarnwick::Graphics::Point3(m_world.x, m_world.y, m_world.z), camera);
    const CEGUI::Sizef screen = CEGUI::System::getSingleton().getRenderer()->getDisplaySize();
    const CEGUI::Sizef size = window->getPixelSize();
    const float x = fx * screen.d_width - size.d_width * 0.5f * float(m_horizontalAnchor) + float(m_pixelOffset.x);
    const float y = fy * screen.d_height - size.d_height * 0.5f * float(m_verticalAnchor) + float(m_pixelOffset.y);
    window->setPosition(CEGUI::UVector2(CEGUI::UDim(0, x), CEGUI::UDim(0, y)));
}

void AttachedWidget::SetVisible(bool visible) {
    if (CEGUI::Window* window = GetWindow()) window->setVisible(visible);
}

bool AttachedWidget::IsVisible() const {
    CEGUI::Window* window = GetWindow();
    return window && window->isVisible();
}

} // namespace Build
