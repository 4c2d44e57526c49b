/*
 * Places landscaping elements one after another: a preview element in m_item is handled by the
 * base class, PlaceItem hands it to the building site, and PrepareNextItem puts a fresh one of the
 * same m_type where it stood. NewElementAt is where elements are made, so a new type, the next
 * item and a load all pass through it. The landscaping check list comes up with SetFloor and goes
 * with Leave or a load. Messages reach the object for its whole life, and HandleMessage acts on
 * them only while the isCurrentMode hook agrees.
 */
#include "Core/Input/InputManagerModePlaceLandscaping.h"
#include "Construction/BuildingSite.h"
#include "Construction/CheckLists/CheckList.h"
#include "Construction/ISiteScene.h"
#include "Construction/Landscaping/LandscapingFactory.h"
#include "Construction/Landscaping/LandscapingInfo.h"
#include "Construction/Landscaping/LandscapingPlacable.h"
#include "Construction/Scene/RoomLayer.h"
#include "Core/Messages/MessageIds.h"
#include "Core/Messages/ObjectMessage.h"
#include "Core/Save/GameSerializer.h"
#include "Core/Save/SaveVersions.h"
#include "Messenger.h"
#include "Serializer.h"

namespace Build {

InputManagerModePlaceLandscaping::InputManagerModePlaceLandscaping(IInputSurface* surface)
    : InputManagerPlaceFixedSizeItem(surface) {
    m_previewLayer = RoomLayer::Default;
    SetPickLayer(RoomLayer::Default, true);
    Tarnwick::Messenger::GetInstance().Subscribe(this);
}

InputManagerModePlaceLandscaping::~InputManagerModePlaceLandscaping() {
    Tarnwick::Messenger& messenger = Tarnwick::Messenger::GetInstance();
    // The messenger must not keep a receiver that is gone; the test covers a subscription that has
    // already ended.
    if (messenger.IsSubscribed(this)) messenger.Unsubscribe(this);
}

void InputManagerModePlaceLandscaping::ShowCheckList(bool visible) {
    BuildingSite* site = m_landscapingHooks.buildingSite ? m_landscapingHooks.buildingSite() : nullptr;
    if (!site) return;
    // Brought up to date before it is shown; hiding needs no update.
    if (visible) site->GetLandscapingCheckList().Update();
    site->GetLandscapingCheckList().SetVisible(visible);
}

void InputManagerModePlaceLandscaping::NewElementAt(const GridPosition& corner) {
    // Without a type the footprint falls back to one cell.
    const GridPoint size = m_type ? ISiteScene::Get().GetComponentSize(m_type->GetComponentType(), 1) : GridPoint(1, 1);
    m_item = std::make_shared<LandscapingPlacable>(m_type, corner, size, m_previewLayer);
}

void InputManagerModePlaceLandscaping::SetLandscapingType(const LandscapingInfo* type) {
    m_type = type;
    NewElementAt(GridPosition(0, 0, 0));
    if (PositionNewItem(*m_item))
        m_item->ShowPlanGraphics();
    else
        m_item->HidePlanGraphics();
    // Comes last, when m_item already has the new type's footprint.
    ComputeAllowedZone();
}

void InputManagerModePlaceLandscaping::SetFloor(int16_t floor) {
    // Done before the base sees the floor, so that it finds an element; with an empty catalogue
    // m_item stays null.
    if (!m_item) {
        const LandscapingFactory& catalogue = LandscapingFactory::GetInstance();
        if (!catalogue.GetAllTypes().empty()) SetLandscapingType(catalogue.GetTypeAt(0).get());
    }
    InputManagerPlaceFixedSizeItem::SetFloor(floor);
    ShowCheckList(true);
}

void InputManagerModePlaceLandscaping::Leave() {
    InputManagerPlaceFixedSizeItem::Leave();
    ShowCheckList(false);
}

// What lay there goes before the element is laid.
void InputManagerModePlaceLandscaping::PlaceItem(IPlacable& item) {
    // The cast gives null for an item of another kind, which then goes through the base alone.
    auto* element = dynamic_cast<LandscapingPlacable*>(&item);
    BuildingSite* site = m_landscapingHooks.buildingSite ? m_landscapingHooks.buildingSite() : nullptr;
    if (element && site) site->AddLandscapingZone(*element);
    InputManagerPlaceFixedSizeItem::PlaceItem(item);
}

void InputManagerModePlaceLandscaping::PrepareNextItem(const IPlacable& placed) {
    // Copied out before NewElementAt replaces m_item, in case placed refers to that very element.
    const GridPosition centre = placed.GetCentre();
    NewElementAt(GridPosition(0, centre.floor, 0));
    m_item->SetPositionRaw(centre);
}

void InputManagerModePlaceLandscaping::SerializeItem(Tarnwick::Serializer& s) {
    if (s.GetVersion() >= SaveVersion::LandscapingPlacementTypeRef) {
        GameSerializer::Of(s).SerializeLandscapingTypeRef(m_type);
    } else {
        // The old record is read only to bring the stream to the centre's fields; m_type keeps the
        // value it had.
        LandscapingInfo dropped;
        dropped.Serialize(s);
    }
    GridPosition centre = m_item ? m_item->GetCentre() : GridPosition();
    s.ReadWrite16(centre.x);
    s.ReadWrite16(centre.floor);
    s.ReadWrite16(centre.z);
    if (s.IsReading()) {
        // The stream holds no element, only what is needed to make one again: the type for the
        // footprint, then the centre.
        NewElementAt(GridPosition(0, centre.floor, 0));
        m_item->SetPositionRaw(centre);
    }
}

void InputManagerModePlaceLandscaping::Serialize(Tarnwick::Serializer& s) {
    InputManagerPlaceFixedSizeItem::Serialize(s);
    if (s.IsReading()) ShowCheckList(false);
}

bool InputManagerModePlaceLandscaping::IsInterestedIn(unsigned id) const {
    return id == MSG_TRACE_TOOL_1 || id == MSG_TRACE_TOOL_6;
}

void InputManagerModePlaceLandscaping::HandleMessage(const Tarnwick::Message& message) {
    if (!m_landscapingHooks.isCurrentMode || !m_landscapingHooks.isCurrentMode()) return;
    if (message.GetId() != MSG_TRACE_TOOL_6) return;
    // Taken before Leave, so that the message carries the type the mode was placing.
    const LandscapingInfo* type = m_type;
    Leave();
    ObjectMessage traced(MSG_MODE_LANDSCAPING, const_cast<LandscapingInfo*>(type), 1);
    Tarnwick::Messenger::GetInstance().Post(traced);
}

} // namespace Build
