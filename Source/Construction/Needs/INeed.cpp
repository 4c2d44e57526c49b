/*
 * Streams a need's position between two marks and checks ranges for the subclasses.
 */
#include "Construction/Needs/INeed.h"
#include <string>
#include "Serializer.h"

namespace Build {

void INeed::Serialize(Tarnwick::Serializer& s) {
    s.Mark("INeed_Begin");
    s.SerializeInt(m_position.x);
    s.SerializeInt(m_position.y);
    s.SerializeInt(m_position.z);
    s.Mark("INeed_End");
}

// Tests values on reading only; with a count of 4, the values 0 to 3 pass.
void INeed::CheckRead(Tarnwick::Serializer& s, int32_t value, int32_t count, const char* what) {
    if (s.IsReading() && (value < 0 || value >= count)) s.Refuse(std::string(what) + " " + std::to_string(value));
}

} // namespace Build
