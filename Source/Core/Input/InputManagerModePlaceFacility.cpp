/*
 * Places facilities of one type in a row. SetFacility makes the item and its allowed zone, and
 * PrepareNextItem either calls it again with the same type or drops the item and asks for the
 * normal mode. The site is fetched through its hook each time, and without a site no second
 * facility is prepared.
 */
#include "Core/Input/InputManagerModePlaceFacility.h"
#include "Construction/BuildingSite.h"
#include "Construction/Facilities/Facility.h"
#include "Construction/Facilities/FacilityCatalog.h"
#include "Construction/Scene/RoomLayer.h"
#include "Serializer.h"

namespace Build {

InputManagerModePlaceFacility::InputManagerModePlaceFacility(IInputSurface* surface)
    : InputManagerPlaceFixedSizeItem(surface) {
    m_previewLayer = RoomLayer::Default;
    SetPickLayer(RoomLayer::Default, true);
}

void InputManagerModePlaceFacility::SetFacility(int32_t type) {
    // Done while m_item still points to the old facility, which is replaced below.
    if (m_item) m_item->HidePlanGraphics();
    m_type = type;
    m_item = FacilityCatalog::GetInstance().CreateFacility(type);
    // The floor has to be set before PositionNewItem. If that answers false the item is kept, but
    // hidden.
    m_item->SetFloor(m_floor);
    if (PositionNewItem(*m_item))
        m_item->ShowPlanGraphics();
    else
        m_item->HidePlanGraphics();
    ComputeAllowedZone();
}

void InputManagerModePlaceFacility::SetFloor(int16_t floor) {
    if (!m_item) {
        // Set ahead of the base class, because SetFacility puts the new item on m_floor.
        m_floor = floor;
        SetFacility(m_type);
    }
    InputManagerPlaceFixedSizeItem::SetFloor(floor);
}

void InputManagerModePlaceFacility::OnRightClick() {
    auto* facility = dynamic_cast<Facility*>(m_item.get());
    // Swallows the click; a connection that cannot be placed yet still gets the base class's right
    // click.
    if (facility && facility->GetCategory() == Facility::Connection && facility->CanPlace()) return;
    InputManagerPlaceFixedSizeItem::OnRightClick();
}

void InputManagerModePlaceFacility::PlaceItem(IPlacable& item) {
    if (GetHooks().showAdvisor) GetHooks().showAdvisor(3);
    InputManagerPlaceFixedSizeItem::PlaceItem(item);
}

void InputManagerModePlaceFacility::PrepareNextItem(const IPlacable& placed) {
    BuildingSite* site = m_site ? m_site() : nullptr;
    const auto* facility = dynamic_cast<const Facility*>(&placed);
    if (site && facility && site->HasFacilityCredits(*facility)) {
        SetFacility(m_type);
        return;
    }
    // With no item left, a later SetFloor makes a new one from m_type.
    m_item.reset();
    if (GetHooks().normalMode) GetHooks().normalMode(true);
}

void InputManagerModePlaceFacility::SerializeItem(Tarnwick::Serializer& s) {
    s.SerializeInt(m_type);
    if (s.IsReading()) {
        const FacilityCatalog& catalog = FacilityCatalog::GetInstance();
        // Tested before the catalogue is asked to create anything, as the number comes from the
        // save.
        if (m_type < 0 || m_type >= FacilityCatalog::TypeCount || !catalog.HasPrototype(m_type))
            s.Refuse("A facility of type " + std::to_string(m_type) + " to place, which the catalogue does not place,");
        // The facility has to exist before it can read its own data below.
        m_item = catalog.CreateFacility(m_type);
    }
    m_item->Serialize(s);
}

} // namespace Build
