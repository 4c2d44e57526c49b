#include "Entities/BrainFactory.h"
#include "Serializer.h"

namespace Build {

BrainFactory& BrainFactory::GetInstance() {
    static BrainFactory factory;
    return factory;
}

Tarnwick::IBrain* BrainFactory::Create(const std::string& typeName, Tarnwick::BaseActor* actor) const {
    auto found = m_makers.find(typeName);
    if (found == m_makers.end()) throw Tarnwick::Serializer::InvalidStream("No brain type \"" + typeName + "\"");
    return found->second(actor);
}

} // namespace Build
