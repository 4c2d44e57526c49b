#pragma once
#include <functional>
#include <map>
#include <string>

namespace Tarnwick {
class BaseActor;
class IBrain;
} // namespace Tarnwick

namespace Build {

// Makes the brains of a save by their type names (the brain's own type name).
class BrainFactory {
public:
    using Maker = std::function<Tarnwick::IBrain*(Tarnwick::BaseActor* actor)>;

    static BrainFactory& GetInstance();

    void Register(const std::string& typeName, Maker maker) { m_makers[typeName] = std::move(maker); }
    bool Knows(const std::string& typeName) const { return m_makers.count(typeName) != 0; }
    // Throws Tarnwick::Serializer::InvalidStream for a type that is not registered.
    Tarnwick::IBrain* Create(const std::string& typeName, Tarnwick::BaseActor* actor) const;
    void Clear() { m_makers.clear(); }

private:
    std::map<std::string, Maker> m_makers;
};

} // namespace Build
