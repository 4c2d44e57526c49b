#pragma once
#include <cstdint>
#include "Core/ParameterMap.h"
#include "Message.h"

namespace Build {

// Advisor highlight criteria: what to highlight, for which advisor type.
class ParameterMessage : public Tarnwick::Message {
public:
    ParameterMessage(unsigned id, int32_t advisorType, const ParameterMap& parameters)
        : Message(id), m_parameters(parameters), m_advisorType(advisorType) {}

    const ParameterMap& GetParameters() const { return m_parameters; }
    int32_t GetAdvisorType() const { return m_advisorType; }

private:
    ParameterMap m_parameters;
    int32_t m_advisorType;
};

} // namespace Build
