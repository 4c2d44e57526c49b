/*
 * Defines the stream layout of the three needs: the position block of INeed, then their own fields
 * between marks. One method serves both directions, so the order of its calls is the saved format,
 * and Load fills a default need through it.
 */
#include "Construction/Needs/MaterialNeed.h"
#include "Construction/Needs/NeedStates.h"
#include "Construction/Needs/VehicleNeed.h"
#include "Construction/Needs/WorkerNeed.h"
#include "Serializer.h"

namespace Build {

void MaterialNeed::Serialize(Tarnwick::Serializer& s) {
    INeed::Serialize(s);
    s.Mark("MaterialNeed_Begin");
    s.SerializeInt(m_state);
    // Checked as soon as it is read: a state of 5 passes, 6 is refused.
    CheckRead(s, m_state, NeedStates::MaterialStateCount, "The material need state");
    s.SerializeInt(m_material);
    CheckRead(s, m_material, NeedStates::MaterialTypeCount, "The material type of a need");
    s.SerializeInt(m_quantity);
    s.Mark("MaterialNeed_End");
}

std::shared_ptr<MaterialNeed> MaterialNeed::Load(Tarnwick::Serializer& s) {
    auto need = std::make_shared<MaterialNeed>();
    need->Serialize(s);
    return need;
}

void WorkerNeed::Serialize(Tarnwick::Serializer& s) {
    INeed::Serialize(s);
    s.Mark("WorkerNeed_Begin");
    s.SerializeInt(m_state);
    CheckRead(s, m_state, NeedStates::WorkerStateCount, "The worker need state");
    s.SerializeInt(m_career);
    s.Mark("WorkerNeed_End");
}

// The need comes back unfiled; FloorNeedList::Serialize compares its state with the key it was
// stored under.
std::shared_ptr<WorkerNeed> WorkerNeed::Load(Tarnwick::Serializer& s) {
    auto need = std::make_shared<WorkerNeed>();
    need->Serialize(s);
    return need;
}

void VehicleNeed::Serialize(Tarnwick::Serializer& s) {
    INeed::Serialize(s);
    s.Mark("VehicleNeed_Begin");
    s.SerializeInt(m_state);
    CheckRead(s, m_state, NeedStates::VehicleStateCount, "The vehicle need state");
    s.SerializeInt(m_kind);
    s.Mark("VehicleNeed_End");
}

} // namespace Build
