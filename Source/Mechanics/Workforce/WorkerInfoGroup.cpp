/*
 * Keeps a numbered list of worker records that is locked or opened as a whole, opening at creation
 * if the project allows it and leaving the registry at destruction.
 */
#include "Mechanics/Workforce/WorkerInfoGroup.h"
#include <algorithm>
#include <cstdlib>
#include "Core/Save/GameSerializer.h"
#include "Mechanics/Logistics/AvailabilityRegistry.h"
#include "Mechanics/Workforce/WorkerInfo.h"

namespace Build {

WorkerInfoGroup::WorkerInfoGroup(int32_t number) : m_number(number) {
    // Available from its creation; the registry announces it at the level's start.
    if (TakeProjectAvailability(TypeName, number)) SetLocked(false);
}

WorkerInfoGroup::WorkerInfoGroup() = default;

WorkerInfoGroup::~WorkerInfoGroup() {
    if (AvailabilityRegistry* registry = AvailabilityRegistry::GetCurrent()) registry->Remove(*this);
}

bool WorkerInfoGroup::MatchesKey(const std::string& text) const {
    // Text without a leading number reads as 0, and "12abc" matches group 12.
    return uint32_t(std::strtoul(text.c_str(), nullptr, 10)) == uint32_t(m_number);
}

bool WorkerInfoGroup::HasNoEmployedMember() const {
    // True for an empty group as well.
    return std::none_of(m_members.begin(), m_members.end(), [](const WorkerInfo* r) { return r->IsEmployed(); });
}

void WorkerInfoGroup::Serialize(GameSerializer& s) {
    ModelBase::Serialize(s);
    s.SerializeInt(m_number);
    // Members are saved as references; the records themselves are not written here.
    s.SerializePtrCollection(m_members, [&](WorkerInfo*& record) { s.SerializeWorkerInfoRef(record); });
}

} // namespace Build
