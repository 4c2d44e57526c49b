/*
 * Hangs hoists and discharge spouts on the side of a scaffold or facade. The preview calls back
 * into this class through two hooks, IsItemValid for the test and Hang for the placing. Both find
 * the wall with FindAnchor, so they agree on the neighbouring cell as long as the building stays
 * the same. The building is read through the settled tags of its legos, where 0 counts as empty.
 */
#include "Core/Input/InputManagerModePlaceHanging.h"
#include <memory>
#include "Construction/Building/BuildingManager.h"
#include "Construction/BuildingSite.h"
#include "Construction/ISiteScene.h"
#include "Construction/Lego/ILego.h"
#include "Construction/Lego/ILegoNodeProvider.h"
#include "Construction/Placeables/HangingPreview.h"
#include "Construction/Scene/RoomLayer.h"
#include "Serializer.h"

namespace Build {

namespace {

// The settled tag of the building lego at the block, 0 without one.
int32_t BuildingTag(const GridPosition& block) {
    ILegoNodeProvider* legos = ISiteScene::Get().GetLegoNodes();
    const ILego* lego = legos ? legos->FindPartitionNode(block, RoomLayer::Building) : nullptr;
    return lego ? lego->GetSettledTag() : 0;
}

bool IsHangingTag(int32_t tag) {
    return tag == InputManagerModePlaceHanging::ScaffoldTag || tag == InputManagerModePlaceHanging::FacadeTag;
}

GridPosition Beside(const GridPosition& cell, const GridPoint& direction) {
    return GridPosition(int16_t(cell.x + direction.x), cell.floor, int16_t(cell.z + direction.z));
}

} // namespace

InputManagerModePlaceHanging::InputManagerModePlaceHanging(IInputSurface* surface)
    : InputManagerPlaceFixedSizeItem(surface) {}

InputManagerModePlaceHanging::~InputManagerModePlaceHanging() = default;

void InputManagerModePlaceHanging::MakePreview(const GridPosition& cell) {
    HangingPreview::Hooks hooks;
    // Both hooks hold this object's address, so the preview must not call them once the mode is
    // gone.
    hooks.isValid = [this] { return IsItemValid(); };
    hooks.placed = [this] { Hang(); };
    m_item = std::make_shared<HangingPreview>(cell, m_previewLayer, std::move(hooks));
}

void InputManagerModePlaceHanging::SetFloor(int16_t floor) {
    // The preview has to be there before the base class sets the floor.
    MakePreview(GridPosition(0, floor, 0));
    InputManagerPlaceFixedSizeItem::SetFloor(floor);
}

// The next preview starts at the cell of the one just placed.
void InputManagerModePlaceHanging::PrepareNextItem(const IPlacable& placed) { MakePreview(placed.GetCentre()); }

void InputManagerModePlaceHanging::SerializeItem(Tarnwick::Serializer& s) {
    // The hooks are not part of the save, so a load first makes a preview with them and then lets
    // it read its own data.
    if (s.IsReading()) MakePreview(GridPosition(0, m_floor, 0));
    m_item->Serialize(s);
}

bool InputManagerModePlaceHanging::FindAnchor(const GridPosition& cell, GridPoint& direction) const {
    GridPoint turn(0, 1);
    // Quarter turns, tried in the order (0,1), (1,0), (0,-1), (-1,0). The first hit wins, so in a
    // corner with walls at +z and +x the machine hangs on the +z one. Without a hit, direction is
    // left as it was.
    for (int n = 0; n < 4; ++n, turn = GridPoint(turn.z, int16_t(-turn.x)))
        if (IsHangingTag(BuildingTag(Beside(cell, turn)))) {
            direction = turn;
            return true;
        }
    return false;
}

bool InputManagerModePlaceHanging::IsItemValid() {
    if (!m_item) return false;
    const GridPosition cell = m_item->GetCentre();
    // Over ground: the first building lego below that holds anything is of the ground.
    const int16_t bottom = ISiteScene::Get().GetBottomFloor();
    // Starts at the cell itself, which therefore must not hold a part of the building. From floor
    // 3, with 3 to 1 empty and ground on 0, the cell passes; a scaffold on 1 would refuse it. A
    // column that is empty down to the bottom passes too.
    for (int floor = cell.floor; floor >= bottom; --floor) {
        const int32_t tag = BuildingTag(GridPosition(cell.x, int16_t(floor), cell.z));
        if (tag == 0) continue;
        if (tag != GroundTag) return false;
        break;
    }
    GridPoint direction;
    if (!FindAnchor(cell, direction)) return false;
    // A cell kept for a fitting of the building carries no machine.
    const GridPosition anchor = Beside(cell, direction);
    using BuildingConstruction::BuildingManager;
    // Without a manager the anchor counts as free.
    if (BuildingManager::HasInstance() &&
        !BuildingManager::GetInstance().IsPlacementCellFree(anchor.floor, anchor.ToPoint()))
        return false;
    const BuildingSite* site = Site();
    // Without a site the place is valid, but Hang then does nothing.
    return !site || !site->IsVerticalHandlerAt(anchor.ToPoint());
}

void InputManagerModePlaceHanging::Hang() {
    BuildingSite* site = Site();
    GridPoint direction;
    // The wall is looked up again, as IsItemValid does not keep the direction it found.
    if (!site || !m_item || !FindAnchor(m_item->GetCentre(), direction)) return;
    ISiteScene& scene = ISiteScene::Get();
    GridPosition anchor = Beside(m_item->GetCentre(), direction);
    int16_t top = anchor.floor;
    for (int floor = anchor.floor + 1; floor <= scene.GetTopFloor(); ++floor) {
        // Climbs only as far as the wall goes on without a gap. From an anchor on floor 2, with
        // scaffold on 3, 4 and 6, the top is 4.
        if (!IsHangingTag(BuildingTag(GridPosition(anchor.x, int16_t(floor), anchor.z)))) break;
        top = int16_t(floor);
    }
    anchor.floor = top;
    const ISiteScene::Point position = scene.GetBlockCentre(anchor);
    // The direction leads from the cell to the wall, so its opposite faces out of the wall: (1,0)
    // becomes (-1,0,0).
    const Tarnwick::Vector3D<float> facing(float(-direction.x), 0.0f, float(-direction.z));
    // With any other type nothing is hung.
    if (m_hangingType == HoisterType)
        site->AddHoist(position, facing);
    else if (m_hangingType == DischargeType)
        site->AddDischargeSpout(position, facing, top);
}

} // namespace Build
