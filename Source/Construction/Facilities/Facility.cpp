#include "Construction/Facilities/Facility.h"
#include "Construction/Geometry/OrientedRect.h"
#include "Construction/Geometry/RectZone.h"
#include "Construction/ISiteScene.h"
#include "Construction/Lego/ILego.h"
#include "Construction/Lego/ILegoNodeProvider.h"
#include "Construction/Scene/RoomLayer.h"
#include "Serializer.h"

namespace Build {

Facility::Facility(const GridPosition& corner, const GridPoint& size, int32_t category, int32_t type,
                   int32_t legoSubtype, LegoComponentType componentType)
    : IPlacable(corner, size, componentType, RoomLayer::Default, false), m_category(category), m_type(type),
      m_legoSubtype(legoSubtype), m_componentType(componentType) {}

Facility::Facility(const Facility& prototype)
    : IPlacable(prototype), m_category(prototype.m_category), m_type(prototype.m_type),
      m_legoSubtype(prototype.m_legoSubtype), m_componentType(prototype.m_componentType),
      m_legoPosition(prototype.m_legoPosition), m_validMesh(prototype.m_validMesh),
      m_notValidMesh(prototype.m_notValidMesh) {}

Facility::~Facility() = default;

GridPosition Facility::GetLegoCell() const {
    OrientedRect frame;
    frame.Init(GetOrientation(), GetFootprint(), GetFloor());
    return frame.LocalToCell(m_legoPosition);
}

void Facility::Install() {
    m_installed = true;
    HidePlanGraphics();
    MarkFootprint(InstalledTag, m_legoSubtype);
    ISiteScene& scene = ISiteScene::Get();
    if (ILegoNodeProvider* legos = scene.GetLegoNodes())
        legos->GetPartitionNode(GetLegoCell(), RoomLayer::Default)
            .GetOrCreateComponent(GetComponentTypeForFloor(m_componentType, GetFloor(), scene.GetGroundFloor()),
                                  GetOrientation());
    scene.ReleaseZone(RectZone(GetFootprint()), false);
}

void Facility::Uninstall() {
    ISiteScene& scene = ISiteScene::Get();
    scene.ReserveZone(RectZone(GetFootprint()), false);
    MarkFootprint(1, 28);
    if (ILegoNodeProvider* legos = scene.GetLegoNodes()) {
        legos->GetPartitionNode(GetLegoCell(), RoomLayer::Default)
            .RemoveComponent(GetComponentTypeForFloor(m_componentType, GetFloor(), scene.GetGroundFloor()),
                             GetOrientation());
        const Rectangle r = GetFootprint();
        if (GetFloor() == scene.GetGroundFloor())
            for (int x = r.x0; x < r.x1; ++x)
                for (int z = r.z0; z < r.z1; ++z) {
                    ILego& lego =
                        legos->GetPartitionNode(GridPosition(int16_t(x), GetFloor(), int16_t(z)), RoomLayer::Default);
                    lego.SetSettledTag(1);
                    lego.GetOrCreateComponent(LegoKind::Floor01, LegoDirections::Unspecified);
                }
    }
    m_installed = false;
}

void Facility::Serialize(Tarnwick::Serializer& s) {
    IPlacable::Serialize(s);
    s.Mark("Facility");
    s.SerializeByte(m_installed);
    s.SerializeInt(m_category);
    s.SerializeInt(m_type);
    s.SerializeInt(m_legoSubtype);
    s.SerializeInt(m_componentType);
    int32_t orientation = GetOrientation();
    s.SerializeInt(orientation);
    if (s.IsReading()) SetOrientation(orientation);
    s.ReadWriteString(m_validMesh);
    s.ReadWriteString(m_notValidMesh);
    s.Mark("EndFacility");
}

} // namespace Build
