/*
 * Carries a facility from prototype copy to installed item and back. Construction works out an
 * allowed zone, the free ground less a margin round the excavation, and CanPlace tests the
 * footprint against it while SetPosition moves the item about. Install then subscribes to the
 * messenger, marks the cells, joins the current building site and takes the ground; Uninstall
 * gives ground and floor back, while Release only drops the subscription and the flag. While
 * subscribed, the facility answers an expense collection with its running cost. The installed flag
 * ties these together: the destructor and loading both go by it.
 */
#include "Construction/Facilities/Facility.h"
#include <algorithm>
#include "Construction/Building/BuildingManager.h"
#include "Construction/Building/ExcavationArea.h"
#include "Construction/BuildingSite.h"
#include "Construction/Facilities/FacilityCatalog.h"
#include "Construction/Geometry/OrientedRect.h"
#include "Construction/ISiteScene.h"
#include "Construction/Lego/ILego.h"
#include "Construction/Lego/ILegoNodeProvider.h"
#include "Construction/Placeables/IPlacablePlanGraphicsMesh.h"
#include "Construction/Placeables/ISiteParticles.h"
#include "Construction/Scene/RoomLayer.h"
#include "Core/Messages/ExpenseMessage.h"
#include "Core/Messages/MessageIds.h"
#include "Messenger.h"
#include "Serializer.h"

namespace Build {

Facility::Facility(const GridPosition& corner, const GridPoint& size, int32_t category, int32_t type,
                   int32_t legoSubtype, LegoComponentType componentType, const GridPoint& doorPosition,
                   const std::string& validMesh, const std::string& notValidMesh)
    : IPlacable(corner, size, componentType, RoomLayer::Default, false), m_category(category), m_type(type),
      m_legoSubtype(legoSubtype), m_componentType(componentType), m_doorPosition(doorPosition), m_validMesh(validMesh),
      m_notValidMesh(notValidMesh) {
    Init();
}

// Base parts and settings are copied, but not the dust, the installed flag or the allowed zone:
// Init sets the flag to false and works the zone out afresh. The shared-from-this base starts
// empty, so that the copy belongs to its own shared pointer and not to the prototype's.
Facility::Facility(const Facility& prototype)
    : IPlacable(prototype),
      ISiteBuyable(prototype), Tarnwick::IReceiver(prototype), std::enable_shared_from_this<Facility>(),
      m_configurationMatch(prototype.m_configurationMatch), m_category(prototype.m_category), m_type(prototype.m_type),
      m_legoSubtype(prototype.m_legoSubtype), m_componentType(prototype.m_componentType),
      m_legoPosition(prototype.m_legoPosition), m_doorPosition(prototype.m_doorPosition),
      m_validMesh(prototype.m_validMesh), m_notValidMesh(prototype.m_notValidMesh) {
    Init();
}

Facility::~Facility() {
    Tarnwick::Messenger& messenger = Tarnwick::Messenger::GetInstance();
    if (m_installed && messenger.IsSubscribed(this)) messenger.Unsubscribe(this);
}

void Facility::Init() {
    m_installed = false;
    if (!m_validMesh.empty() && !m_notValidMesh.empty()) {
        SetPlanGraphics(std::make_unique<IPlacablePlanGraphicsMesh>(GetSceneLayer(), true, m_validMesh, false,
                                                                    m_notValidMesh, false));
        // The new meshes face north: they turn as the facility turned.
        for (int32_t turned = 1; turned != GetOrientation() && turned != 8; turned = QuarterTurn(turned))
            GetPlanGraphics()->Rotate();
    }
    m_allowedZone.Clear();
    // This is a copy of the free ground at construction, so ground taken or freed later does not
    // show in it. Without a free zone it stays empty.
    if (const RectZone* free = ISiteScene::Get().GetFreeZone()) m_allowedZone = RectZone(*free);
    using BuildingConstruction::BuildingManager;
    if (auto excavation =
            BuildingManager::HasInstance() ? BuildingManager::GetInstance().GetExcavationArea() : nullptr) {
        RectZone dug;
        excavation->AddFootprintTo(dug, 0);
        dug.Inflate(ExcavationMargin);
        m_allowedZone.RemoveZone(dug);
        m_allowedZone.Normalize();
    }
}

bool Facility::CanPlace() {
    const ISiteScene& scene = ISiteScene::Get();
    if (GetFloor() != scene.GetGroundFloor()) return false;
    const Rectangle footprint = GetFootprint();
    if (m_category == Connection) {
        const RectZone* connections = scene.GetConnectionZone();
        // Only the corner (x0, z0) has to lie on the border, whichever way the facility is turned.
        if (!connections || !connections->IsBorderPoint(GridPoint(footprint.x0, footprint.z0))) return false;
    }
    return m_allowedZone.ContainsRectangle(footprint);
}

bool Facility::SetPosition(const GridPosition& centre) {
    const bool valid = IPlacable::SetPosition(centre);
    if (m_category != Connection) return valid;
    const RectZone* site = ISiteScene::Get().GetSiteZone();
    if (!site || site->IsEmpty()) return valid;
    const Rectangle& bounds = site->GetBoundingBox();
    const Rectangle footprint = GetFootprint();
    int32_t orientation = 1;
    // The first match wins, x edges before z edges: a footprint touching both x0 and z1 of the
    // site gets 7, not 5. One that touches only z0, or no edge at all, gets 1.
    if (footprint.x0 == bounds.x0)
        orientation = 7;
    else if (footprint.x1 == bounds.x1)
        orientation = 3;
    else if (footprint.z0 != bounds.z0 && footprint.z1 == bounds.z1)
        orientation = 5;
    if (orientation == GetOrientation()) return valid;
    SetOrientation(orientation);
    // The answer from the move was for the old orientation, so the placement is tested again.
    return CanPlace();
}

void Facility::Place(int32_t, int32_t) { Install(); }

void Facility::Install() {
    m_installed = true;
    Tarnwick::Messenger::GetInstance().Subscribe(this);
    IPlacable::Place(InstalledTag, m_legoSubtype);
    // A facility not held by a shared pointer gives an empty lock here: it is still installed, but
    // it is not added to the site.
    if (BuildingSite* site = BuildingSite::GetCurrent())
        if (std::shared_ptr<Facility> self = weak_from_this().lock()) site->AddFacility(self);
    OccupyFootprint(true);
    m_allowedZone.Clear();
}

void Facility::Uninstall() {
    Tarnwick::Messenger& messenger = Tarnwick::Messenger::GetInstance();
    if (messenger.IsSubscribed(this)) messenger.Unsubscribe(this);
    OccupyFootprint(false);
    MarkFootprint(1, 28);
    ISiteScene& scene = ISiteScene::Get();
    if (ILegoNodeProvider* legos = scene.GetLegoNodes()) {
        // Cell and component type are worked out exactly as in OnPlaced; if the two drift apart,
        // the component laid there is not the one removed here.
        legos->GetPartitionNode(GetLegoCell(), RoomLayer::Default)
            .RemoveComponent(GetComponentTypeForFloor(m_componentType, GetFloor(), scene.GetGroundFloor()),
                             GetOrientation());
        const Rectangle r = GetFootprint();
        // The upper bounds are exclusive: x0 = 4 and x1 = 7 cover columns 4, 5 and 6. Off the
        // ground floor no floor component is laid.
        if (GetFloor() == scene.GetGroundFloor())
            for (int x = r.x0; x < r.x1; ++x)
                for (int z = r.z0; z < r.z1; ++z) {
                    ILego& lego =
                        legos->GetPartitionNode(GridPosition(int16_t(x), GetFloor(), int16_t(z)), RoomLayer::Default);
                    lego.SetSettledTag(1);
                    lego.GetOrCreateComponent(LegoKind::Floor01, LegoDirections::Unspecified);
                }
    }
    if (m_dust) m_dust->Hide();
    m_installed = false;
}

// Clearing the flag also keeps the destructors quiet: Facility's then leaves the messenger alone,
// and FacilityAreaEffect's does not run Uninstall, which would change the site's cells.
void Facility::Release() {
    Tarnwick::Messenger& messenger = Tarnwick::Messenger::GetInstance();
    if (messenger.IsSubscribed(this)) messenger.Unsubscribe(this);
    m_installed = false;
}

void Facility::OccupyFootprint(bool occupied) {
    ISiteScene& scene = ISiteScene::Get();
    const RectZone footprint(GetFootprint());
    if (occupied)
        scene.ReleaseZone(footprint, false);
    else
        scene.ReserveZone(footprint, false);
}

void Facility::OnPlaced() {
    ISiteScene& scene = ISiteScene::Get();
    if (ILegoNodeProvider* legos = scene.GetLegoNodes())
        legos->GetPartitionNode(GetLegoCell(), RoomLayer::Default)
            .GetOrCreateComponent(GetComponentTypeForFloor(m_componentType, GetFloor(), scene.GetGroundFloor()),
                                  GetOrientation());
    OccupyFootprint(true);
}

// The dust rises flat over the footprint and half a cell round it, hung by
// its corner cell and moved to the footprint's middle.
void Facility::PlayPlacementEffects() {
    ISiteScene& scene = ISiteScene::Get();
    m_dust = scene.CreateParticles(DustEffect);
    if (m_dust) {
        const Rectangle r = GetFootprint();
        const float u = float(int(scene.GetUnitSize()));
        const float w = float(r.GetWidth()), d = float(r.GetDepth());
        // For a footprint of 4 by 2 cells and a unit u, the offset is 1.5u and 0.5u and the size
        // 5u by 3u.
        m_dust->ShowOver(GridPosition(r.x0, GetFloor(), r.z0), GetSceneLayer(),
                         Tarnwick::Vector3D<float>((w - 1) * u / 2, 0, (d - 1) * u / 2),
                         Tarnwick::Vector3D<float>((w + 1) * u, 0, (d + 1) * u));
    }
    scene.PlaySound(PlacementSound);
}

GridPosition Facility::GetLegoCell() const {
    OrientedRect frame;
    frame.Init(GetOrientation(), GetFootprint(), GetFloor());
    return frame.LocalToCell(m_legoPosition);
}

GridPosition Facility::GetDoorCell() const {
    OrientedRect frame;
    frame.Init(GetOrientation(), GetFootprint(), GetFloor());
    return frame.LocalToCell(m_doorPosition);
}

GridPosition Facility::GetFacingStep() const {
    switch (GetOrientation()) {
    case 1: return GridPosition(0, 0, 1);
    case 3: return GridPosition(-1, 0, 0);
    case 5: return GridPosition(0, 0, -1);
    case 7: return GridPosition(1, 0, 0);
    default: return GridPosition(0, 0, 0);
    }
}

bool Facility::IsInterestedIn(unsigned id) const { return id == MSG_COLLECT_EXPENSES; }

// A refusal for want of money leaves the facility as it is.
void Facility::HandleMessage(const Tarnwick::Message& message) {
    if (message.GetId() != MSG_COLLECT_EXPENSES) return;
    if (auto* collection = dynamic_cast<const ExpenseMessage*>(&message))
        collection->SpendAdding(2, m_type, FacilityCatalog::GetInstance().GetRunningCost(m_type));
}

// Reading and writing share this one sequence, so a field added, dropped or moved changes the
// saved format for both. The lego and door positions, the allowed zone and the dust are not in it;
// a loaded facility keeps those it already had.
void Facility::Serialize(Tarnwick::Serializer& s) {
    IPlacable::Serialize(s);
    ISiteBuyable::Serialize(s);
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
    // The subscription itself is not saved, so it is renewed from the flag. The check avoids
    // subscribing twice when loading into a facility that is already subscribed.
    if (s.IsReading() && m_installed) {
        Tarnwick::Messenger& messenger = Tarnwick::Messenger::GetInstance();
        if (!messenger.IsSubscribed(this)) messenger.Subscribe(this);
    }
    s.Mark("EndFacility");
}

} // namespace Build
