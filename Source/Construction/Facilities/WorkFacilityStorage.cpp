/*
 * Answers logistics' storage calls by handing them to the two areas its owner holds: whatever
 * concerns adding goes to the input area, whatever concerns removal or availability to the output
 * area. No quantities are kept here, and the areas are looked up through the owner on each call.
 * While an area is null, its quantities read as zero and its reservations and commits do nothing.
 * The owner's recipes decide both the accepted categories and what is cancelled on leaving, so
 * they must be read before AcceptRecipes and still exist when Leave runs.
 */
#include "Construction/Facilities/WorkFacilityStorage.h"
#include "Construction/Facilities/WorkFacility.h"
#include "Construction/ISiteScene.h"
#include "Mechanics/Logistics/Logistics.h"
#include "Mechanics/Logistics/LogisticsServices.h"
#include "Mechanics/Logistics/Storage/UnloadingArea.h"

namespace Build {

namespace {

// The direction is the grid offset flattened to the ground and not normalised: an offset of x 1, z
// -1 gives (1, 0, -1), whatever its y.
void ToWorld(const GridPosition& cell, const GridPosition& offset, WorkFacilityStorage::Point& position,
             WorkFacilityStorage::Point& direction) {
    position = ISiteScene::Get().GetBlockCentre(cell);
    direction = WorkFacilityStorage::Point(float(offset.x), 0.0f, float(offset.z));
}

} // namespace

// It gives its output, but takes only what its own requests bring: as an
// ordinary destination it would swallow material of its categories into an
// input area that gives nothing back.
WorkFacilityStorage::WorkFacilityStorage(Logistics& logistics, WorkFacility& owner)
    : IMaterialStorage(logistics, true, false), m_owner(owner) {}

// Leave reads the owner's recipes and areas, so the owner has to destroy this part explicitly
// before them; its member order alone would destroy them first.
WorkFacilityStorage::~WorkFacilityStorage() {
    ShowDebugWidget(false);
    Leave();
}

void WorkFacilityStorage::Leave() {
    // The address comparison keeps a part that outlived its logistics from calling into it.
    if (!IsRegistered() || LogisticsServices::Get().logistics != &GetLogistics()) return;
    for (const WorkFacility::ProductionRecipe& recipe : m_owner.GetRecipes()) {
        // The output only ever has removals to cancel and the inputs only additions, hence the
        // zero in the other place: 5 reserved for routes gives (output, 0, 5). Each amount is read
        // just before its cancel, so a material shared by several recipes is looked up afresh.
        CancelPending(recipe.output, 0, GetReservedRemoveQuantity(recipe.output, ModeRoute));
        for (const auto& [material, quantity] : recipe.inputs) CancelPending(material, GetReservedAddQuantity(material), 0);
    }
    // Comes last, so the cancels run while this part is still registered.
    Unregister();
}

void WorkFacilityStorage::AcceptRecipes() {
    Logistics& logistics = GetLogistics();
    const auto accept = [&](int32_t material) {
        const int category = logistics.GetHandlingCategory(material);
        // A material whose category is out of range is skipped. Categories are only switched on
        // here, so one shared by several materials is simply set again.
        if (category >= 0 && category < HandlingCategoryCount) SetAccepted(category, true);
    };
    for (const WorkFacility::ProductionRecipe& recipe : m_owner.GetRecipes()) {
        accept(recipe.output);
        for (const auto& [material, quantity] : recipe.inputs) accept(material);
    }
}

UnloadingArea* WorkFacilityStorage::Input() const { return m_owner.GetInputArea(); }
UnloadingArea* WorkFacilityStorage::Output() const { return m_owner.GetOutputArea(); }

WorkFacilityStorage::Point WorkFacilityStorage::GetPosition() const {
    const Rectangle& r = m_owner.GetFootprint();
    // Integer halves pick the middle cell: x0 = 2 and x1 = 5 give 3.
    return ISiteScene::Get().GetBlockCentre(
        GridPosition(int16_t((r.x0 + r.x1) / 2), GetFloor(), int16_t((r.z0 + r.z1) / 2)));
}

int16_t WorkFacilityStorage::GetFloor() const { return m_owner.GetFloor(); }

// What comes in goes to the input area.
void WorkFacilityStorage::ReserveAdd(int32_t m, int32_t q) {
    if (Input()) Input()->ReserveAdd(m, q);
}
void WorkFacilityStorage::CommitAdd(int32_t m, int32_t q) {
    if (Input()) Input()->CommitAdd(m, q);
}
void WorkFacilityStorage::CancelReservedAdd(int32_t m, int32_t q) {
    if (Input()) Input()->CancelAdd(m, q);
}
int32_t WorkFacilityStorage::GetReservedAddQuantity(int32_t m) { return Input() ? Input()->GetReservedAddQuantity(m) : 0; }
int32_t WorkFacilityStorage::GetFreeRoom(int32_t m) { return Input() ? Input()->GetFreeRoom(m) : 0; }
// With no input area or no reserved cell, position and direction keep what the caller put in them.
// The quantity is ignored.
void WorkFacilityStorage::GetReservedAddPosition(int32_t m, int32_t, Point& position, Point& direction) {
    GridPosition cell, offset;
    if (Input() && Input()->GetReservedAddPosition(m, cell, offset)) ToWorld(cell, offset, position, direction);
}
void WorkFacilityStorage::GetAddPosition(int32_t m, int32_t, Point& position, Point& direction,
                                         const Point& reference) {
    GridPosition cell, offset;
    if (Input() && Input()->GetAddPosition(m, reference, cell, offset)) ToWorld(cell, offset, position, direction);
}

// What goes out is taken from the output area.
void WorkFacilityStorage::ReserveRemove(int32_t m, int32_t q, int mode) {
    if (Output()) Output()->ReserveRemove(m, q, mode);
}
void WorkFacilityStorage::CommitRemove(int32_t m, int32_t q) {
    if (Output()) Output()->CommitRemove(m, q);
}
void WorkFacilityStorage::CancelReservedRemove(int32_t m, int32_t q) {
    if (Output()) Output()->CancelRemove(m, q);
}
int32_t WorkFacilityStorage::GetAvailableQuantity(int32_t m, int mode) {
    return Output() ? Output()->GetAvailableQuantity(m, mode) : 0;
}
int32_t WorkFacilityStorage::GetReservedRemoveQuantity(int32_t m, int mode) {
    return Output() ? Output()->GetReservedRemoveQuantity(m, mode) : 0;
}
// Looks for a cell already reserved under this mode, whereas GetAvailablePosition asks for
// available material and takes no reference point.
void WorkFacilityStorage::GetRemovePosition(int32_t m, int32_t, int mode, Point& position, Point& direction,
                                            const Point& reference) {
    GridPosition cell, offset;
    if (Output() && Output()->GetReservedRemovePosition(m, mode, reference, cell, offset))
        ToWorld(cell, offset, position, direction);
}
void WorkFacilityStorage::GetAvailablePosition(int32_t m, int32_t, int mode, Point& position, Point& direction) {
    GridPosition cell, offset;
    if (Output() && Output()->GetAvailablePosition(m, mode, cell, offset)) ToWorld(cell, offset, position, direction);
}

void WorkFacilityStorage::Refresh(const GameTime& now, int weather) {
    // Material in the areas does not age while the facility is not installed.
    if (!m_owner.IsInstalled()) return;
    if (Input()) Input()->UpdateLifetime(now, weather);
    if (Output()) Output()->UpdateLifetime(now, weather);
}

} // namespace Build
