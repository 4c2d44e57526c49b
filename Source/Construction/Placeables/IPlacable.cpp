/*
 * Keeps a block of cells by its centre and size and drives the plan graphics that show it. The
 * graphics ask the item for its footprint at each call, so SetPosition and Rotate hide shown
 * graphics first, change the item and show them again, and SetPosition answers with the validity
 * that this second show finds. Place ends the preview, tags the cells and then runs the two hooks.
 */
#include "Construction/Placeables/IPlacable.h"
#include "Construction/Building/BuildingManager.h"
#include "Construction/Building/ExcavationArea.h"
#include "Construction/Geometry/RectZone.h"
#include "Construction/ISiteScene.h"
#include "Construction/Lego/ILego.h"
#include "Construction/Lego/ILegoNodeProvider.h"
#include "Construction/Placeables/IPlacablePlanGraphicsLego.h"
#include "Core/Save/SaveVersions.h"
#include "Serializer.h"

namespace Build {

// Integer halves round down: a 4 by 3 block at corner (10, 20) gets centre (12, 21), and
// GetCornerFromCenter gives (10, 20) back.
IPlacable::IPlacable(const GridPosition& corner, const GridPoint& size, int32_t component, int32_t layer, bool lowered)
    : m_size(size), m_unrotatedSize(size),
      m_centre(int16_t(corner.x + size.x / 2), corner.floor, int16_t(corner.z + size.z / 2)), m_orientation(1),
      m_component(component), m_layer(layer),
      m_planGraphics(std::make_unique<IPlacablePlanGraphicsLego>(IPlacablePlanGraphics::LegoKind, layer, lowered)) {}

IPlacable::IPlacable()
    : m_size(-1, -1), m_unrotatedSize(-1, -1), m_orientation(NoOrientation), m_component(NoComponent), m_layer(9) {}

IPlacable::IPlacable(const IPlacable& other)
    : m_size(other.m_size), m_unrotatedSize(other.m_unrotatedSize), m_centre(other.m_centre),
      m_orientation(other.m_orientation), m_component(other.m_component), m_layer(other.m_layer),
      m_planGraphics(other.m_planGraphics ? other.m_planGraphics->Clone() : nullptr) {}

IPlacable::~IPlacable() {
    // Lego previews sit in the site's cells, not in the graphics, so they are cancelled while the
    // item can still tell its footprint. From here virtual calls reach IPlacable's own versions.
    if (m_planGraphics && m_planGraphics->IsVisible()) m_planGraphics->Hide(*this);
}

Rectangle IPlacable::GetFootprintAt(const GridPoint& centre) const {
    const int16_t left = int16_t(centre.x - m_size.x / 2), top = int16_t(centre.z - m_size.z / 2);
    return Rectangle(left, top, int16_t(left + m_size.x), int16_t(top + m_size.z));
}

GridPosition IPlacable::GetCornerFromCenter(const GridPosition& centre) const {
    return GridPosition(int16_t(centre.x - m_size.x / 2), centre.floor, int16_t(centre.z - m_size.z / 2));
}

void IPlacable::Resize(const GridPoint& size, bool keepUnrotated) {
    // Taking off the old half and adding the new one keeps the corner: going from width 3 to 6 at
    // x 10 moves the centre to 12, with the left edge still at 9.
    m_centre.x = int16_t(m_centre.x - m_size.x / 2 + size.x / 2);
    m_centre.z = int16_t(m_centre.z - m_size.z / 2 + size.z / 2);
    m_size = size;
    if (!keepUnrotated) m_unrotatedSize = size;
}

int32_t IPlacable::QuarterTurn(int32_t orientation) {
    switch (orientation) {
    case 1: return 3;
    case 3: return 5;
    case 5: return 7;
    case 7: return 1;
    // 8 turns into itself, so an item without an orientation stays at 8 after its first turn.
    default: return 8;
    }
}

// An orientation that no quarter turn reaches leaves the item as four turns
// leave it, instead of turning for ever.
void IPlacable::SetOrientation(int32_t orientation) {
    // From 1 to 7 takes three turns; asking for 9 takes four and ends back at 1.
    for (int turns = 0; turns < 4 && m_orientation != orientation; ++turns) Rotate();
}

Rectangle IPlacable::GetRotatedFootprint(int32_t) const {
    const int16_t left = int16_t(m_centre.x - m_size.z / 2), top = int16_t(m_centre.z - m_size.x / 2);
    return Rectangle(left, top, int16_t(left + m_size.z), int16_t(top + m_size.x));
}

void IPlacable::Rotate() {
    const bool visible = m_planGraphics && m_planGraphics->IsVisible();
    // Hide works on the current footprint, so it must run before the size changes.
    if (visible) m_planGraphics->Hide(*this);
    const Rectangle turned = GetRotatedFootprint(QuarterTurn(m_orientation));
    Resize(GridPoint(turned.GetWidth(), turned.GetDepth()), true);
    m_orientation = QuarterTurn(m_orientation);
    // Resize kept the corner, so the centre is set again from the turned rectangle. A 4 by 1 block
    // centred at (10, 10) goes to (8, 12) in Resize and back to (10, 10) here.
    m_centre.x = int16_t(turned.x0 + turned.GetWidth() / 2);
    m_centre.z = int16_t(turned.z0 + turned.GetDepth() / 2);
    RotatePlanGraphics();
    if (visible) m_planGraphics->Show(*this);
}

void IPlacable::RotatePlanGraphics() {
    if (m_planGraphics) m_planGraphics->Rotate();
}

bool IPlacable::IsPlacementValid() {
    const RectZone* free = ISiteScene::Get().GetFreeZone();
    const Rectangle footprint = GetFootprint();
    // Without a free zone no place is valid, while without an excavation only the free zone
    // counts.
    if (!free || !free->ContainsRectangle(footprint)) return false;
    const auto excavation = BuildingConstruction::BuildingManager::GetInstance().GetExcavationArea();
    return !excavation || !excavation->GetFootprint().IntersectsRectangle(footprint);
}

bool IPlacable::ShowPlanGraphics() { return m_planGraphics ? m_planGraphics->Show(*this) : IsPlacementValid(); }

void IPlacable::HidePlanGraphics() {
    if (m_planGraphics) m_planGraphics->Hide(*this);
}

bool IPlacable::SetPosition(const GridPosition& centre) {
    if (!m_planGraphics || !m_planGraphics->IsVisible()) {
        m_centre = centre;
        return true;
    }
    // The old cells have to be cleared before the centre moves; hiding afterwards would miss them.
    m_planGraphics->Hide(*this);
    m_centre = centre;
    return m_planGraphics->Show(*this);
}

bool IPlacable::SetPositionOnFloor(const GridPoint& centre) {
    return SetPosition(GridPosition(centre.x, GetFloor(), centre.z));
}

void IPlacable::FillFootprintZone(RectZone& zone) const {
    zone.Clear();
    zone.AddRectangle(GetFootprint());
}

void IPlacable::MarkFootprint(int32_t tag, int32_t subtype) {
    ILegoNodeProvider* legos = ISiteScene::Get().GetLegoNodes();
    // Without lego nodes no cell is marked, yet Place still runs its hooks.
    if (!legos) return;
    const Rectangle r = GetFootprint();
    for (int z = r.z0; z < r.z1; ++z)
        for (int x = r.x0; x < r.x1; ++x) {
            ILego& lego = legos->GetPartitionNode(GridPosition(int16_t(x), GetFloor(), int16_t(z)), m_layer);
            lego.SetSettledTag(tag);
            lego.SetSubtype(subtype);
        }
}

void IPlacable::Place(int32_t tag, int32_t subtype) {
    HidePlanGraphics();
    MarkFootprint(tag, subtype);
    OnPlaced();
    OnPlacedLast();
}

void IPlacable::SetPlanGraphics(std::unique_ptr<IPlacablePlanGraphics> graphics) {
    if (m_planGraphics && m_planGraphics->IsVisible()) m_planGraphics->Hide(*this);
    m_planGraphics = std::move(graphics);
}

void IPlacable::Serialize(Tarnwick::Serializer& s) {
    s.ReadWrite16(m_size.x);
    s.ReadWrite16(m_size.z);
    // Older saves lack these two values, and the item then keeps the unrotated size it had.
    if (s.GetVersion() >= SaveVersion::PlacableUnrotatedSize) {
        s.ReadWrite16(m_unrotatedSize.x);
        s.ReadWrite16(m_unrotatedSize.z);
    }
    s.ReadWrite16(m_centre.x);
    s.ReadWrite16(m_centre.floor);
    s.ReadWrite16(m_centre.z);
    s.SerializeInt(m_orientation);
    s.SerializeInt(m_layer);
    // An item without plan graphics is written with hidden lego ones of its layer.
    if (s.IsWriting() && !m_planGraphics)
        m_planGraphics = std::make_unique<IPlacablePlanGraphicsLego>(IPlacablePlanGraphics::LegoKind, m_layer, false);
    // The kind is written here and again inside the graphics' own record; this first one only
    // picks the class to construct.
    int32_t kind = s.IsWriting() ? m_planGraphics->GetKind() : 0;
    s.SerializeInt(kind);
    if (s.IsReading()) SetPlanGraphics(IPlacablePlanGraphics::CreateForLoading(kind));
    m_planGraphics->Serialize(s);
}

} // namespace Build
