#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include "Mechanics/Workforce/Crew.h"

namespace Tarnwick {
class BaseActor;
}

namespace Build {

// The level's crews. A stand-in until the workforce is built: nothing makes
// crews in a level (a crew is only added by hand, as tests do), there are no
// members, and selecting a crew only tells the input modes which one it is.
class CrewManagement {
public:
    // No crew has the number.
    class UnknownCrew {};

    void PrepareCrews() {}
    Crew& AddCrew(uint8_t number, const GridPosition& rallyBlock);
    // UnknownCrew for a number without a crew.
    Crew& GetCrew(uint8_t number) const;
    int GetCrewCount() const { return int(m_crews.size()); }
    // The crew's place in the list, by number from the lowest; -1 when there is none.
    int GetCrewPosition(uint8_t number) const;
    // The number of the crew at that place; -1 when there is none.
    int GetCrewNumberAt(int position) const;
    // Posts message 56 for the crew, or 57 when it deselects.
    void SelectCrew(bool select, uint8_t number, Tarnwick::BaseActor* member);

private:
    std::map<uint8_t, std::unique_ptr<Crew>> m_crews;
};

} // namespace Build
