#include "Mechanics/Workforce/WorkerInfoGroup.h"
#include <algorithm>
#include <cstdlib>
#include "Core/Save/GameSerializer.h"
#include "Mechanics/Workforce/WorkerInfo.h"

namespace Build {

bool WorkerInfoGroup::MatchesKey(const std::string& text) const {
    return uint32_t(std::strtoul(text.c_str(), nullptr, 10)) == uint32_t(m_number);
}

bool WorkerInfoGroup::HasNoEmployedMember() const {
    return std::none_of(m_members.begin(), m_members.end(), [](const WorkerInfo* r) { return r->IsEmployed(); });
}

void WorkerInfoGroup::Serialize(GameSerializer& s) {
    s.SerializeByte(m_available);
    s.SerializeInt(m_number);
    s.SerializePtrCollection(m_members, [&](WorkerInfo*& record) { s.SerializeWorkerInfoRef(record); });
}

} // namespace Build
