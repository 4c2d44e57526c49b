/*
 * Shows one particle node beside a lego cell by hanging it on the parent of the cell's lego. Both
 * show methods hide first, then scale, place and attach the node and switch its emitters on.
 * Having a parent is the only record of being shown, so hiding and the shown test both rely on it.
 */
#include "Core/Scene/GameSiteParticles.h"
#include "Construction/Scene/Lego.h"
#include "Core/Scene/GameScene.h"
#include "Graphics/ParticleSystemNode.h"

namespace Build {

GameSiteParticles::GameSiteParticles() : m_node(std::make_unique<Tarnwick::Graphics::ParticleSystemNode>()) {}

// The body runs before m_node is destroyed, so the parent lets go of the node while it still
// exists.
GameSiteParticles::~GameSiteParticles() { Hide(); }

bool GameSiteParticles::Create(const std::string& templateName) { return m_node->CreateParticleSystem(templateName); }

void GameSiteParticles::ShowAt(const GridPosition& cell, int32_t roomLayer, float size) {
    Hide();
    Lego& lego = GameScene::GetInstance().GetPartitionNode(cell, roomLayer);
    Tarnwick::Graphics::SceneGraphNode* parent = lego.GetParent();
    // Hide has already run, so a lego without a parent leaves the particles hidden, even if they
    // were showing elsewhere.
    if (!parent) return;
    m_node->SetScale(Tarnwick::Graphics::Point3(size, size, size));
    Tarnwick::Graphics::Point3 at = lego.GetPosition();
    // Shifts by half the size on x and z only: with size 10 and a lego at (40, 0, 60), the node
    // goes to (35, 0, 55).
    at.x -= size / 2;
    at.z -= size / 2;
    m_node->SetPosition(at);
    parent->AddChild(m_node.get());
    m_node->SetEmittersEnabled(true);
}

void GameSiteParticles::ShowOver(const GridPosition& cell, int32_t roomLayer, const Tarnwick::Vector3D<float>& offset,
                                 const Tarnwick::Vector3D<float>& box) {
    Hide();
    Lego& lego = GameScene::GetInstance().GetPartitionNode(cell, roomLayer);
    Tarnwick::Graphics::SceneGraphNode* parent = lego.GetParent();
    if (!parent) return;
    m_node->SetScale(Tarnwick::Graphics::Point3(box.x, box.y, box.z));
    Tarnwick::Graphics::Point3 at = lego.GetPosition();
    // The offset is added as given, with no half-size shift as in ShowAt.
    m_node->SetPosition(Tarnwick::Graphics::Point3(at.x + offset.x, at.y + offset.y, at.z + offset.z));
    parent->AddChild(m_node.get());
    m_node->SetEmittersEnabled(true);
}

void GameSiteParticles::Hide() {
    if (Tarnwick::Graphics::SceneGraphNode* parent = m_node->GetParent()) {
        parent->RemoveChild(m_node.get());
        m_node->SetEmittersEnabled(false);
    }
}

bool GameSiteParticles::IsShown() const { return m_node->GetParent() != nullptr; }

} // namespace Build
