#include "Mechanics/Workforce/CrewManagement.h"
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

void CrewManagement::SelectCrew(bool select, uint8_t number, Tarnwick::BaseActor* member) {
    CrewMessage message(select ? MSG_CREW_SELECTED : MSG_CREW_DESELECTED, int16_t(number), member);
    Tarnwick::Messenger::GetInstance().Post(message);
}

} // namespace Build
