#pragma once
#include <functional>
#include <map>
#include <string>
#include <typeindex>

namespace Tarnwick {
class BaseActor;
}

namespace Build {

// Makes the game's actors of a save by their type names. Each actor class
// registers its name and a maker that builds the actor of a model and enters
// it in the graphics engine's actor list; a save names each actor's type.
class ActorExFactory {
public:
    using Maker = std::function<Tarnwick::BaseActor*(const std::string& model)>;

    static ActorExFactory& GetInstance();

    void Register(const std::string& typeName, std::type_index type, Maker maker);
    bool Knows(const std::string& typeName) const { return m_makers.count(typeName) != 0; }
    // The type's maker and its class's name go.
    void Unregister(const std::string& typeName);
    // The registered type name of the actor's class; empty when it has none.
    std::string GetTypeName(const Tarnwick::BaseActor& actor) const;
    // The actor, named and in the actor list; throws Tarnwick::Serializer::InvalidStream
    // for a type that is not registered.
    Tarnwick::BaseActor* Create(const std::string& name, const std::string& typeName, const std::string& model) const;
    void Clear();

private:
    std::map<std::string, Maker> m_makers;
    std::map<std::type_index, std::string> m_names;
};

} // namespace Build
