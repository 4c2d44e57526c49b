/*
 * Lets one piece of ground act both as an unloading area and as a storage: transactions and
 * quantity queries of the storage interface are handed to the area. Cells and offsets the area
 * returns are turned into world positions and directions on the way out. The rectangle given at
 * construction is the common reference, since zones are shifted by its corner before units are
 * added or removed and its middle is the storage's position. Setting the accepted categories
 * registers the storage with Logistics, and destruction unregisters it.
 */
#include "Mechanics/Logistics/Storage/MaterialStocking.h"
#include "Construction/ISiteScene.h"
#include "Mechanics/Logistics/Logistics.h"
#include "Serializer.h"

namespace Build {

namespace {
constexpr int32_t HardenConcreteWaste = 19;
} // namespace

MaterialStocking::MaterialStocking(Logistics& logistics, LegoComponentType unitType, const Rectangle& rectangle)
    : UnloadingArea(nullptr, GridPoint(0, 0), unitType, 0, LegoDirections::Unspecified, rectangle,
                    ISiteScene::Get().GetGroundFloor(), Rectangle()),
      IMaterialStorage(logistics, true, true), m_rectangle(rectangle) {
    // Set in the body, when both bases and the members are already built.
    SetOwner(this);
    m_frame.Init(LegoDirections::South, rectangle, ISiteScene::Get().GetGroundFloor());
}

MaterialStocking::~MaterialStocking() {
    ShowDebugWidget(false);
    // The bases are destroyed after this body, so the registration ends while the object is still
    // a complete storage.
    if (IsRegistered()) Unregister();
}

// Both corners are shifted by the same top-left corner, so the size is kept. With m_rectangle
// starting at (10, 20), a rectangle (12, 21)-(15, 24) becomes (2, 1)-(5, 4).
Rectangle MaterialStocking::ToLocal(const Rectangle& r) const {
    return Rectangle(int16_t(r.x0 - m_rectangle.x0), int16_t(r.z0 - m_rectangle.z0), int16_t(r.x1 - m_rectangle.x0),
                     int16_t(r.z1 - m_rectangle.z0));
}

void MaterialStocking::AddZone(const RectZone& zone) {
    // Normalised on a copy, because the caller's zone is const.
    RectZone normalised(zone);
    normalised.Normalize();
    for (const Rectangle& r : normalised.GetRectangles()) AddUnits(ToLocal(r));
}

void MaterialStocking::RemoveZone(const RectZone& zone) {
    for (const Rectangle& r : zone.GetRectangles()) RemoveUnitsIn(ToLocal(r), this);
}

void MaterialStocking::SetAcceptedCategories(const std::array<bool, HandlingCategoryCount>& flags) {
    for (size_t i = 0; i < flags.size(); ++i)
        if (flags[i]) SetAccepted(int(i), true);
    // Registering after the loop means the first registration already has its categories; later
    // calls only add categories.
    if (!IsRegistered()) Register();
}

// The halves are integer divisions, so an odd sum loses its fraction: x0 = 10 and x1 = 13 give
// column 11.
Tarnwick::Vector3D<float> MaterialStocking::GetPosition() const {
    const Rectangle& r = m_rectangle;
    return ISiteScene::Get().GetBlockCentre(
        GridPosition(int16_t((r.x0 + r.x1) / 2), GetFloor(), int16_t((r.z0 + r.z1) / 2)));
}

int MaterialStocking::GetPreferenceRank(int32_t material) const {
    // Hardened concrete is ruled out before its category is looked up, so it ranks 0 even where
    // that category is accepted.
    if (material == HardenConcreteWaste || !IsAccepted(IMaterialStorage::GetLogistics().GetHandlingCategory(material)))
        return 0;
    return 4;
}

// The base name in these forwarders is needed: an unqualified ReserveAdd(m, q) would call this
// override again without end.
void MaterialStocking::ReserveAdd(int32_t m, int32_t q) { UnloadingArea::ReserveAdd(m, q); }
void MaterialStocking::ReserveRemove(int32_t m, int32_t q, int mode) { UnloadingArea::ReserveRemove(m, q, mode); }
void MaterialStocking::CommitAdd(int32_t m, int32_t q) { UnloadingArea::CommitAdd(m, q); }
void MaterialStocking::CancelReservedAdd(int32_t m, int32_t q) { UnloadingArea::CancelAdd(m, q); }
void MaterialStocking::CommitRemove(int32_t m, int32_t q) { UnloadingArea::CommitRemove(m, q); }
void MaterialStocking::CancelReservedRemove(int32_t m, int32_t q) { UnloadingArea::CancelRemove(m, q); }

// The direction is the raw cell offset on the ground plane, not scaled to length 1: an offset of
// (-1, 0) in x and z gives (-1, 0, 0).
void MaterialStocking::ToWorld(const GridPosition& cell, const GridPosition& offset,
                               Tarnwick::Vector3D<float>& position, Tarnwick::Vector3D<float>& direction) {
    position = ISiteScene::Get().GetBlockCentre(cell);
    direction = Tarnwick::Vector3D<float>(float(offset.x), 0.0f, float(offset.z));
}

void MaterialStocking::GetReservedAddPosition(int32_t m, int32_t, Tarnwick::Vector3D<float>& position,
                                              Tarnwick::Vector3D<float>& direction) {
    GridPosition cell, offset;
    // When the area finds no reserved cell, position and direction keep the values the caller
    // passed in, so callers should set them beforehand. The other position queries behave the same
    // way.
    if (UnloadingArea::GetReservedAddPosition(m, cell, offset)) ToWorld(cell, offset, position, direction);
}

void MaterialStocking::GetRemovePosition(int32_t m, int32_t, int mode, Tarnwick::Vector3D<float>& position,
                                         Tarnwick::Vector3D<float>& direction,
                                         const Tarnwick::Vector3D<float>& reference) {
    GridPosition cell, offset;
    if (UnloadingArea::GetReservedRemovePosition(m, mode, reference, cell, offset))
        ToWorld(cell, offset, position, direction);
}

void MaterialStocking::GetAddPosition(int32_t m, int32_t, Tarnwick::Vector3D<float>& position,
                                      Tarnwick::Vector3D<float>& direction,
                                      const Tarnwick::Vector3D<float>& reference) {
    GridPosition cell, offset;
    if (UnloadingArea::GetAddPosition(m, reference, cell, offset)) ToWorld(cell, offset, position, direction);
}

void MaterialStocking::GetAvailablePosition(int32_t m, int32_t, int mode, Tarnwick::Vector3D<float>& position,
                                            Tarnwick::Vector3D<float>& direction) {
    GridPosition cell, offset;
    if (UnloadingArea::GetAvailablePosition(m, mode, cell, offset)) ToWorld(cell, offset, position, direction);
}

int32_t MaterialStocking::GetAvailableQuantity(int32_t m, int mode) {
    return UnloadingArea::GetAvailableQuantity(m, mode);
}
int32_t MaterialStocking::GetReservedAddQuantity(int32_t m) { return UnloadingArea::GetReservedAddQuantity(m); }
int32_t MaterialStocking::GetReservedRemoveQuantity(int32_t m, int mode) {
    return UnloadingArea::GetReservedRemoveQuantity(m, mode);
}
int32_t MaterialStocking::GetFreeRoom(int32_t m) { return UnloadingArea::GetFreeRoom(m); }

void MaterialStocking::Refresh(const GameTime& now, int weather) { UnloadingArea::UpdateLifetime(now, weather); }

// Reading and writing run through the same calls, so their order is the save format; moving one
// makes existing saves unreadable. The rectangle must be restored too, as ToLocal and GetPosition
// depend on it.
void MaterialStocking::Serialize(Tarnwick::Serializer& s) {
    IMaterialStorage::Serialize(s);
    UnloadingArea::Serialize(s);
    s.Mark("MaterialStocking");
    m_frame.Serialize(s);
    s.ReadWrite16(m_rectangle.x0);
    s.ReadWrite16(m_rectangle.z0);
    s.ReadWrite16(m_rectangle.x1);
    s.ReadWrite16(m_rectangle.z1);
    s.Mark("EndMaterialStocking");
}

} // namespace Build
