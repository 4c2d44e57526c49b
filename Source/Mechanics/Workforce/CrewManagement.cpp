#include "Mechanics/Workforce/CrewManagement.h"
#include <iterator>
#include "Core/Messages/CrewMessage.h"
#include "Core/Messages/MessageIds.h"
#include "Messenger.h"

namespace Build {

Crew& CrewManagement::AddCrew(uint8_t number, const GridPosition& rallyBlock) {
    std::unique_ptr<Crew>& crew = m_crews[number];
    crew = std::make_unique<Crew>(number, rallyBlock);
    return *crew;
}

Crew& CrewManagement::GetCrew(uint8_t number) const {
    auto found = m_crews.find(number);
    if (found == m_crews.end()) throw UnknownCrew();
    return *found->second;
}

int CrewManagement::GetCrewPosition(uint8_t number) const {
    int position = 0;
    for (const auto& [n, crew] : m_crews) {
        if (n == number) return position;
        ++position;
    }
    return -1;
}

int CrewManagement::GetCrewNumberAt(int position) const {
    if (position < 0 || position >= GetCrewCount()) return -1;
    auto at = m_crews.begin();
    std::advance(at, position);
    return at->first;
}

void CrewManagement::SelectCrew(bool select, uint8_t number, Tarnwick::BaseActor* member) {
    CrewMessage message(select ? MSG_CREW_SELECTED : MSG_CREW_DESELECTED, int16_t(number), member);
    Tarnwick::Messenger::GetInstance().Post(message);
}

} // namespace Build
