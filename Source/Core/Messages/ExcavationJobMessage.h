#pragma once
#include <string>
#include "Core/Messages/SectorJobMessage.h"

namespace Build {

// The excavation's request for its jobs (49): the kind's rule over the dug
// zones, and the rule of that name followed by "Ground" over the second
// zones; the second text is the digging kind.
class ExcavationJobMessage : public SectorJobMessage {
public:
    ExcavationJobMessage(const std::string& name, int16_t floor, const Rectangles& zone, const Rectangles& groundZone,
                         const std::string& secondText)
        : SectorJobMessage(MSG_GENERATE_EXCAVATION_JOBS, name, floor, zone, secondText), m_groundZone(groundZone) {}

    const Rectangles& GetGroundZone() const { return m_groundZone; }

private:
    Rectangles m_groundZone;
};

} // namespace Build
