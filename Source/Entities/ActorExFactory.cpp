#include "Entities/ActorExFactory.h"
#include <iterator>
#include <typeinfo>
#include "BaseActor.h"
#include "Serializer.h"

namespace Build {

ActorExFactory& ActorExFactory::GetInstance() {
    static ActorExFactory factory;
    return factory;
}

void ActorExFactory::Register(const std::string& typeName, std::type_index type, Maker maker) {
    m_makers[typeName] = std::move(maker);
    m_names.insert_or_assign(type, typeName);
}

std::string ActorExFactory::GetTypeName(const Tarnwick::BaseActor& actor) const {
    auto found = m_names.find(std::type_index(typeid(actor)));
    return found == m_names.end() ? std::string() : found->second;
}

Tarnwick::BaseActor* ActorExFactory::Create(const std::string& name, const std::string& typeName,
                                            const std::string& model) const {
    auto found = m_makers.find(typeName);
    if (found == m_makers.end())
        throw Tarnwick::Serializer::InvalidStream("No actor type \"" + typeName + "\" for the actor " + name);
    Tarnwick::BaseActor* actor = found->second(model);
    if (!actor) throw Tarnwick::Serializer::InvalidStream("The actor " + name + " of model " + model + " was not made");
    actor->SetName(name);
    return actor;
}

void ActorExFactory::Unregister(const std::string& typeName) {
    m_makers.erase(typeName);
    for (auto it = m_names.begin(); it != m_names.end();)
        it = it->second == typeName ? m_names.erase(it) : std::next(it);
}

void ActorExFactory::Clear() {
    m_makers.clear();
    m_names.clear();
}

} // namespace Build
