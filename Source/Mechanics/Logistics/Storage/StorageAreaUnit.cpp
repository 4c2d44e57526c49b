/*
 * Shows the stack of one supply cell and carries the effects of its expiry. Setting or refreshing
 * the content rebuilds the look, the particles' placement and the obstacle box together, and
 * m_displayedQuantity records which look is up, 0 meaning none. When ageing throws, the unit adds
 * the stack's moral value to its floor, sets m_weighs, shows particles and passes the exception
 * on; clearing the cell reverses the amount. Loading repeats the floor amount and the display in a
 * post-load step.
 */
#include "Mechanics/Logistics/Storage/StorageAreaUnit.h"
#include <string>
#include "Construction/ISiteScene.h"
#include "Construction/Lego/ILego.h"
#include "Construction/Lego/ILegoNodeProvider.h"
#include "Construction/Placeables/ISiteParticles.h"
#include "Construction/Scene/RoomLayer.h"
#include "Core/Save/SaveVersions.h"
#include "Mechanics/Logistics/Logistics.h"
#include "Mechanics/Logistics/LogisticsServices.h"
#include "Mechanics/Logistics/Materials/Material.h"
#include "Mechanics/Logistics/Materials/MaterialExpired.h"
#include "Serializer.h"

namespace Build {

StorageAreaUnit::StorageAreaUnit(const GridPosition& cell) : m_cell(cell) { ResetObstacle(); }

// Defined here because the header only forward-declares ISiteParticles, and destroying the
// unique_ptr needs the complete type.
StorageAreaUnit::~StorageAreaUnit() = default;

// GetObstacle dereferences the optional unchecked, so a hidden unit keeps a box of size 0 rather
// than no box.
void StorageAreaUnit::ResetObstacle() { m_obstacle.emplace(Tarnwick::Immobile::Point3(0, 0, 0), 0.0f); }

// Leaves m_particles as it is when the material names no expiry particle; the weight on the floor
// does not depend on it.
void StorageAreaUnit::MakeParticles() {
    if (m_content && !m_content->GetExpiredParticle().empty())
        m_particles = ISiteScene::Get().CreateParticles(m_content->GetExpiredParticle());
}

void StorageAreaUnit::SetContent(std::shared_ptr<Material> stack) {
    // RefreshDisplay shows whatever particles exist, so those of an expired stack must go before
    // the new one is shown.
    m_particles.reset();
    IMaterialStorageUnit::SetContent(std::move(stack));
    HideDisplay();
    RefreshDisplay();
}

void StorageAreaUnit::ClearContent() {
    // Every expiry that weighed on the floor is taken off again, with or without particles.
    if (m_weighs && m_content) LogisticsServices::Get().AddFloorMaterialAmount(m_cell.floor, -m_content->GetMoral());
    // Without this reset, a later clear could take an amount off the floor that was never added
    // for that stack.
    m_weighs = false;
    m_particles.reset();
    // The stack goes only after its weight is taken off, because the moral value is read from it.
    IMaterialStorageUnit::ClearContent();
    HideDisplay();
}

void StorageAreaUnit::UpdateLifetime(const GameTime& now, int weather) {
    try {
        IMaterialStorageUnit::UpdateLifetime(now, weather);
    } catch (const MaterialExpired&) {
        // The stack is surely there: the base ages a unit only when it has content.
        LogisticsServices::Get().AddFloorMaterialAmount(m_cell.floor, m_content->GetMoral());
        m_weighs = true;
        // Made before the refresh, which is what places them over the cell.
        MakeParticles();
        RefreshDisplay();
        throw;
    }
}

void StorageAreaUnit::HideDisplay() {
    // The look is removed by the quantity it was shown with, since the stack may have changed
    // meanwhile: shown at 30 and now holding 12, it is the look for 30 that must go. A second call
    // finds 0 and removes nothing.
    if (m_displayedQuantity > 0) {
        if (m_particles && m_particles->IsShown()) m_particles->Hide();
        if (ILegoNodeProvider* legos = ISiteScene::Get().GetLegoNodes(); legos && m_content)
            legos->GetPartitionNode(m_cell, RoomLayer::Material)
                .RemoveComponent(m_content->GetStep1x1Component(m_displayedQuantity), LegoDirections::Unspecified);
        ResetObstacle();
    }
    m_displayedQuantity = 0;
}

void StorageAreaUnit::RefreshDisplay() {
    HideDisplay();
    if (!m_content || m_content->GetQuantity() <= 0) return;
    ISiteScene& scene = ISiteScene::Get();
    const LegoComponentType look = m_content->GetStep1x1Component(m_content->GetQuantity());
    if (ILegoNodeProvider* legos = scene.GetLegoNodes())
        legos->GetPartitionNode(m_cell, RoomLayer::Material).GetOrCreateComponent(look, LegoDirections::Unspecified);
    if (m_particles) m_particles->ShowAt(m_cell, RoomLayer::Material, float(int(scene.GetUnitSize())));
    // The box over the look, as an unloading unit's.
    const GridPoint size = scene.GetComponentSize(look, LegoDirections::Unspecified);
    ISiteScene::Point p1 = scene.GetBlockCentre(m_cell);
    p1.y = 0;
    // The far corner lies one look further and one floor up, plus half a block along each odd
    // side. A 1 by 2 look at x 4, z 7 starts from the centre of x 5, z 9, and only x gets the half
    // block.
    ISiteScene::Point p2 = scene.GetBlockCentre(
        GridPosition(int16_t(m_cell.x + size.x), int16_t(m_cell.floor + 1), int16_t(m_cell.z + size.z)));
    const float half = float(scene.GetBlockUnitSize()) / 2.0f;
    if (size.x % 2 != 0) p2.x += half;
    if (size.z % 2 != 0) p2.z += half;
    m_obstacle.reset();
    m_obstacle.emplace(Tarnwick::Immobile::FromCorners(Tarnwick::Immobile::Point3(p1.x, p1.y, p1.z),
                                                       Tarnwick::Immobile::Point3(p2.x, p2.y, p2.z)));
    m_displayedQuantity = int16_t(m_content->GetQuantity());
}

void StorageAreaUnit::Serialize(Tarnwick::Serializer& s) {
    s.Mark("StorageAreaUnit");
    IMaterialStorageUnit::Serialize(s);
    int32_t type = m_content ? m_content->GetType() : MaterialNone;
    s.SerializeInt(type);
    if (s.IsReading()) {
        // MaterialNone itself passes, as it marks a free cell; negative or larger values are
        // refused.
        if (type < 0 || type > MaterialNone) s.Refuse("A supply area unit of material " + std::to_string(type));
        if (type < MaterialNone) {
            try {
                // The base version only stores the stack. This class's own SetContent would
                // display it at once, before the cell's coordinates are read below.
                IMaterialStorageUnit::SetContent(
                    LogisticsServices::Get().RequireLogistics("A supply area unit").GetMaterialCopy(type));
            } catch (const Logistics::UnknownMaterial&) {
                s.Refuse("A supply area unit of material " + std::to_string(type) + ", which is not catalogued");
            }
        }
    }
    if (type < MaterialNone) {
        m_content->Serialize(s);
        // The stack reads its own type over the catalogue copy, so the two must agree.
        if (s.IsReading() && m_content->GetType() != type)
            s.Refuse("A supply area unit of material " + std::to_string(type) + " holding material " +
                     std::to_string(m_content->GetType()));
    }
    s.ReadWrite16(m_cell.x);
    s.ReadWrite16(m_cell.floor);
    s.ReadWrite16(m_cell.z);
    s.ReadWrite16(m_displayedQuantity);
    // Older saves have no such byte, and reading it there would shift everything after it.
    if (s.GetVersion() >= SaveVersion::StorageUnitParticles) {
        bool particles = m_particles != nullptr;
        s.SerializeByte(particles);
        if (s.IsReading() && particles && !m_particles && m_content) {
            // The callback below keeps a plain this pointer, so the unit must still exist when
            // post-load runs.
            m_weighs = true;
            // The floors' totals are not saved: the expired stack weighs on its floor again.
            s.ConnectPostLoad([this](Tarnwick::Serializer&) {
                if (m_content) LogisticsServices::Get().AddFloorMaterialAmount(m_cell.floor, m_content->GetMoral());
                MakeParticles();
                RefreshDisplay();
            });
        }
    }
    s.Mark("EndStorageAreaUnit");
}

} // namespace Build
