/*
 * Runs a dumpster as a storage around a single stack of waste. Installing gives the unit its
 * stack, registers with Logistics and posts a request for unsorted waste; from then on
 * reservations, commits and cancellations change that stack and the quantity queries read it.
 * Before placing, transactions throw while the queries answer 0. Leaving cancels what is pending
 * and then unregisters, and both steps are skipped when the dumpster's Logistics is no longer the
 * current one.
 */
#include "Mechanics/Logistics/Storage/StorageFacility.h"
#include <string>
#include "Construction/ISiteScene.h"
#include "Core/InfoMessages/AdvisorType.h"
#include "Core/Messages/MaterialMessage.h"
#include "Core/Messages/MessageIds.h"
#include "Core/Messages/ParameterMessage.h"
#include "Core/ParameterMap.h"
#include "Mechanics/Logistics/Logistics.h"
#include "Mechanics/Logistics/LogisticsServices.h"
#include "Mechanics/Logistics/Materials/Material.h"
#include "Mechanics/Logistics/Storage/MaterialStorageError.h"
#include "Messenger.h"
#include "Serializer.h"

namespace Build {

StorageFacility::StorageFacility(Logistics& logistics, bool gives, bool takes, int32_t materialType,
                                 const Facility& facility)
    : IMaterialStorage(logistics, gives, takes), Facility(facility), m_unit(*this, materialType) {
    SetAccepted(WasteCategory, true);
}

// The storage base is built anew instead of copied, and the unit takes over only the material
// type, so the prototype's stack is not shared; Install provides one.
StorageFacility::StorageFacility(const StorageFacility& prototype)
    : IMaterialStorage(prototype.GetLogistics(), prototype.Gives(), prototype.Takes()), Facility(prototype),
      m_unit(*this, prototype.m_unit.GetMaterialType()) {
    SetAccepted(WasteCategory, true);
}

StorageFacility::~StorageFacility() {
    ShowDebugWidget(false);
    // Comparing addresses keeps the dumpster from unregistering with a Logistics that has been
    // replaced or withdrawn from the services.
    if (IsRegistered() && LogisticsServices::Get().logistics == &GetLogistics()) Unregister();
    // Emptied here, while the storage and facility bases that the unit was given a reference to
    // still exist.
    m_unit.ClearContent();
}

std::vector<IMaterialStorage*>
StorageFacility::FindDumpsters(const std::vector<std::shared_ptr<Facility>>& facilities) {
    // Null entries and other kinds of facility both fail the cast and are skipped, as are
    // unregistered dumpsters. The returned pointers own nothing and hold only as long as the
    // facilities do.
    std::vector<IMaterialStorage*> dumpsters;
    for (const std::shared_ptr<Facility>& facility : facilities)
        if (auto* dumpster = dynamic_cast<StorageFacility*>(facility.get()); dumpster && dumpster->IsRegistered())
            dumpsters.push_back(dumpster);
    return dumpsters;
}

// The text passed in opens the error message, as in "Ending a removal in a dumpster not placed
// yet".
Material& StorageFacility::RequireStack(const char* what) {
    Material* stack = m_unit.GetSlot().get();
    if (!stack) throw TARNWICK_ERROR(MaterialStorageError, std::string(what) + " in a dumpster not placed yet");
    return *stack;
}

// ---- placing

void StorageFacility::Install() {
    Facility::Install();
    m_unit.SetContent(GetLogistics().GetMaterialCopy(m_unit.GetMaterialType()));
    if (!IsRegistered()) Register();
    // Needs the stack set above, since the requested amount is its full quantity.
    MaterialMessage request(MSG_MATERIAL_REQUEST, UnsortedWaste, m_unit.GetStack()->GetFullQuantity());
    // The object has two bases whose addresses can differ, so the cast settles which one the
    // message carries.
    request.first = static_cast<IMaterialStorage*>(this);
    request.priority = 0;
    request.flag = false;
    Tarnwick::Messenger::GetInstance().Post(request);
}

void StorageFacility::Uninstall() {
    // Pending transactions are cancelled while the facility is still installed.
    Leave();
    Facility::Uninstall();
}

void StorageFacility::Leave() {
    if (!IsRegistered() || LogisticsServices::Get().logistics != &GetLogistics()) return;
    // Both reserved amounts are cancelled before unregistering, so no transaction stays open
    // towards a storage that has left.
    if (const Material* stack = m_unit.GetStack())
        CancelPending(UnsortedWaste, stack->GetReservedAdd(), stack->ReservedRemove());
    Unregister();
}

// Only a stack that holds something and cannot be cleared blocks removal; an unplaced or empty
// dumpster can go.
bool StorageFacility::CanBeRemoved() const {
    const Material* stack = m_unit.GetStack();
    return !(stack && stack->GetQuantity() > 0 && !stack->CanBeCleared());
}

// ---- storage

void StorageFacility::AlertWhenFull(int32_t material) {
    // Callers must have a stack already; both reach this after RequireStack.
    const Material& stack = *m_unit.GetStack();
    // The alert needs exactly the full quantity: with room for 50, a stack of 49 stays silent. An
    // output command for the material also silences it.
    if (stack.GetQuantity() != stack.GetFullQuantity() || GetLogistics().HasOutputCommand(material)) return;
    ParameterMap criteria;
    criteria.Set("material_type", Logistics::GetStringFromMaterialType(material));
    ParameterMessage alert(MSG_ADVISOR_HIGHLIGHT_ON, AdvisorLogistics, criteria);
    Tarnwick::Messenger::GetInstance().Post(alert);
}

// The material is ignored in the reservations, as there is just one stack to book on.
void StorageFacility::ReserveAdd(int32_t, int32_t q) { RequireStack("Reserving to add").AddReservedAdd(q); }

void StorageFacility::ReserveRemove(int32_t, int32_t q, int) {
    RequireStack("Reserving to remove").AddReservedRemove(q);
}

void StorageFacility::CommitAdd(int32_t m, int32_t q) {
    RequireStack("Ending an addition").CommitAdd(q);
    m_unit.RefreshDisplay();
    // Checked after the commit so that the test sees the new quantity.
    AlertWhenFull(m);
}

void StorageFacility::CancelReservedAdd(int32_t, int32_t q) {
    Material& stack = RequireStack("Cancelling an addition");
    // The addition is completed and the same amount taken out again, which uses up the
    // reservation. With 10 held and 5 on the way, the quantity goes to 15 and back to 10.
    stack.CommitAdd(q);
    stack.AddReservedRemove(q);
    stack.Remove(q);
    m_unit.RefreshDisplay();
}

void StorageFacility::CommitRemove(int32_t, int32_t q) {
    RequireStack("Ending a removal").Remove(q);
    m_unit.RefreshDisplay();
}

void StorageFacility::CancelReservedRemove(int32_t m, int32_t q) {
    Material& stack = RequireStack("Cancelling a removal");
    // The mirror image: with 10 held and 4 reserved to leave, the quantity drops to 6 and returns
    // to 10.
    stack.Remove(q);
    stack.AddReservedAdd(q);
    stack.CommitAdd(q);
    m_unit.RefreshDisplay();
    // The restored amount can bring the stack back to full, so the alert is checked as after an
    // addition.
    AlertWhenFull(m);
}

void StorageFacility::Position(Tarnwick::Vector3D<float>& position, Tarnwick::Vector3D<float>& direction) const {
    position = GetPosition();
    // East gives -x and West +x, South gives -z, and every other orientation falls to +z.
    switch (GetOrientation()) {
    case LegoDirections::East: direction = Tarnwick::Vector3D<float>(-1, 0, 0); break;
    case LegoDirections::South: direction = Tarnwick::Vector3D<float>(0, 0, -1); break;
    case LegoDirections::West: direction = Tarnwick::Vector3D<float>(1, 0, 0); break;
    default: direction = Tarnwick::Vector3D<float>(0, 0, 1); break;
    }
}

void StorageFacility::GetReservedAddPosition(int32_t, int32_t, Tarnwick::Vector3D<float>& p,
                                             Tarnwick::Vector3D<float>& d) {
    Position(p, d);
}
void StorageFacility::GetRemovePosition(int32_t, int32_t, int, Tarnwick::Vector3D<float>& p,
                                        Tarnwick::Vector3D<float>& d, const Tarnwick::Vector3D<float>&) {
    Position(p, d);
}
void StorageFacility::GetAddPosition(int32_t, int32_t, Tarnwick::Vector3D<float>& p, Tarnwick::Vector3D<float>& d,
                                     const Tarnwick::Vector3D<float>&) {
    Position(p, d);
}
void StorageFacility::GetAvailablePosition(int32_t, int32_t, int, Tarnwick::Vector3D<float>& p,
                                           Tarnwick::Vector3D<float>& d) {
    Position(p, d);
}

// Unsorted waste only; nothing before the dumpster is placed.
int32_t StorageFacility::GetAvailableQuantity(int32_t m, int) {
    const Material* s = m_unit.GetStack();
    // What is promised to other carriers is left out: 30 held with 12 reserved to leave makes 18
    // available.
    return m == UnsortedWaste && s ? s->GetQuantity() - s->ReservedRemove() : 0;
}

int32_t StorageFacility::GetReservedAddQuantity(int32_t m) {
    const Material* s = m_unit.GetStack();
    return m == UnsortedWaste && s ? s->GetReservedAdd() : 0;
}

int32_t StorageFacility::GetReservedRemoveQuantity(int32_t m, int) {
    const Material* s = m_unit.GetStack();
    return m == UnsortedWaste && s ? s->ReservedRemove() : 0;
}

int32_t StorageFacility::GetFreeRoom(int32_t m) {
    const Material* s = m_unit.GetStack();
    // Waste on its way already takes room, and waste reserved to leave still does until it is
    // gone: full at 100, with 60 held and 15 coming, 25 are free.
    return m == UnsortedWaste && s ? s->GetFullQuantity() - s->GetReservedAdd() - s->GetQuantity() : 0;
}

Tarnwick::Vector3D<float> StorageFacility::GetPosition() const {
    const Rectangle footprint = GetFootprint();
    // Centred along x only, on the z0 edge: x0 = 4 and x1 = 7 give 4 + 3 / 2 = 5.
    return ISiteScene::Get().GetBlockCentre(
        GridPosition(int16_t(footprint.x0 + (footprint.x1 - footprint.x0) / 2), GetFloor(), footprint.z0));
}

void StorageFacility::Serialize(Tarnwick::Serializer& s) {
    IMaterialStorage::Serialize(s);
    Facility::Serialize(s);
    // When reading, this first value is replaced by the saved flag, and the checks below use that
    // one.
    bool holds = !m_unit.IsEmpty();
    s.SerializeByte(holds);
    s.ReadWrite16(m_unit.DisplayedQuantity());
    // Relies on the facility part having been read first, so that IsInstalled answers for the
    // saved state.
    if (s.IsReading() && IsInstalled() && !holds) s.Refuse("A placed dumpster without its waste");
    // The stack reads into an existing object, so an empty unit gets a catalogue copy first.
    if (s.IsReading() && holds && m_unit.IsEmpty())
        m_unit.IMaterialStorageUnit::SetContent(GetLogistics().GetMaterialCopy(m_unit.GetMaterialType()));
    if (holds) m_unit.GetSlot()->Serialize(s);
}

} // namespace Build
