/*
 * Files the worker or vehicle needs of a floor by state, with a parallel map of icons that Add and
 * the reading half of Serialize fill in step. A reported need comes in through Add, which has
 * PlaceNeedView find its icon a cell, and the queries then walk the need map by state. IndexOf can
 * leave an empty list under a state it asks about, so the walks have to cope with states that hold
 * nothing.
 */
#include "Construction/Needs/FloorNeedList.h"
#include <algorithm>
#include <string>
#include "Construction/Needs/NeedStates.h"
#include "Construction/Needs/StandInNeedView.h"
#include "Construction/Needs/VehicleNeed.h"
#include "Construction/Needs/WorkerNeed.h"
#include "Serializer.h"

namespace Build {

namespace {
// The need's item and the wildcard of its kind.
std::pair<int32_t, int32_t> ItemOf(const INeed& need) {
    if (need.GetNeedType() == INeed::Vehicle)
        return {static_cast<const VehicleNeed&>(need).GetVehicleKind(), NeedStates::AnyVehicleKind};
    // Whatever is not a vehicle need is read as a WorkerNeed, so needs of type Material must not
    // be filed in this list.
    return {static_cast<const WorkerNeed&>(need).GetCareer(), NeedStates::AnyCareer};
}
} // namespace

FloorNeedList::FloorNeedList() = default;

// Views first: each one frees its cell as it goes.
FloorNeedList::~FloorNeedList() { Clear(); }

void FloorNeedList::Add(const std::shared_ptr<INeed>& need, int16_t floor, const RectZone& occupied) {
    if (!need) return;
    auto& needs = m_needs[need->GetState()];
    // The earlier need keeps its icon and cell whatever the item of the new one, so two careers
    // missing in state 3 show as one need.
    if (!needs.empty()) return;
    needs.push_back(need);
    auto view = std::make_shared<StandInNeedView>(need, 0);
    m_views[need->GetState()].push_back(view);
    PlaceNeedView(*view, occupied, floor);
}

void FloorNeedList::Clear() {
    m_views.clear();
    m_needs.clear();
}

int FloorNeedList::Count(int32_t state, int32_t item) const {
    int count = 0;
    for (const auto& [s, needs] : m_needs) {
        if (state != NeedStates::AnyWorkerState && s != state) continue;
        for (const auto& need : needs) {
            const auto [own, any] = ItemOf(*need);
            // The wildcard depends on the need's type: Count(4, 0) takes in every worker need,
            // while vehicle needs take 6 for any kind.
            if (item == any || item == own) ++count;
        }
    }
    return count;
}

std::shared_ptr<INeed> FloorNeedList::GetNeedAt(int index) const {
    if (index < 0) return nullptr;
    for (const auto& [state, needs] : m_needs) {
        if (index < int(needs.size())) return *std::next(needs.begin(), index);
        // With one need each in states 1 and 3, index 1 passes state 1, drops to 0 and finds the
        // need of state 3.
        index -= int(needs.size());
    }
    return nullptr;
}

std::pair<bool, int> FloorNeedList::IndexOf(const std::shared_ptr<INeed>& need) {
    if (!need) return {false, 0};
    auto& needs = m_needs[need->GetState()];
    // Compares pointers, so an equal need held in another object is not found.
    auto found = std::find(needs.begin(), needs.end(), need);
    if (found == needs.end()) return {false, 0};
    return {true, int(std::distance(needs.begin(), found))};
}

int32_t FloorNeedList::GetWorstState() const {
    for (auto it = m_needs.rbegin(); it != m_needs.rend(); ++it)
        if (!it->second.empty()) return it->first;
    return 0;
}

void FloorNeedList::Serialize(Tarnwick::Serializer& s) {
    s.Mark("MapCollection");
    uint32_t count = uint32_t(m_needs.size());
    s.SerializeInt(count);
    if (s.IsWriting()) {
        for (auto& [state, needs] : m_needs) {
            int32_t key = state;
            s.SerializeInt(key);
            s.Mark("ListCollection");
            uint32_t size = uint32_t(needs.size());
            s.SerializeInt(size);
            for (auto& need : needs) need->Serialize(s);
            s.Mark("EndListCollection");
        }
    } else {
        s.RequireCount(count, 8, "worker need states");
        Clear();
        for (uint32_t i = 0; i < count; ++i) {
            int32_t state = 0;
            s.SerializeInt(state);
            if (state < 0 || state >= NeedStates::WorkerStateCount || m_needs.count(state))
                s.Refuse("The worker need state " + std::to_string(state));
            auto& needs = m_needs[state];
            s.Mark("ListCollection");
            uint32_t size = 0;
            s.SerializeInt(size);
            // Keeps Add's rule of one need per state; 0 passes, since an empty list left by
            // IndexOf is written with that size.
            if (size > 1) s.Refuse(std::to_string(size) + " worker needs in the state " + std::to_string(state));
            for (uint32_t n = 0; n < size; ++n) {
                std::shared_ptr<WorkerNeed> need = WorkerNeed::Load(s);
                if (need->GetState() != state) s.Refuse("A worker need filed under another state");
                needs.push_back(need);
                // PlaceNeedView is not called here, so these icons have no cell and post no
                // message when they go.
                m_views[state].push_back(std::make_shared<StandInNeedView>(need, 0));
            }
            s.Mark("EndListCollection");
        }
    }
    s.Mark("EndMapCollection");
}

} // namespace Build
