/*
 * Gives the work tree's elements their defaults: no children, a saved form of one flag, a start
 * that takes effect once.
 */
#include "Construction/Jobs/JobElement.h"
#include <string>
#include "Serializer.h"

namespace Build {

void JobElement::Serialize(Tarnwick::Serializer& serializer) { serializer.SerializeByte(m_started); }

uint32_t JobElement::GetChildIndex(const JobElement&) const { return 0; }

std::shared_ptr<JobElement> JobElement::GetChildAt(uint32_t position) const {
    throw Tarnwick::Serializer::DataNotYetAvailable("No child at position " + std::to_string(position));
}

void JobElement::Start() {
    if (m_started) return;
    // Set before OnStart, so a call to Start from there returns at once.
    m_started = true;
    OnStart();
}

} // namespace Build
