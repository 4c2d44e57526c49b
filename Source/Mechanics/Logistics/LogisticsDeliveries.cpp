// The logistics manager's deliveries: the day statistics, the run of the
// weekly schedule and the trucks it sends.
#include <algorithm>
#include "Core/GameTime.h"
#include "Core/Messages/MaterialMessage.h"
#include "Core/Messages/MessageIds.h"
#include "Mechanics/Logistics/Handlers/ActorModelExRegistry.h"
#include "Mechanics/Logistics/Handlers/IMaterialHandler.h"
#include "Mechanics/Logistics/Logistics.h"
#include "Mechanics/Logistics/LogisticsServices.h"
#include "Mechanics/Logistics/Materials/Material.h"
#include "Mechanics/Logistics/Schedule/InputCommand.h"
#include "Mechanics/Logistics/Schedule/TruckTrip.h"
#include "Mechanics/Logistics/Storage/IMaterialStorage.h"
#include "Mechanics/Logistics/Storage/MaterialStocking.h"
#include "Mechanics/Logistics/Storage/StorageFacility.h"
#include "Messenger.h"
#include "Settings.h"

namespace Build {

namespace {
constexpr int32_t UnsortedWaste = 18, SortedWaste = 17, HardenConcreteWaste = 19;
constexpr int32_t M1 = 0;

// Sums the n days before the given one and leaves that day out: on day 10, n = 3 adds days 7, 8
// and 9. A day without an entry counts as nothing, and n = 3 on day 2 gives 0 rather than a
// partial sum.
int32_t OverDays(const std::map<std::pair<int32_t, int32_t>, int32_t>& days, int32_t type, int32_t n, int32_t day) {
    if (n <= 0 || n > day) return 0;
    int32_t sum = 0;
    for (int32_t d = day - n; d < day; ++d) {
        auto found = days.find({d, type});
        if (found != days.end()) sum += found->second;
    }
    return sum;
}

void PostQuantity(unsigned id, int32_t type, int32_t quantity) {
    MaterialMessage message(id, type, quantity);
    Tarnwick::PostMessage(message);
}

// The drive to where the storage's material lies and the turn towards it.
void DriveTo(TruckTrip& trip, IMaterialStorage& storage, int32_t type, int32_t quantity) {
    // Both vectors are filled in by GetAvailablePosition; the quantity is passed on because the
    // storage picks the spot for that much material.
    Tarnwick::Vector3D<float> position, direction;
    storage.GetAvailablePosition(type, quantity, IMaterialStorage::ModeCandidates, position, direction);
    TruckTrip::Element drive;
    drive.kind = TruckTrip::Drive;
    drive.position = position;
    trip.elements.push_back(drive);
    TruckTrip::Element turn;
    turn.kind = TruckTrip::Turn;
    // The turn aims at a point, not along a direction, so the direction is added to the place the
    // truck has driven to.
    turn.position = {position.x + direction.x, position.y + direction.y, position.z + direction.z};
    trip.elements.push_back(turn);
}

void AppendWait(TruckTrip& trip) {
    TruckTrip::Element wait;
    wait.kind = TruckTrip::Wait;
    wait.seconds = 1.0f;
    trip.elements.push_back(wait);
}
} // namespace

// ---- Day statistics ----

void Logistics::AddDailyQuantity(int32_t type, int32_t quantity) {
    // A missing entry starts at zero. The day is m_day, which RunScheduleHour moves on, so the
    // sums over past days include this amount only once m_day has advanced.
    m_removedPerDay[{m_day, type}] += quantity;
    PostQuantity(MSG_MATERIAL_ORDER_CHANGED, type, quantity);
}

void Logistics::AddDailyArrival(int32_t type, int32_t quantity) {
    m_arrivedPerDay[{m_day, type}] += quantity;
    PostQuantity(MSG_MATERIAL_ORDERED, type, quantity);
}

int32_t Logistics::GetRemovedOverDays(int32_t type, int32_t days) const {
    return OverDays(m_removedPerDay, type, days, m_day);
}

int32_t Logistics::GetArrivedOverDays(int32_t type, int32_t days) const {
    return OverDays(m_arrivedPerDay, type, days, m_day);
}

// ---- The schedule's run ----

void Logistics::RunScheduleHour(const GameTime& now) {
    // The setting is in game minutes; without one, trucks leave 600 minutes, or ten hours, ahead
    // of their slot.
    const auto advance =
        uint32_t(Tarnwick::Settings::GetInstance().GetFloat("/SETTINGS/GAMEPLAY/TRUCK_ADVANCE", 600.0f));
    GameTime due = now;
    due.AddMinutes(advance);
    // The slot hour and the working day below both come from this advanced time, not from the
    // clock's own.
    const uint32_t t2 = due.GetSeconds();
    constexpr int64_t YearHours = GameTime::Year / GameTime::Hour;
    constexpr int64_t MostSkipped = GameTime::Day / GameTime::Hour;
    const int64_t hour = t2 / GameTime::Hour;
    int64_t skipped = 0;
    if (m_lastSlotHour >= 0) {
        // Adding YearHours before the remainder keeps the gap right across the turn of the year. A
        // last hour of 5 and a current hour of 8 give a gap of 3, so 2 hours were skipped and 6, 7
        // and 8 run.
        const int64_t gap = (hour - m_lastSlotHour + YearHours) % YearHours;
        // A jump of more than a day (hours added to the clock, a load) runs only its own hour.
        if (gap > 1 && gap <= MostSkipped) skipped = gap - 1;
    }
    // The current hour's slot runs on every call, even with a gap of 0, so a second call in the
    // same hour would dispatch its command again.
    for (int64_t h = hour - skipped; h <= hour; ++h) {
        // Shortly after the year's start h can be negative; it then stands for an hour at the end
        // of the year before.
        const int64_t at = (h + YearHours) % YearHours;
        // The remainder by 8 plus 9 keeps the hour between 9 and 16: hour 10 of the year gives 2 +
        // 9 = 11.
        RunScheduleSlot(int32_t(at * GameTime::Hour / GameTime::Day % 20), int32_t(at % 8 + 9));
    }
    m_lastSlotHour = hour;
    m_day = int32_t(t2 / GameTime::Day);
    // Walks a copy of the list, so a storage that registers or unregisters during Refresh does not
    // break the loop. The pointers are still the live ones, and the stacks age by the actual time,
    // not the advanced one.
    for (IMaterialStorage* storage : std::list<IMaterialStorage*>(m_storages)) storage->Refresh(now, m_weather);
}

bool Logistics::RunScheduleSlot(int32_t day, int32_t hour) {
    const LogisticsSchedule::Key key{LogisticsSchedule::Weekday(day), LogisticsSchedule::HourToSlot(hour)};
    if (!m_schedule.HasCommand(key)) return false;
    // The command belongs to the schedule, so everything needed from it must be read before
    // RemoveCommand.
    const ICommand& command = m_schedule.GetCommand(key);
    DispatchTruck(command);
    // A one-off delivery goes once it has run, here and nowhere else.
    if (command.GetKind() == ICommand::KindInput && !RepeatsWeekly(command.GetType())) m_schedule.RemoveCommand(key);
    // True means the slot held a command, even when DispatchTruck found nothing to take and sent
    // no truck.
    return true;
}

IMaterialStorage* Logistics::FindDeliveryArea() const {
    // The service's pointer is only compared with the registered storages, never followed, so an
    // area that has been unregistered gives null.
    const IMaterialStorage* area = LogisticsServices::Get().deliveryArea;
    auto found = std::find(m_storages.begin(), m_storages.end(), area);
    return found == m_storages.end() ? nullptr : *found;
}

IMaterialStorage* Logistics::FindDumpsterToEmpty(TruckTrip& trip, int32_t capacity, bool& sorted) const {
    const LogisticsServices& services = LogisticsServices::Get();
    if (!services.dumpsters) return nullptr;
    IMaterialStorage* best = nullptr;
    int32_t most = 0;
    for (IMaterialStorage* dumpster : services.dumpsters()) {
        const int32_t held = dumpster->GetAvailableQuantity(UnsortedWaste, IMaterialStorage::ModeCandidates);
        // Empty dumpsters never qualify, and on a tie the first one stays: 0, 40, 40 picks the
        // second.
        if (held > most) {
            best = dumpster;
            most = held;
        }
    }
    if (!best) return nullptr;
    auto* facility = dynamic_cast<StorageFacility*>(best);
    // Set only when a dumpster is found; otherwise the caller's value stands.
    sorted = facility && facility->GetMaterialType() == SortedWaste;
    DriveTo(trip, *best, UnsortedWaste, capacity);
    return best;
}

IMaterialStorage* Logistics::FindEarthStock(TruckTrip& trip, int32_t capacity) const {
    constexpr int32_t Engraved = 20;
    IMaterialStorage* found = nullptr;
    // No early exit: of several areas holding the material, the last in the list is taken.
    for (IMaterialStorage* storage : m_storages)
        if (dynamic_cast<MaterialStocking*>(storage) &&
            storage->GetAvailableQuantity(Engraved, IMaterialStorage::ModeCandidates) >= 1)
            found = storage;
    if (found) DriveTo(trip, *found, Engraved, capacity);
    return found;
}

void Logistics::DispatchTruck(const ICommand& command) {
    const int32_t type = command.GetType();
    const std::shared_ptr<Material> record = GetMaterial(type);
    const int32_t steps = int32_t(record->GetSteps().GetStepCount());
    const int32_t full = record->GetFullQuantity();
    // One step's share of a full load, rounded down: 100 in 8 steps gives 12. Without steps it is
    // 0, which ends most removals below.
    const int32_t unit = steps > 0 ? int32_t(float(full) / float(steps)) : 0;
    const bool removal = command.GetKind() == ICommand::KindOutput;

    TruckTrip trip;
    trip.kind = command.GetKind();
    trip.material = type;
    trip.model = removal ? record->GetDeliveryOutput() : record->GetDeliveryInput();
    TruckTrip::Element in;
    in.kind = TruckTrip::FollowWay;
    in.way = "insert_delivered_vehicle";
    trip.elements.push_back(in);
    const int category = record->GetHandlingCategory();
    const int32_t capacity = ActorModelExRegistry::GetInstance().Get(trip.model).GetCapacity(category);

    IMaterialStorage* dumpster = nullptr;
    if (removal) {
        IMaterialStorage* source = nullptr;
        int32_t q = 0;
        if (type == UnsortedWaste) {
            // The dumpster is set on this path alone; the mesh choice further down relies on that.
            source = dumpster = FindDumpsterToEmpty(trip, capacity, trip.sortedWaste);
            if (source) q = source->GetAvailableQuantity(UnsortedWaste, IMaterialStorage::ModeCandidates);
        } else if (category == M1) {
            source = FindDeliveryArea();
            if (!source || source->GetAvailableQuantity(type, IMaterialStorage::ModeCandidates) <= 0) {
                source = FindEarthStock(trip, capacity);
                q = unit;
            } else {
                const int32_t limit = LogisticsServices::Get().earthLimit ? LogisticsServices::Get().earthLimit() : 0;
                const int32_t excess = GetMaterialQuantityOnSite(type) - limit;
                if (excess == 0) {
                    source = nullptr;
                } else {
                    // Compared unsigned: an excess below the limit takes a unit.
                    const auto share = int32_t(float(excess) / float(steps > 0 ? steps : 1));
                    // With 8 steps an excess of 90 gives 11, below a unit of 12, so 11 is taken.
                    // An excess of 5 gives 0 and no truck leaves.
                    q = uint32_t(share) < uint32_t(unit) ? share : unit;
                }
            }
        } else {
            source = FindDeliveryArea();
            q = unit;
        }
        // Nothing to take, or loads of nothing: no truck leaves.
        if (!source || q <= 0) return;
        // Rounds up, so a remainder gets its own pick-up: a capacity of 100 in loads of 12 makes
        // 9. The check above keeps q from being zero here.
        const int32_t n = capacity / q + (capacity % q != 0 ? 1 : 0);
        for (int32_t i = 0; i < n; ++i) {
            TruckTrip::Element pickUp;
            pickUp.kind = TruckTrip::PickUp;
            pickUp.material = type;
            pickUp.quantity = q;
            pickUp.storage = source->GetStorageId();
            trip.elements.push_back(pickUp);
            AppendWait(trip);
        }
    } else {
        // The cast holds only because every command that is not a removal is taken to be an
        // InputCommand; a new kind would need its own branch.
        const int32_t quantity = static_cast<const InputCommand&>(command).GetQuantity();
        // The ordered part of a full load, in steps, rounded down: 50 of 100 with 8 steps unloads
        // 4 times.
        const int32_t n = full > 0 ? int32_t(float(quantity) / float(full) * float(steps)) : 0;
        trip.load = quantity;
        const auto each = int16_t(steps > 0 ? full / steps : 0);
        for (int32_t i = 0; i < n; ++i) {
            TruckTrip::Element unload;
            unload.kind = TruckTrip::Unload;
            unload.material = type;
            unload.quantity = each;
            trip.elements.push_back(unload);
            AppendWait(trip);
        }
    }

    const LogisticsServices& services = LogisticsServices::Get();
    TruckTrip::Element drive;
    drive.kind = TruckTrip::Drive;
    if (services.siteEntry) drive.position = services.siteEntry();
    trip.elements.push_back(drive);
    TruckTrip::Element out;
    out.kind = TruckTrip::FollowWay;
    out.way = "extract_vehicle";
    out.extraction = true;
    trip.elements.push_back(out);
    TruckTrip::Element end;
    end.kind = TruckTrip::End;
    trip.elements.push_back(end);

    Tarnwick::Vector3D<float> loadPoint;
    if (removal && services.truckLoadPoint && services.truckLoadPoint(trip.model, loadPoint)) {
        if (dumpster && trip.sortedWaste)
            trip.loadMesh = "Waste_Sorted_Truck.mesh";
        else
            trip.loadMesh = type == HardenConcreteWaste ? "Waste_Red_Truck.mesh" : "Waste_Sorted_Truck.mesh";
    }
    // Counted before the hand-over: a driver reporting its errand done from within sendTruck would
    // otherwise find a count of 0, and the later increment would keep IsDeliveryIdle false. With
    // no driver set, the errand counts as done at once.
    ++m_trucksUnderway;
    if (services.sendTruck)
        services.sendTruck(std::move(trip));
    else
        OnTruckErrandDone();
}

} // namespace Build
