/*
 * Shows an item's place with two scene meshes, of which Show makes one visible and hides the
 * other. Update moves and scales both, so either is ready when validity changes, while Show alone
 * decides which is seen. The meshes are made from their names, at construction or, for graphics
 * being loaded, once Serialize has read the names. Until then both pointers are null, and the
 * methods that use them check for it.
 */
#include "Construction/Placeables/IPlacablePlanGraphicsMesh.h"
#include "Construction/ISiteScene.h"
#include "Construction/Placeables/IPlacable.h"
#include "Construction/Placeables/IPlanMesh.h"
#include "Serializer.h"

namespace Build {

namespace {
// Minus half pi radians, a turn of 90 degrees.
constexpr float QuarterTurn = -1.5707963f;
}

IPlacablePlanGraphicsMesh::IPlacablePlanGraphicsMesh(int32_t layer, bool lowered, const std::string& validMesh,
                                                     bool scaleValid, const std::string& notValidMesh,
                                                     bool scaleNotValid)
    : IPlacablePlanGraphics(MeshKind, layer, lowered), m_validName(validMesh.empty() ? DefaultValidMesh : validMesh),
      m_scaleValid(scaleValid), m_notValidName(notValidMesh.empty() ? DefaultNotValidMesh : notValidMesh),
      m_scaleNotValid(scaleNotValid) {
    MakeMeshes();
}

IPlacablePlanGraphicsMesh::IPlacablePlanGraphicsMesh(int32_t kind, int32_t layer)
    : IPlacablePlanGraphics(kind, layer, false), m_validName(DefaultValidMesh), m_notValidName(DefaultNotValidMesh) {}

IPlacablePlanGraphicsMesh::IPlacablePlanGraphicsMesh(const IPlacablePlanGraphicsMesh& other)
    : IPlacablePlanGraphics(other), m_validName(other.m_validName), m_scaleValid(other.m_scaleValid),
      m_notValidName(other.m_notValidName), m_scaleNotValid(other.m_scaleNotValid) {
    // Each object owns its meshes alone, so a copy asks the scene for its own pair by the same
    // names.
    MakeMeshes();
}

// Defined here because the header only declares IPlanMesh, and destroying the owned meshes needs
// the full type.
IPlacablePlanGraphicsMesh::~IPlacablePlanGraphicsMesh() = default;

std::unique_ptr<IPlacablePlanGraphicsMesh> IPlacablePlanGraphicsMesh::CreateForLoading(int32_t kind, int32_t layer) {
    return std::unique_ptr<IPlacablePlanGraphicsMesh>(new IPlacablePlanGraphicsMesh(kind, layer));
}

void IPlacablePlanGraphicsMesh::MakeMeshes() {
    ISiteScene& scene = ISiteScene::Get();
    m_validMesh = scene.CreatePlanMesh(m_validName);
    m_notValidMesh = scene.CreatePlanMesh(m_notValidName);
}

bool IPlacablePlanGraphicsMesh::Update(IPlacable& item) {
    const ISiteScene& scene = ISiteScene::Get();
    const GridPosition& centre = item.GetCentre();
    IPlanMesh::Point position = scene.GetBlockCentre(centre);
    // An even side has the footprint's middle on the line between two cells.
    const float half = scene.GetCellSize() * 0.5f;
    const GridPoint& size = item.GetSize();
    // A width of 4 centred on cell 10 covers 8 to 12, whose middle is 10, half a cell before the
    // middle of cell 10. A width of 3 covers 9 to 12 with its middle at 10.5, so it needs no
    // shift.
    if (size.x % 2 == 0) position.x -= half;
    if (size.z % 2 == 0) position.z -= half;
    position.y = Height - (IsLowered() ? scene.GetFirstFloorOffset() : 0.0f);
    for (auto [mesh, scaled] :
         {std::make_pair(m_validMesh.get(), m_scaleValid), std::make_pair(m_notValidMesh.get(), m_scaleNotValid)}) {
        if (!mesh) continue;
        // The scale is the size in cells, with the height left at 1.
        if (scaled) mesh->SetScale(float(size.x), 1.0f, float(size.z));
        mesh->SetPosition(position);
    }
    // This tells what the last Show or Hide left visible; the place is not checked again here.
    return m_validMesh && m_validMesh->IsVisible();
}

bool IPlacablePlanGraphicsMesh::Show(IPlacable& item) {
    SetVisible(true);
    // The answer of Update is dropped because it reflects the mesh shown before this call.
    Update(item);
    const bool valid = item.IsPlacementValid();
    // Both meshes go under the item's floor, the hidden one too, so they stay together when the
    // item changes floor.
    for (IPlanMesh* mesh : {m_validMesh.get(), m_notValidMesh.get()})
        if (mesh) mesh->AttachToFloor(item.GetFloor());
    IPlanMesh* shown = valid ? m_validMesh.get() : m_notValidMesh.get();
    IPlanMesh* hidden = valid ? m_notValidMesh.get() : m_validMesh.get();
    if (shown) shown->Show();
    if (hidden) hidden->Hide();
    return valid;
}

void IPlacablePlanGraphicsMesh::Hide(IPlacable&) {
    SetVisible(false);
    for (IPlanMesh* mesh : {m_validMesh.get(), m_notValidMesh.get()})
        if (mesh) mesh->Hide();
}

void IPlacablePlanGraphicsMesh::Rotate() {
    for (IPlanMesh* mesh : {m_validMesh.get(), m_notValidMesh.get()})
        if (mesh) mesh->Yaw(QuarterTurn);
}

void IPlacablePlanGraphicsMesh::Serialize(Tarnwick::Serializer& s) {
    IPlacablePlanGraphics::Serialize(s);
    s.Mark("IPlacablePlanGraphicsMesh_Begin");
    s.ReadWriteString(m_validName);
    s.SerializeByte(m_scaleValid);
    s.ReadWriteString(m_notValidName);
    s.SerializeByte(m_scaleNotValid);
    // The meshes can only be made once both names are read; any made earlier are replaced.
    if (s.IsReading()) MakeMeshes();
    s.Mark("IPlacablePlanGraphicsMesh_End");
}

std::unique_ptr<IPlacablePlanGraphics> IPlacablePlanGraphicsMesh::Clone() const {
    return std::make_unique<IPlacablePlanGraphicsMesh>(*this);
}

} // namespace Build
