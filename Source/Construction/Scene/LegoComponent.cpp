/*
 * Builds a component's mesh from its catalogue definition and keeps the occluder records of its
 * lego in step with what is shown. Show and Hide report only real changes of visibility, and only
 * once SetLego has tied the component to a lego.
 */
#include "Construction/Scene/LegoComponent.h"
#include "Construction/Lego/ComponentSelector.h"
#include "Construction/Scene/Lego.h"
#include "Core/Scene/GameScene.h"

namespace Build {

LegoComponent::LegoComponent(LegoComponentType kind, LegoDirection direction)
    : m_direction(direction), m_kind(kind), m_definition(GetComponentDefinition(kind, direction)) {
    m_typeText = "legocomponent";
    if (!m_definition) return;
    SetMesh(m_definition->model);
    const float unit = GameScene::GetInstance().GetUnitSize();
    SetPosition(Tarnwick::Graphics::Point3(m_definition->position[0] * unit, m_definition->position[1] * unit,
                                           m_definition->position[2] * unit));
}

LegoComponent::~LegoComponent() { ReleaseEntity(); }

void LegoComponent::Show() {
    // Tested before Mesh::Show, while IsVisible still gives the old state; a second Show thus
    // registers nothing twice.
    if (!IsVisible() && m_lego) m_lego->RegisterOccluder(*this);
    Mesh::Show();
}

void LegoComponent::Hide() {
    if (IsVisible() && m_lego) m_lego->UnregisterOccluder(*this);
    Mesh::Hide();
}

void LegoComponent::SetFaceMaterial(const std::string& materialName, int32_t face) {
    if (!m_definition) return;
    // FaceWhole goes on as -1; a face outside FaceFront to FaceFrame is ignored here, whereas
    // GetFaceMaterialName reads sub-mesh 0 for it.
    if (face == FaceWhole)
        SetMaterialName(materialName, -1);
    else if (face >= FaceFront && face <= FaceFrame)
        SetMaterialName(materialName, m_definition->faceSubMeshes[face]);
}

std::string LegoComponent::GetFaceMaterialName(int32_t face) {
    if (!m_definition) return std::string();
    const size_t subEntity = face >= FaceFront && face <= FaceFrame ? m_definition->faceSubMeshes[face] : 0;
    return GetMaterialName(subEntity);
}

} // namespace Build
