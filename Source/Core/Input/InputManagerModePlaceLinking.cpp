/*
 * Lays external linkings of the excavation, with m_item as the linking being placed. SetLinking
 * makes that linking for the first floor, for the next item and on load, so its start position and
 * the visibility of its plan are decided in one place. The excavation area of the BuildingManager
 * supplies the check list and tells whether a type is already laid, so it must exist while the
 * mode runs.
 */
#include "Core/Input/InputManagerModePlaceLinking.h"
#include <memory>
#include <string>
#include "Construction/Building/BuildingManager.h"
#include "Construction/Building/ExcavationArea.h"
#include "Construction/Building/ExternalLinking.h"
#include "Construction/CheckLists/CheckList.h"
#include "Construction/Scene/RoomLayer.h"
#include "Core/Input/IInputSurface.h"
#include "Serializer.h"

namespace Build {

using BuildingConstruction::BuildingManager;

InputManagerModePlaceLinking::InputManagerModePlaceLinking(IInputSurface* surface)
    : InputManagerPlaceFixedSizeItem(surface) {
    m_previewLayer = RoomLayer::Default;
    SetPickLayer(RoomLayer::Default, true);
}

InputManagerModePlaceLinking::~InputManagerModePlaceLinking() = default;

ExternalLinking* InputManagerModePlaceLinking::GetLinking() const {
    // Null both without an item and for an item of another kind.
    return dynamic_cast<ExternalLinking*>(m_item.get());
}

void InputManagerModePlaceLinking::SetLinking(int32_t type, int16_t width) {
    // Must come before m_item is replaced, as the old linking can no longer be reached through it
    // afterwards.
    if (m_item) m_item->HidePlanGraphics();
    auto linking = std::make_shared<ExternalLinking>(type, width);
    linking->SetFloor(m_floor);
    // Half the size as centre puts the linking's corner at cell 0: a width of 3 gives x = 1,
    // covering cells 0 to 2.
    linking->SetPositionRaw(
        GridPosition(int16_t(width / 2), m_floor, int16_t(linking->GetSize().z / 2)));
    m_item = linking;
    if (BuildingManager::GetInstance().GetExcavationArea()->HasExternalLinking(type))
        linking->HidePlanGraphics();
    else
        linking->ShowPlanGraphics();
}

void InputManagerModePlaceLinking::SetFloor(int16_t floor) {
    // Set before SetLinking, which reads m_floor for the new linking's floor and position.
    m_floor = floor;
    if (!m_item) SetLinking(DefaultType, DefaultWidth);
    CheckList& list = BuildingManager::GetInstance().GetExcavationArea()->GetCheckList();
    list.Update();
    list.SetVisible(true);
    InputManagerPlaceFixedSizeItem::SetFloor(floor);
}

void InputManagerModePlaceLinking::OnRightClick() {
    ExternalLinking* linking = GetLinking();
    if (!linking) return;
    // Turned where the pointer is, so that it snaps there again.
    const bool placed = linking->SetPosition(GetLastCell());
    InputManagerPlaceFixedSizeItem::OnRightClick();
    // The plan comes back only when the linking found a place at the pointer and is not refused;
    // otherwise it stays as the base's turn left it.
    if (placed && !linking->IsRefused()) linking->ShowPlanGraphics();
}

void InputManagerModePlaceLinking::Leave() {
    BuildingManager::GetInstance().GetExcavationArea()->GetCheckList().SetVisible(false);
    if (m_linkingHooks.hideTraceTools) m_linkingHooks.hideTraceTools();
    InputManagerPlaceFixedSizeItem::Leave();
}

void InputManagerModePlaceLinking::PrepareNextItem(const IPlacable& placed) {
    const auto* linking = dynamic_cast<const ExternalLinking*>(&placed);
    if (linking)
        SetLinking(linking->GetType(), linking->GetWidth());
    else
        InputManagerPlaceFixedSizeItem::PrepareNextItem(placed);
}

bool InputManagerModePlaceLinking::MoveItemTo(IPlacable& item, const GridPosition& cell) {
    const auto* linking = dynamic_cast<const ExternalLinking*>(&item);
    // The same test by which SetLinking hides the plan: a type already laid neither shows nor
    // moves.
    if (linking && BuildingManager::GetInstance().GetExcavationArea()->HasExternalLinking(linking->GetType()))
        return false;
    return InputManagerPlaceFixedSizeItem::MoveItemTo(item, cell);
}

void InputManagerModePlaceLinking::SerializeItem(Tarnwick::Serializer& s) {
    const ExternalLinking* linking = GetLinking();
    // Without a linking the defaults are written, so a load always has a type and width to build
    // from.
    int32_t type = linking ? linking->GetType() : DefaultType;
    int16_t width = linking ? linking->GetWidth() : DefaultWidth;
    GridPosition centre = m_item ? m_item->GetCentre() : GridPosition();
    s.SerializeInt(type);
    s.ReadWrite16(width);
    s.ReadWrite16(centre.x);
    s.ReadWrite16(centre.floor);
    s.ReadWrite16(centre.z);
    // Writing ends here. What follows works on values from the stream, which are checked before
    // SetLinking uses them.
    if (!s.IsReading()) return;
    // Types past the two the excavation asks for are no network of this game.
    if (type < 0 || type > 2) s.Refuse("The linking type " + std::to_string(type) + ", which is no network,");
    if (width < 1) s.Refuse("A linking " + std::to_string(width) + " cells wide");
    SetLinking(type, width);
    // SetLinking starts the linking at the corner, so the saved centre has to be set after it.
    m_item->SetPositionRaw(centre);
}

} // namespace Build
