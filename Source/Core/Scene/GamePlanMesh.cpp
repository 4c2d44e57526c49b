/*
 * Wraps one engine mesh that starts hidden, hangs under a floor or one of its rooms, and is then
 * moved, scaled, turned and shown by plain forwarding calls. Both attach calls end in AttachTo,
 * which takes the mesh off its old parent first, so that it hangs under one node at a time.
 */
#include "Core/Scene/GamePlanMesh.h"
#include "Construction/Scene/BuildingSiteScene.h"
#include "Construction/Scene/Floor.h"
#include "Construction/Scene/Room.h"
#include "Graphics/Mesh.h"

namespace Build {

GamePlanMesh::GamePlanMesh(const std::string& meshName) : m_mesh(std::make_unique<Tarnwick::Graphics::Mesh>()) {
    m_mesh->SetMesh(meshName);
    m_mesh->Hide();
}

// The parent was given a plain pointer, so the mesh must leave it before the unique_ptr frees it.
GamePlanMesh::~GamePlanMesh() {
    if (Tarnwick::Graphics::SceneGraphNode* parent = m_mesh->GetParent()) parent->RemoveChild(m_mesh.get());
}

void GamePlanMesh::AttachToFloor(int16_t floor) { AttachTo(BuildingSiteScene::GetInstance().GetFloor(floor)); }

void GamePlanMesh::AttachToRoom(int16_t floor, int32_t roomLayer) {
    AttachTo(BuildingSiteScene::GetInstance().GetFloor(floor).GetRoom(roomLayer));
}

void GamePlanMesh::AttachTo(Tarnwick::Graphics::SceneGraphNode& node) {
    Tarnwick::Graphics::SceneGraphNode* parent = m_mesh->GetParent();
    if (parent == &node) return;
    if (parent) parent->RemoveChild(m_mesh.get());
    node.AddChild(m_mesh.get());
}

void GamePlanMesh::SetPosition(const Point& p) { m_mesh->SetPosition(Tarnwick::Graphics::Point3(p.x, p.y, p.z)); }

void GamePlanMesh::SetScale(float x, float y, float z) { m_mesh->SetScale(Tarnwick::Graphics::Point3(x, y, z)); }

void GamePlanMesh::Yaw(float radians) { m_mesh->Yaw(radians); }

void GamePlanMesh::Show() { m_mesh->Show(); }

void GamePlanMesh::Hide() { m_mesh->Hide(); }

bool GamePlanMesh::IsVisible() const { return m_mesh->IsVisible(); }

} // namespace Build
